#pragma once
// KitViewOffsets: the camera's walking bob, on the camera's parent object. From the walker's
// ground speed it keeps a step cycle and writes position offsets (x sideways, y down at each
// step, world units) and angle offsets (x yaw, y pitch, z roll, in the camera's per-frame angle
// units) that the camera scales by the KitAimBob factors. Standing still or in the air the
// offsets settle back to 0.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/kit/KitRuntime.h"

namespace strike {

class KitMover;

class KitViewOffsets final : public Component {
public:
    KitViewOffsets() = default;
    KitViewOffsets(const KitViewOffsets& other) = default;

    // --- read by the camera ---
    float positionX = 0.f, positionY = 0.f;
    float angleX = 0.f, angleY = 0.f, angleZ = 0.f;

    // --- configuration ---
    float stepsPerUnit = 0.55f; // step cycles (two steps each) per world unit walked
    float sideAmount = 0.03f;   // sideways sway at walking speed, world units
    float dipAmount = 0.05f;    // head dip per step at walking speed, world units
    float angleAmount = 0.04f;  // angle offsets at walking speed
    float settleSpeed = 4.f;    // how fast the bob's strength follows the speed, per second
    Ref<KitMover> mover;        // empty: the scene's walker

protected:
    void start() override;
    void update() override;

private:
    struct State {
        float phase = 0.f;    // radians in the step cycle
        float strength = 0.f; // 1 at walking speed
    };
    KitRuntime<State> state_;
};

} // namespace strike
