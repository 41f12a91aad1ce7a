// CameraControl, first person: the return from third person, the head placement of the rig and
// the camera's own rotation (rolls from strafing, leaning and turning, the walking bob's angles
// and the animation angles), which eases back to level every frame.

#include "gameplay/CameraControl.h"

#include "platform/core/Clock.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Transform.h"
#include "platform/kit/KitAimBob.h"
#include "platform/kit/KitLook.h"
#include "platform/kit/KitMover.h"
#include "platform/kit/KitViewOffsets.h"
#include "platform/kit/KitWeaponSway.h"

#include <algorithm>

namespace strike {

namespace {
// Roll return rate during the first second of a level, whatever the aiming component says.
constexpr float kLevelStartReturnSpeed = 32.f;
// glm's constructor takes w first, so this is the level rotation.
const glm::quat kIdentity(1.f, 0.f, 0.f, 0.f);
} // namespace

// Runs once per return to first person, guarded by tpState, and hands the orbit's heading to the
// look and the rig so the view does not jump. Both end up with the same angles: the rig as a
// rotation, the look as its accumulated values.
void CameraControl::leaveThirdPerson(float now) {
    State& s = *state_;
    KitLook& look = *s.MouseLookComponent;
    Transform& parent = *cameraParent();
    look.playerMovedTime = now;
    // The look keeps facing where the orbit faced.
    look.setEnabled(false);
    parent.setRotation(math::fromEuler(glm::vec3(-s.vertical, s.horizontal, 0.f)));
    transform().setRotation(parent.rotation());
    look.setEnabled(true);
    look.rotationX = s.horizontal;
    look.rotationY = s.vertical;
    look.horizontalDelta = 0.f;
    // vertical was built from rotationY plus recoilY, so the recoil now sits in rotationY and must
    // not remain here as well.
    look.recoilX = look.recoilY = 0.f;
    look.xRotation = look.yRotation = look.baseRotation = kIdentity;
    if (KitWeaponSway* sway = s.swayComponent.get()) {
        sway->setEnabled(true);
        sway->localRaise = sway->localSide = 0.f;
    }
    s.tpState = false;
}

void CameraControl::firstPerson(float now, float dt) {
    State& s = *state_;
    if (s.tpState) leaveThirdPerson(now);
    // The parent moves first because it carries the camera with it; the second call then leaves
    // the camera exactly on the rig.
    cameraParent()->setPosition(s.camPos);
    transform().setPosition(s.camPos);
    s.MouseLookComponent->thirdPerson = false;

    const KitAimBob& aim = *s.aimComponent;
    if (time().timeSinceLevelLoad() < 1.f)
        returnSpeedAmt = kLevelStartReturnSpeed;
    else
        returnSpeedAmt = viewUnderwater ? aim.rollReturnSpeedUnderwater : aim.rollReturnSpeed;

    const float timeScale = time().timeScale();
    if (s.FPSWalkerComponent->sprinting()) {
        s.rollAmt = aim.sprintStrafeRoll;
        // Zero at full speed, so turning rolls the view during a sprint only in slow motion: at a
        // time scale of 0.5 the factor is -500, against -250 when walking.
        s.lookRollAmt = (1.f - timeScale) * -1000.f * aim.bulletTimeLookRoll;
    } else {
        s.rollAmt = aim.walkStrafeRoll;
        if (viewUnderwater)
            s.lookRollAmt = -100.f * aim.swimLookRoll;
        else if (timeScale < 1.f)
            s.lookRollAmt = (1.f - timeScale) * -500.f * aim.bulletTimeLookRoll;
        else
            s.lookRollAmt = -100.f * aim.lookRoll;
    }
    // Levels the rotation left by the last frame before rollAndBob adds this frame's share.
    // Without it the added angles would pile up without end.
    transform().setLocalRotation(math::slerp(transform().localRotation(), kIdentity, dt * returnSpeedAmt));
    // One at 75 frames per second and 1.25 at 60, so bob and animation angles add up to the same
    // amount per second at different frame rates.
    s.deltaAmt = std::clamp(dt, 0.f, 1.f) * 75.f;
    rollAndBob(dt);
}

void CameraControl::rollAndBob(float dt) {
    State& s = *state_;
    const glm::vec3 e = math::toEuler(transform().localRotation());
    const KitViewOffsets& anim = *s.camAnimsComponent;
    const KitAimBob& bob = *s.aimComponent;
    const KitMover& walker = *s.FPSWalkerComponent;
    const float d = s.deltaAmt;
    const float k = dt * returnSpeedAmt;
    // The bob's axes are crossed: angleY drives pitch and angleX drives yaw, while
    // CameraAnglesAnim uses x for pitch and y for yaw.
    const float pitch = e.x - anim.angleY * bob.cameraAngleBobY * d + d * CameraAnglesAnim.x;
    const float yaw = e.y - anim.angleX * bob.cameraAngleBobX * d + d * CameraAnglesAnim.y;
    // The rolls use the same factor k as the levelling, so they settle at a fixed angle instead of
    // growing. With rollAmt 1.5, full sideways input and k 0.08, the roll goes to -0.12, then
    // about -0.23, and approaches -1.5.
    const float roll = e.z - anim.angleZ * bob.cameraAngleBobZ * d + d * CameraAnglesAnim.z -
                       3.f * walker.leanAmount() * k - walker.sidewaysInput() * s.rollAmt * k -
                       bob.side * s.lookRollAmt * k;
    s.tempCamAngles = math::fromEuler(glm::vec3(pitch, yaw, roll));
    transform().setLocalRotation(s.tempCamAngles);
}

} // namespace strike
