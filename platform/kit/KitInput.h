#pragma once
// KitInput: the player's virtual controls. Touch controls, the HUD's buttons, the desktop mapping
// and the autoplay bot write these fields; the kit's mover, player, weapons and look read them
// every frame. It also walks the player to a point on the navigation mesh for scripted moves.
//
// Move X/Y: sideways / forward, in -1..1 per unit of input (larger values are clamped to a unit
// vector by the mover, so the joystick's ×2 scale saturates). Each frame the input recomputes
// move X/Y from its own axes and direction buttons while any of them is in use (and once more
// when they are let go), so code writing move X/Y directly must do so after this component's
// update or while those own sources are idle.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/kit/KitRuntime.h"

#include <functional>

namespace strike {

class NavMeshAgent;
class Transform;

class KitInput final : public Component {
public:
    KitInput() = default;
    KitInput(const KitInput& other) = default;

    // --- movement and view axes ---
    float moveX = 0.f;
    float moveY = 0.f; // forward is positive
    float lookX = 0.f; // yaw input this frame (look sensitivity and time scale are applied by KitLook)
    float lookY = 0.f; // pitch input this frame, positive looks up

    // Own sources folded into move X/Y each frame (keyboard, gamepad stick).
    float axisX = 0.f;
    float axisY = 0.f;
    bool forwardHold = false, backHold = false, leftHold = false, rightHold = false;

    // --- virtual buttons ---
    bool fireHold = false;
    bool reloadPress = false;
    bool zoomHold = false; // aim down the sights
    bool jumpPress = false;
    bool grenadeHold = false; // equip the chosen grenade; releasing it throws
    bool meleePress = false;
    bool sprintHold = false;
    bool leanLeftHold = false, leanRightHold = false;
    bool selectNextGrenadePress = false;
    bool toggleCameraPress = false, toggleCameraHold = false;

    void crouch(bool down) { crouchHold = down; }
    bool crouchHold = false;

    // --- move to a point ---
    // The player's navigation agent (normally disabled); empty: the agent on this object.
    Ref<NavMeshAgent> navAgent;
    // Called once each time the player arrives at a point it was sent to.
    std::function<void()> onArrivedAtPoint;

    // Walks the player to `point` with its navigation agent: ignored when `point` is the one it
    // was last sent to; otherwise enables the agent, releases the aim, sets the destination.
    // On arrival (remaining distance below kArrivalDistance) the agent stops and is disabled,
    // then onArrivedAtPoint is called.
    void moveToPoint(Transform* point);
    bool movingToPoint() const { return state_->moving; }
    static constexpr float kArrivalDistance = 1.f;

protected:
    void update() override;
    void lateUpdate() override;

private:
    NavMeshAgent* agent() const;
    void arrive(NavMeshAgent& agent);

    struct State {
        bool ownSourcesActive = false;
        bool moving = false;
        Ref<Transform> lastPoint;
    };
    KitRuntime<State> state_;
};

} // namespace strike
