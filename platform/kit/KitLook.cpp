/*
 * Turns look input and recoil into yaw and pitch. Each frame adds the player's turn, wears recoil
 * off, then builds the rotation; the two stay separate until apply sums them.
 */
#include "platform/kit/KitLook.h"

#include "platform/core/Clock.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Scene.h"
#include "platform/kit/KitInput.h"
#include "platform/kit/LookSettings.h"
#include "platform/prefs/PreferenceStore.h"

#include <algorithm>

namespace strike {

void KitLook::start() {
    if (!input) input = scene().findObjectOfType<KitInput>();
    reReadSensitivity();
    apply();
}

void KitLook::reReadSensitivity() {
    PreferenceStore& prefs = PreferenceStore::current();
    // A stored 0.5 gives 1.75, and a stored 0 still gives 0.5, so the lowest setting can turn the
    // view.
    sensitivity = prefs.getFloat("Sensitivity", kDefaultSensitivitySetting) * 2.5f + 0.5f;
    const LookSettings look = LookSettings::read(prefs);
    invertY = look.invertY;
    aimFactor = look.aimFactor;
    verticalFactor = look.verticalFactor;
}

void KitLook::addRecoil(float up, float side) {
    recoilY += up;
    recoilX += side;
}

void KitLook::faceYaw(float yawDegrees) {
    rotationX = math::clampAngle(yawDegrees, -360.f, 360.f);
    // Sideways recoil is part of yaw(), so leaving it would put the heading off the requested
    // angle.
    recoilX = 0.f;
    apply();
}

void KitLook::update() {
    horizontalDelta = 0.f;
    verticalDelta = 0.f;
    if (aimAllowed) turn();
    recover(time().deltaTime());
    apply();
}

void KitLook::turn() {
    KitInput* in = input.get();
    if (!in) return;
    if (useUiPointer) {
        in->lookX = pointerX;
        in->lookY = pointerY;
    }
    const float scale = sensitivity * time().timeScale() * (in->zoomHold ? aimFactor : 1.f);
    const float dx = in->lookX * scale;
    const float dy = in->lookY * scale * verticalFactor * (invertY ? -1.f : 1.f);
    if (dx == 0.f && dy == 0.f) return;
    rotationX += dx;
    // Dropping a full turn keeps the direction: 365 becomes 5.
    if (rotationX > 360.f) rotationX -= 360.f;
    if (rotationX < -360.f) rotationX += 360.f;
    const float before = rotationY;
    rotationY = std::clamp(rotationY + dy, minimumY, maximumY);
    horizontalDelta = dx;
    // Measured after the clamp: at 84 with a limit of 85, a turn of 3 counts as 1.
    verticalDelta = rotationY - before;
    playerMovedTime = time().time();
}

void KitLook::recover(float dt) {
    const float step = recoilRecovery * dt;
    recoilX = math::moveTowards(recoilX, 0.f, step);
    recoilY = math::moveTowards(recoilY, 0.f, step);
}

void KitLook::apply() {
    xRotation = glm::angleAxis(glm::radians(rotationX + recoilX), glm::vec3(0.f, 1.f, 0.f));
    // Only the sum is clamped. With rotationY 80 and recoil 10 the view stops at 85, then settles
    // back to 80 as the recoil fades.
    const float elevation = std::clamp(rotationY + recoilY, minimumY, maximumY);
    yRotation = glm::angleAxis(glm::radians(-elevation), glm::vec3(1.f, 0.f, 0.f));
    if (thirdPerson) return;
    const glm::quat rotation = baseRotation * xRotation * yRotation;
    if (rotation != transform().localRotation()) transform().setLocalRotation(rotation);
}

} // namespace strike
