#pragma once
// KitOriginShift: tells the camera when the player was moved too far at once to smooth toward
// (a placement at a start point, a respawn). Levels here are small enough for float precision,
// so no world shift is made: a jump of the player by more than jumpDistance in one frame, or a
// call of noteRecentre(), stamps lastRecentreTime and the camera snaps to the player instead of
// gliding across the level.

#include "platform/core/Component.h"
#include "platform/kit/KitRuntime.h"

#include <glm/vec3.hpp>

namespace strike {

class KitOriginShift final : public Component {
public:
    KitOriginShift() = default;
    KitOriginShift(const KitOriginShift& other) = default;

    float jumpDistance = 2.f;       // world units in one frame
    float lastRecentreTime = -1e9f; // scaled clock

    void noteRecentre();

protected:
    void start() override;
    void lateUpdate() override;

private:
    struct State {
        glm::vec3 last{0.f};
    };
    KitRuntime<State> state_;
};

} // namespace strike
