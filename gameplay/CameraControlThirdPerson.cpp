// CameraControl, third person: the view toggle, scoping back to first person, the orbit with its
// zoom and pull-in, free orbiting, and the switch back to first person.

#include "gameplay/CameraControl.h"

#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/kit/KitAimBob.h"
#include "platform/kit/KitBodyModel.h"
#include "platform/kit/KitInput.h"
#include "platform/kit/KitLook.h"
#include "platform/kit/KitMover.h"
#include "platform/kit/KitPlayer.h"
#include "platform/kit/KitWeapon.h"
#include "platform/kit/KitWeaponRack.h"
#include "platform/kit/KitWeaponSway.h"
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <optional>

namespace strike {

namespace {
// A press released within this many frames is a tap (switches the view).
constexpr float kTapFrames = 30.f;
// Seconds the toggle must be held before the camera orbits freely.
constexpr float kHoldToOrbit = 0.2f;
// Third-person distance change per scroll-wheel notch while orbiting.
constexpr float kScrollZoomStep = 5.f;
// How far the camera's centre stays above the floor under it, world units.
constexpr float kFloorClearance = 0.35f;
// Extra distance kept from a wall beyond the pull-in sphere's surface, world units.
constexpr float kWallMargin = 0.05f;
} // namespace

// Turns the toggle input into view state; the set-up itself happens when the chosen view next
// runs. tpPressState is false only between a press made in third person and its release, so one
// press is judged once. At 60 frames per second a release within half a second counts as a tap.
void CameraControl::viewToggle(float now, float dt) {
    State& s = *state_;
    const KitInput& in = *s.InputComponent;
    if (in.toggleCameraPress) {
        s.tpPressTime = now;
        s.tpPressState = false;
        if (!thirdPersonActive) {
            s.tpPressState = true; // this press switched the view already; its release must not
            thirdPersonActive = true;
        }
    }
    if (!in.toggleCameraHold) {
        if (now < s.tpPressTime + kTapFrames * dt && !s.tpPressState) {
            if (!thirdPersonActive)
                thirdPersonActive = true;
            else if (allowFirstPerson && !s.tpSwitching)
                s.tpSwitching = true;
        }
        s.rotating = false;
        // If the player stood still at the end of the orbit, the look keeps the orbit's heading;
        // if moving, rotated stays set so that placeOrbit takes the heading from the rig.
        if (s.idleRotating) s.rotated = false;
        s.tpPressState = true;
    } else if (now > s.tpPressTime + kHoldToOrbit && !s.playerComponent->zoomed()) {
        s.rotating = true;
    }
}

void CameraControl::scopeInThirdPerson(float now) {
    State& s = *state_;
    const KitWeapon* weapon = s.currentWeaponComponent.get();
    if (!weapon || !weapon->firstPersonZoomInThirdPerson) {
        s.tpScopeState = false;
        return;
    }
    const bool zoomed = s.playerComponent->zoomed();
    const KitWeaponRack& rack = *s.weaponRackComponent;
    // Waits until a freshly drawn weapon is ready, so a zoom held through a weapon switch does not
    // drop the view early.
    if (zoomed && thirdPersonActive && now > rack.weaponSwitchTime() + weapon->readyTime) {
        thirdPersonActive = false;
        // Remembers that the scope caused the drop. A player who scoped while already in first
        // person is therefore not moved to third person when the scope ends.
        s.tpScopeState = true;
    }
    if (s.tpScopeState && !zoomed) {
        s.tpScopeState = false;
        thirdPersonActive = true;
    }
}

// Starts the orbit close to the head and facing as the rig does. With the defaults
// smoothedDistance begins at 0.45, or 0.3 when sprinting, and thirdPerson then eases it out toward
// a zoomDistance of 6.5.
void CameraControl::enterThirdPerson(float now) {
    State& s = *state_;
    KitLook& look = *s.MouseLookComponent;
    const Transform& parent = *cameraParent();
    look.playerMovedTime = now;
    look.rotationX = parent.eulerAngles().y;
    s.currentDistance = 0.f;
    s.camRotation = parent.rotation();
    s.zoomDistance = maxZoom * 0.65f;
    s.smoothedDistance = tpModeSwitchZoomDist - (s.FPSWalkerComponent->sprinting() ? 0.35f : 0.2f);
    if (KitWeaponSway* sway = s.swayComponent.get()) sway->setEnabled(false);
    s.tpState = true;
}

// Builds the orbit in order: angles from the look, eased distance, pivot, rotation and direction,
// then the pull-in or the switch back, and last the placement. The direction must come before
// orbitDistance, which casts along it.
void CameraControl::thirdPerson(float now, float sdt) {
    State& s = *state_;
    if (!s.tpState) enterThirdPerson(now);
    KitLook& look = *s.MouseLookComponent;
    if (GameObject* weapons = weaponObj.get()) weapons->transform().setRotation(transform().rotation());
    look.thirdPerson = true;

    s.horizontal = look.rotationX;
    s.vertical = ClampAngle(look.rotationY + look.recoilY, verticalMin, verticalMax);
    s.horizontal = ClampAngle(s.horizontal, -360.f, 360.f);
    s.smoothedDistance = math::lerp(s.smoothedDistance, s.zoomDistance, sdt * 9.f);
    const glm::vec3 up = s.playerObjTransform->up();
    s.targetPos2 = s.camPos + up * s.offsetAmt.y * 1.25f;
    const glm::quat wanted = math::fromEuler(glm::vec3(-s.vertical, s.horizontal, 0.f));
    // The frame time is already scaled, so dividing by the time scale keeps the turn equally quick
    // in slow motion; lateUpdate lets no zero scale through. At 60 frames per second and normal
    // speed this covers 35 % of the remaining angle per frame.
    s.camRotation = math::slerp(s.camRotation, wanted, sdt * 0.35f * 60.f / time().timeScale());
    // The shoulder offset is divided by the distance because placeOrbit multiplies the direction
    // by it again: an offset of 0.5 at distance 5 gives -0.1 here and a shift of 0.5 there. At
    // distance zero the last direction is kept.
    if (s.smoothedDistance != 0.f)
        s.direction = s.camRotation * glm::vec3(-s.offsetAmt.x / s.smoothedDistance, 0.f, -1.f);

    if (s.tpSwitching)
        switchBack(now, sdt);
    else
        orbitDistance(now, sdt);
    placeOrbit(now);
    if (!s.FPSWalkerComponent->moving()) {
        s.aimComponent->side = 0.f;
        s.aimComponent->raise = 0.f;
    }
}

// Draws the orbit in to the head over several frames and then clears thirdPersonActive. From
// distance 6.5 this takes about a third of a second at 60 frames per second, until
// smoothedDistance falls below 0.85 with the defaults.
void CameraControl::switchBack(float now, float sdt) {
    State& s = *state_;
    const float blend = sdt * 6.f;
    s.offsetAmt.x = math::lerp(s.offsetAmt.x, 0.f, blend);
    s.offsetAmt.y = math::lerp(s.offsetAmt.y, fpZoomHeadHeight, blend);
    s.zoomDistance = tpModeSwitchZoomDist;
    s.currentDistance = math::smoothDamp(s.currentDistance, 0.f, s.distanceVelocity, 0.075f, sdt);
    if (s.smoothedDistance >= tpModeSwitchZoomDist + 0.2f) return;
    // placeOrbit still runs in this frame, and with the distances at zero it puts the camera on
    // the pivot. The next followFrame goes through firstPerson and leaveThirdPerson.
    s.smoothedDistance = s.targetDistance = s.currentDistance = s.zoomDistance = 0.f;
    if (KitBodyModel* body = playerBodyComponent.get()) body->lastViewSwitchTime = now;
    s.targetPos2 = s.camPos + s.playerObjTransform->up() * s.offsetAmt.y *
                                  (s.FPSWalkerComponent->capsuleHeight() * 0.5f);
    thirdPersonActive = false;
    s.tpSwitching = false;
}

void CameraControl::orbitDistance(float now, float sdt) {
    State& s = *state_;
    s.targetDistance = AdjustLineOfSight(s.targetPos2, s.direction);
    const float smoothed =
        math::smoothDamp(s.currentDistance, s.targetDistance, s.distanceVelocity, 0.15f, sdt);
    // currentDistance is a pull-in, zero or negative in front of a wall. With a zoom of 6.5, a hit
    // at 3 and padding -0.5 the target is -4; the cap forces at least -3.5 at once, so the orbit
    // is no longer than 3 while the rest is smoothed.
    s.currentDistance = std::min(s.targetDistance + 0.5f, smoothed);
    const float blend = sdt * 6.f;
    s.offsetAmt.x = math::lerp(s.offsetAmt.x, offset.x, blend);
    s.offsetAmt.y = math::lerp(s.offsetAmt.y, offset.y, blend);
    zoom(now);
}

void CameraControl::zoom(float now) {
    State& s = *state_;
    if (s.playerComponent->zoomed()) {
        // Saved once per aim; without the flag the next frame would store minZoom as the distance
        // to return to.
        if (!s.zoomState) {
            s.previousZoomDist = s.zoomDistance;
            s.zoomState = true;
        }
        const KitWeapon* weapon = s.currentWeaponComponent.get();
        const KitWeaponRack* rack = s.weaponRackComponent.get();
        // The distance closes in only with a weapon that is ready and has no melee swing delay;
        // otherwise aiming leaves it as it was.
        if (weapon && rack && now > rack->weaponSwitchTime() + weapon->readyTime &&
            weapon->meleeSwingDelay == 0.f)
            s.zoomDistance = minZoom;
        return;
    }
    if (s.zoomState) {
        s.zoomDistance = s.previousZoomDist;
        s.zoomState = false;
    }
    if (s.rotating) {
        // Limits set the wrong way round still give a range instead of undefined clamping.
        const float lo = std::min(minZoom, maxZoom), hi = std::max(minZoom, maxZoom);
        // A positive axis value brings the camera closer: 0.1 turns 6.5 into 6.
        s.zoomDistance = std::clamp(s.zoomDistance - kScrollZoomStep * scrollAxis(), lo, hi);
    }
}

// Holding the toggle wins over everything else. Without it the orbit is free only while the player
// is idle, so moving, firing, throwing or aiming turns the rig to the view again.
bool CameraControl::freeOrbit(float now) const {
    const State& s = *state_;
    if (s.rotating) return true;
    const KitInput& in = *s.InputComponent;
    const KitWeapon* weapon = s.currentWeaponComponent.get();
    const KitWeaponRack* rack = s.weaponRackComponent.get();
    const bool moveInput = in.moveX != 0.f || in.moveY != 0.f;
    const bool released = !weapon || now >= weapon->releaseTimer() + 0.1f;
    const bool throwing = rack && rack->offhandThrowActive();
    return !moveInput && !in.fireHold && !in.grenadeHold && !in.meleePress && released && !throwing &&
           !constantLooking && !s.playerComponent->zoomed();
}

// Places either the camera alone or the whole rig. In free orbit the camera object turns and the
// parent keeps its heading; otherwise the parent takes the orbit rotation and carries the camera
// along. angleState is true while the rig is the one being placed, so each changeover is handled
// once.
void CameraControl::placeOrbit(float now) {
    State& s = *state_;
    KitLook& look = *s.MouseLookComponent;
    Transform& camera = transform();
    Transform& parent = *cameraParent();
    Transform* placed = &camera;
    if (freeOrbit(now)) {
        if (s.angleState) {
            parent.setRotation(camera.rotation());
            s.angleState = false;
        }
        const KitInput& in = *s.InputComponent;
        s.idleRotating = true;
        if (s.rotating && (in.moveX != 0.f || in.moveY != 0.f)) {
            s.rotated = true;
            s.idleRotating = false;
        }
        look.idleOrbit = true;
        camera.setRotation(s.camRotation);
    } else {
        if (!s.angleState) {
            if (s.rotated) {
                look.rotationX = parent.eulerAngles().y;
                s.rotated = false;
            }
            // Removes the camera's own offset and rotation against the rig, so that moving the
            // parent below puts the camera exactly where the orbit wants it.
            camera.setPositionAndRotation(parent.position(), parent.rotation());
            s.angleState = true;
        }
        s.idleRotating = false;
        look.idleOrbit = false;
        parent.setRotation(s.camRotation);
        placed = &parent;
    }
    const glm::vec3 up = s.playerObjTransform->up();
    const glm::vec3 pivot = s.camPos + up * s.offsetAmt.y;
    // The pull-in is added to the eased zoom: -4 and 6.5 leave the camera 2.5 behind the pivot.
    placed->setPosition(keepClear(pivot, pivot + s.direction * (s.currentDistance + s.smoothedDistance)));
}

glm::vec3 CameraControl::keepClear(const glm::vec3& pivot, const glm::vec3& wanted) {
    PhysicsWorld& world = PhysicsWorld::of(scene());
    glm::vec3 at = wanted;
    // The smoothed pull-in lags a fast turn: never let the camera stand behind a wall meanwhile.
    const glm::vec3 toCamera = at - pivot;
    const float reach = glm::length(toCamera);
    // A camera on the pivot has no direction to cast along, and dividing by that length would give
    // invalid values.
    if (reach > 1e-4f && std::isfinite(reach)) {
        const glm::vec3 along = toCamera / reach;
        const std::optional<RaycastHit> hit =
            world.sphereCast(pivot, sphereSizeTpCol, along, reach, clipMask);
        // The hit distance is how far the sphere's centre travelled, so its radius is already
        // accounted for. The lower bound of zero keeps the camera from being pushed past the pivot
        // to its other side.
        if (hit && !hit->compareTag(kUsableTag) && !hit->compareTag(kNoHitMarkTag))
            at = pivot + along * std::max(0.f, hit->distance - kWallMargin);
    }
    // Looking up swings the camera low: keep it a clearance above the floor under it. The ray
    // starts at the pivot's height so a camera already sunk into the floor still finds its top.
    const glm::vec3 up = state_->playerObjTransform->up();
    const float above = std::max(glm::dot(pivot - at, up), 0.f);
    if (const std::optional<RaycastHit> floor =
            world.raycast(at + up * above, -up, above + kFloorClearance, clipMask)) {
        // With the camera 1.0 below the pivot and the floor 0.8 below it, the lift is 1.0 - 0.8 +
        // 0.35 = 0.55, which leaves the camera 0.35 above the floor.
        const float lift = above - floor->distance + kFloorClearance;
        if (lift > 0.f) at += up * lift;
    }
    return at;
}

} // namespace strike
