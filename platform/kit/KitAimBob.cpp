/*
 * Eases the bob factors toward the current stance and turns view movement and vertical speed into
 * weapon sway. Everything is written to public fields for others to read.
 */
#include "platform/kit/KitAimBob.h"

#include "platform/core/Clock.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Scene.h"
#include "platform/kit/KitLook.h"
#include "platform/kit/KitMover.h"
#include "platform/kit/KitPlayer.h"

#include <algorithm>

namespace strike {

void KitAimBob::start() {
    if (!mover) mover = getComponent<KitMover>();
    if (!look) look = scene().findObjectOfType<KitLook>();
    if (!player) player = getComponent<KitPlayer>();
}

void KitAimBob::update() {
    const float dt = time().deltaTime();
    // Protects the division by dt below; a frozen frame leaves all values as they were.
    if (dt <= 0.f) return;
    State& s = *state_;
    const KitMover* m = mover.get();
    const KitPlayer* p = player.get();
    float factor = walkBobFactor;
    // Zoom wins over sprinting when both hold.
    if (p && p->zoomed())
        factor = zoomBobFactor;
    else if (m && m->sprinting())
        factor = sprintBobFactor;
    // At 6 per second, going from walk (1) to sprint (1.6) takes 0.1 seconds.
    const float step = bobFactorSpeed * dt;
    cameraPositionBobX = math::moveTowards(cameraPositionBobX, factor, step);
    cameraPositionBobY = math::moveTowards(cameraPositionBobY, factor, step);
    cameraAngleBobX = math::moveTowards(cameraAngleBobX, factor, step);
    cameraAngleBobY = math::moveTowards(cameraAngleBobY, factor, step);
    cameraAngleBobZ = math::moveTowards(cameraAngleBobZ, factor, step);

    const KitLook* l = look.get();
    float sideTarget = l ? -l->horizontalDelta * sideAmount : 0.f;
    float raiseTarget = l ? -l->verticalDelta * raiseAmount : 0.f;
    const float height = transform().position().y;
    // hasHeight skips the first frame, which has no earlier height to compare. Rising at 4 units
    // per second with jumpRaise 0.05 lowers the target by 0.2.
    if (s.hasHeight && m && !m->grounded()) raiseTarget -= (height - s.lastHeight) / dt * jumpRaise;
    s.lastHeight = height;
    s.hasHeight = true;
    sideTarget = std::clamp(sideTarget, -1.f, 1.f);
    raiseTarget = std::clamp(raiseTarget, -1.f, 1.f);
    side = math::smoothDamp(side, sideTarget, s.sideVelocity, swaySmoothTime, dt);
    raise = math::smoothDamp(raise, raiseTarget, s.raiseVelocity, swaySmoothTime, dt);
}

} // namespace strike
