/*
 * Each update turns the look's deltas into a clamped target and eases the current push towards it.
 * The position is rebuilt from the rest captured in awake(), so pushes do not pile up on the
 * transform.
 */
#include "platform/kit/KitWeaponSway.h"

#include "platform/core/Clock.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Scene.h"
#include "platform/kit/KitLook.h"

#include <algorithm>

namespace strike {

void KitWeaponSway::awake() { state_->rest = transform().localPosition(); }

void KitWeaponSway::start() {
    if (!look) look = scene().findObjectOfType<KitLook>();
}

void KitWeaponSway::update() {
    const float dt = time().deltaTime();
    if (dt <= 0.f) return;
    State& s = *state_;
    const KitLook* l = look.get();
    // Turning 10 degrees gives -0.03 and 20 degrees would give -0.06, held at -0.05. Without a
    // look the target is 0 and the weapons settle at rest.
    const float sideTarget = l ? std::clamp(-l->horizontalDelta * swayAmount, -maxSway, maxSway) : 0.f;
    const float raiseTarget = l ? std::clamp(-l->verticalDelta * swayAmount, -maxSway, maxSway) : 0.f;
    localSide = math::smoothDamp(localSide, sideTarget, s.sideVelocity, smoothTime, dt);
    localRaise = math::smoothDamp(localRaise, raiseTarget, s.raiseVelocity, smoothTime, dt);
    const glm::vec3 local = s.rest + glm::vec3(localSide, localRaise, 0.f);
    if (local != transform().localPosition()) transform().setLocalPosition(local);
}

void KitWeaponSway::onDisable() {
    State& s = *state_;
    localSide = localRaise = 0.f;
    // Cleared too, or leftover speed would move the weapons on enabling.
    s.sideVelocity = s.raiseVelocity = 0.f;
    transform().setLocalPosition(s.rest);
}

} // namespace strike
