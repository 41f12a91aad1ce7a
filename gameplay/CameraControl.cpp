/*
 * Links the camera to the player rig and drives its late frame. Each lateUpdate first makes sure
 * the links are complete, retrying link() while they are not, then runs followFrame while time
 * advances, and landingDip. followFrame works in a fixed order on one shared State: the current
 * weapon and the view choice come first, then the target position, its smoothing and the eye
 * height, which placeHead joins into camPos. Both the first-person and the third-person placement
 * start from camPos, so it must be ready before either runs.
 */
#include "gameplay/CameraControl.h"

#include "gameplay/AI.h"
#include "platform/anim/Animator.h"
#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/kit/KitAimBob.h"
#include "platform/kit/KitInput.h"
#include "platform/kit/KitLook.h"
#include "platform/kit/KitMover.h"
#include "platform/kit/KitOriginShift.h"
#include "platform/kit/KitPlayer.h"
#include "platform/kit/KitViewOffsets.h"
#include "platform/kit/KitWeapon.h"
#include "platform/kit/KitWeaponRack.h"
#include "platform/kit/KitWeaponSway.h"

#include <algorithm>

namespace strike {

namespace {

// The weapon object a camera publishes: its own field, else the one its player names.
GameObject* publishedWeapon(const CameraControl& camera) {
    if (GameObject* w = camera.weaponObj.get()) return w;
    const GameObject* player = camera.playerObj.get();
    const KitPlayer* kit = player ? player->getComponent<KitPlayer>() : nullptr;
    if (!kit) return nullptr;
    if (GameObject* w = kit->weaponObject.get()) return w;
    const KitWeaponRack* rack = kit->weaponRack();
    return rack ? &rack->gameObject() : nullptr;
}

} // namespace

void CameraControl::awake() {
    // The enemy behaviour finds the player through the main camera; the handle reads as empty
    // once this camera is gone, and the behaviour then falls back to the scene's kit player.
    Ref<CameraControl> self(this);
    // The links are read at each call, not copied here, so a player or weapon assigned after awake
    // is still found.
    AI::setPlayerSource([self] {
        AI::PlayerLinks links;
        if (const CameraControl* camera = self.get()) {
            links.playerObj = camera->playerObj.get();
            links.weaponObj = publishedWeapon(*camera);
        }
        return links;
    });
}

void CameraControl::start() {
    State& s = *state_;
    s.zoomDistance = 0.f;
    s.currentDistance = 0.f;
    // offsetAmt is the eased working copy: switchBack drags it toward the first-person height and
    // orbitDistance brings it back, while offset keeps the setting.
    s.offsetAmt = offset;
    if (link()) {
        // Start at the player's head instead of gliding there from wherever the fields began.
        s.tempLerpPos = s.playerObjTransform->position();
        s.dampOrg = s.FPSWalkerComponent->headMidPosition();
    }
}

Transform* CameraControl::cameraParent() const { return transform().parent(); }

// Takes every component the camera works with; false (logged once) while a required one is
// missing, so a rig finished later is picked up on a later frame.
bool CameraControl::link() {
    State& s = *state_;
    s.myTransform = &transform();
    s.mainCameraTransform = &transform();
    GameObject* player = playerObj.get();
    Transform* parent = cameraParent();
    s.playerObjTransform = player ? &player->transform() : nullptr;
    s.playerComponent = player ? player->getComponent<KitPlayer>() : nullptr;
    // A weapon object already in the field wins, because publishedWeapon looks there first; the
    // kit player is asked when the field is empty.
    if (GameObject* w = publishedWeapon(*this)) weaponObj = w;
    s.MouseLookComponent = parent ? parent->getComponent<KitLook>() : nullptr;
    s.camAnimsComponent = parent ? parent->getComponent<KitViewOffsets>() : nullptr;
    GameObject* weapons = weaponObj.get();
    s.swayComponent = weapons ? weapons->getComponent<KitWeaponSway>() : nullptr;
    s.weaponRackComponent = weapons ? weapons->getComponent<KitWeaponRack>() : nullptr;
    // The weapon object may lack a rack of its own. Sway, rack, origin shift and animator are
    // optional, so they are not in the list below and their users test them for null.
    if (!s.weaponRackComponent && s.playerComponent) s.weaponRackComponent = s.playerComponent->weaponRack();
    s.FPSWalkerComponent = player ? player->getComponent<KitMover>() : nullptr;
    s.aimComponent = player ? player->getComponent<KitAimBob>() : nullptr;
    s.InputComponent = player ? player->getComponent<KitInput>() : nullptr;
    s.recenterComponent = player ? player->getComponent<KitOriginShift>() : nullptr;
    s.animator = getComponent<Animator>();

    const char* missing = !player                 ? "playerObj"
                          : !parent               ? "a parent object (the camera rig)"
                          : !s.playerComponent    ? "a KitPlayer on playerObj"
                          : !s.FPSWalkerComponent ? "a KitMover on playerObj"
                          : !s.aimComponent       ? "a KitAimBob on playerObj"
                          : !s.InputComponent     ? "a KitInput on playerObj"
                          : !s.MouseLookComponent ? "a KitLook on the camera's parent"
                          : !s.camAnimsComponent  ? "a KitViewOffsets on the camera's parent"
                                                  : nullptr;
    s.linked = missing == nullptr;
    if (!s.linked && !s.warned)
        Log::error("CameraControl::start: '", gameObject().name(), "' is missing ", missing,
                   "; the camera stays where it is until the rig is complete");
    // Stays set even after a later success, so a rig that breaks again stops the camera without a
    // second log line.
    s.warned = s.warned || !s.linked;
    return s.linked;
}

void CameraControl::lateUpdate() {
    State& s = *state_;
    // A player or rig destroyed mid-mission: stop until it is complete again.
    if (s.linked && (!s.playerObjTransform || !s.FPSWalkerComponent || !s.aimComponent || !s.InputComponent ||
                     !s.MouseLookComponent || !s.camAnimsComponent || !s.playerComponent || !cameraParent()))
        s.linked = false;
    // Past this point the required links are non-null, which is why the methods below dereference
    // them without checks.
    if (!s.linked && !link()) return;
    const Clock& clock = time();
    if (clock.timeScale() > 0.f && clock.deltaTime() > 0.f && clock.smoothDeltaTime() > 0.f &&
        clock.time() > 0.f)
        followFrame();
    landingDip(clock.time(), clock.deltaTime());
}

void CameraControl::followFrame() {
    State& s = *state_;
    const Clock& clock = time();
    const float now = clock.time(), dt = clock.deltaTime(), sdt = clock.smoothDeltaTime();
    KitWeaponRack* rack = s.weaponRackComponent.get();
    // Read again each frame because the player can change weapons; it must precede
    // scopeInThirdPerson and zoom, which use it. Without a rack it is null, so a non-null weapon
    // implies a rack.
    s.currentWeaponComponent = rack ? rack->currentWeapon() : nullptr;
    if (allowThirdPerson) viewToggle(now, dt);
    scopeInThirdPerson(now);
    clearFinishedAnimation();

    const Transform& player = *s.playerObjTransform;
    // Leaning moves the eye sideways in first person; the orbit keeps following the body's own
    // position.
    s.targetPos = thirdPersonActive
                      ? player.position()
                      : player.position() + player.right() * s.FPSWalkerComponent->leanPosition();
    smoothPosition(now, dt, sdt);
    stanceAndHead(dt, sdt);
    placeHead();
    if (thirdPersonActive)
        thirdPerson(now, sdt);
    else
        firstPerson(now, dt);
}

void CameraControl::clearFinishedAnimation() {
    const Animator* animator = state_->animator.get();
    // Runs before firstPerson reads the angles, so those of a finished state are no longer added
    // to the rotation.
    if (animator && animator->controller() && animator->currentState(0).normalizedTime > 0.99f)
        CameraAnglesAnim = glm::vec3(0.f);
}

bool CameraControl::attachedNormally() const {
    const State& s = *state_;
    const Transform* parent = s.playerObjTransform->parent();
    if (s.playerComponent->detachRoot) return parent == nullptr;
    const GameObject* main = s.FPSWalkerComponent->mainObject.get();
    return main && parent == &main->transform();
}

void CameraControl::smoothPosition(float now, float dt, float sdt) {
    State& s = *state_;
    float smoothTime = 0.f;
    const KitOriginShift* recenter = s.recenterComponent.get();
    // Game time runs slower in slow motion, so scaling the window by the time scale keeps it at
    // about a tenth of a real second.
    if (recenter && now < recenter->lastRecentreTime + time().timeScale() * 0.1f) {
        s.tempLerpPos = s.playerObjTransform->position(); // the player was moved far at once: snap
        smoothTime = s.lerpSpeedAmt;
    } else if (now < movingTime + kForcedMoveSeconds) {
        s.lerpSpeedAmt = 0.f;
    } else {
        // The smoothing time itself is ramped by one per second: after a forced move it climbs
        // from 0 back to 0.075 in 0.075 s, so the lag returns gradually instead of with a jerk.
        s.lerpSpeedAmt = math::moveTowards(s.lerpSpeedAmt, attachedNormally() ? camSmoothSpeed : 0.01f, dt);
        smoothTime = s.lerpSpeedAmt;
    }
    s.tempLerpPos = math::smoothDamp(s.tempLerpPos, s.targetPos, s.dampVel, smoothTime, sdt);
}

void CameraControl::stanceAndHead(float dt, float sdt) {
    State& s = *state_;
    const KitMover& walker = *s.FPSWalkerComponent;
    // Eye height is damped apart from the position, so crouching or standing up can have its own
    // timing, taken from the mover.
    s.dampOrg =
        math::smoothDamp(s.dampOrg, walker.headMidPosition(), s.dampVelocity, walker.headDampingTime, sdt);
    // The order decides between stances: crouching counts here only while moving. With offsetAmt.y
    // at 0.4 a crouched walk raises the third-person pivot by 0.2 and lying prone lowers it by
    // 0.28.
    if (walker.crouched() && walker.moving())
        s.stancePos = s.offsetAmt.y * 0.5f;
    else if (walker.prone())
        s.stancePos = s.offsetAmt.y * -0.7f;
    else if (walker.swimming() && s.playerComponent->zoomed())
        s.stancePos = s.offsetAmt.y * -0.3f;
    else
        s.stancePos = 0.f;
    s.stancePosAmt = math::lerp(s.stancePosAmt, s.stancePos, dt * 4.f);
}

void CameraControl::placeHead() {
    State& s = *state_;
    const Transform& player = *s.playerObjTransform;
    if (thirdPersonActive) {
        s.camPos = s.tempLerpPos + player.up() * s.stancePosAmt;
        return;
    }
    const KitViewOffsets& bob = *s.camAnimsComponent;
    const KitAimBob& aim = *s.aimComponent;
    // The sideways bob follows the player's right axis, but the eye height is added along world Y.
    s.camPos = s.tempLerpPos + player.right() * (bob.positionX * aim.cameraPositionBobX) +
               glm::vec3(0.f, s.dampOrg + bob.positionY * aim.cameraPositionBobY, 0.f);
}

void CameraControl::landingDip(float now, float dt) {
    State& s = *state_;
    const KitMover& walker = *s.FPSWalkerComponent;
    // landState arms the dip: it starts once on touching down and can start again only after a
    // jump or a fall of 1.25 units or more, and not before the previous dip has run out.
    if (walker.fallingDistance() < 1.25f && !walker.jumping()) {
        if (!s.landState) {
            s.landStartTime = now;
            s.landState = true;
        }
    } else if (s.landState && now > s.landStartTime + landTime) {
        s.landState = false;
    }
    if (now < s.landStartTime + landTime) {
        // The step is capped at a 0.1 s frame so a hitch cannot throw the weapon far down. With
        // the defaults the value sinks to about -0.175 halfway through, which gives a gunDown of
        // about -0.05, or a third of that while zoomed.
        const float step = landAmt * std::min(0.1f, dt);
        s.landValue += now > s.landStartTime + landTime * 0.5f ? step : -step; // down, then back up
    } else {
        s.landValue = 0.f;
    }
    s.gunDown = s.landValue * (s.playerComponent->zoomed() ? 0.1f : 0.3f);
    s.aimComponent->jumpAmount = now > movingTime + kForcedMoveSeconds ? s.gunDown : 0.f;
}

float CameraControl::scrollAxis() const {
    const Input* input = Input::find(engine());
    return input ? input->getAxis("Mouse Scroll Wheel") : 0.f;
}

} // namespace strike
