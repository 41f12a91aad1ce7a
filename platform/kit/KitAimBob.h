#pragma once
// KitAimBob: the player's aiming component, on the player object. It holds the reloading flag
// and the values the camera applies: how strongly the view bob (KitViewOffsets) moves and tilts
// the camera, the roll factors for strafing, looking and slow motion, the roll return speeds,
// and the weapon's side/raise sway from turning the view. The bob factors ease toward steady
// values while aiming down the sights and swing wider while sprinting.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/kit/KitRuntime.h"

namespace strike {

class KitLook;
class KitMover;
class KitPlayer;

class KitAimBob final : public Component {
public:
    KitAimBob() = default;
    KitAimBob(const KitAimBob& other) = default;

    bool reloading = false; // set by the weapon in hand while it reloads

    // --- bob factors: targets by stance, and how fast the current ones follow (per second) ---
    float walkBobFactor = 1.f;
    float sprintBobFactor = 1.6f;
    float zoomBobFactor = 0.15f;
    float bobFactorSpeed = 6.f;

    // --- applied by the camera ---
    float cameraPositionBobX = 1.f, cameraPositionBobY = 1.f;
    float cameraAngleBobX = 1.f, cameraAngleBobY = 1.f, cameraAngleBobZ = 1.f;
    float sprintStrafeRoll = 2.5f; // degrees of roll at full sideways input while sprinting
    float walkStrafeRoll = 1.2f;
    float lookRoll = 0.02f;           // × -100 × side: roll from turning the view
    float bulletTimeLookRoll = 0.01f; // the same in slow motion, × (1 - time scale)
    float swimLookRoll = 0.02f;
    float rollReturnSpeed = 4.f; // per second the camera's roll returns to level at
    float rollReturnSpeedUnderwater = 2.f;
    float side = 0.f;       // -1..1, weapon pushed sideways by turning (negative: turning right)
    float raise = 0.f;      // -1..1, weapon pushed up or down by pitching and jumping
    float jumpAmount = 0.f; // weapon dip after a landing (written by the camera)

    // --- sway from turning ---
    float sideAmount = 0.08f;  // side per degree turned this frame
    float raiseAmount = 0.08f; // raise per degree pitched this frame
    float jumpRaise = 0.05f;   // raise per unit per second of vertical speed
    float swaySmoothTime = 0.12f;

    Ref<KitMover> mover;   // empty: the one on this object
    Ref<KitLook> look;     // empty: the scene's
    Ref<KitPlayer> player; // empty: the one on this object

protected:
    void start() override;
    void update() override;

private:
    struct State {
        float sideVelocity = 0.f;
        float raiseVelocity = 0.f;
        float lastHeight = 0.f;
        bool hasHeight = false;
    };
    KitRuntime<State> state_;
};

} // namespace strike
