#pragma once
// KitWeaponSway: the weapon object's lag behind the view, on the object carrying the
// KitWeaponRack. Turning pushes the weapons the other way and pitching lifts or drops them a
// little; the push (localSide, localRaise, world units, clamped to maxSway) is smoothed and
// added to the object's resting local position. Disabling it puts the weapons back at rest.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/kit/KitRuntime.h"

#include <glm/vec3.hpp>

namespace strike {

class KitLook;

class KitWeaponSway final : public Component {
public:
    KitWeaponSway() = default;
    KitWeaponSway(const KitWeaponSway& other) = default;

    float localRaise = 0.f, localSide = 0.f; // current push, read and reset by the camera
    float swayAmount = 0.003f;               // world units per degree turned this frame
    float maxSway = 0.05f;
    float smoothTime = 0.08f;
    Ref<KitLook> look; // empty: the scene's

protected:
    void awake() override;
    void start() override;
    void update() override;
    void onDisable() override;

private:
    struct State {
        glm::vec3 rest{0.f};
        float sideVelocity = 0.f, raiseVelocity = 0.f;
    };
    KitRuntime<State> state_;
};

} // namespace strike
