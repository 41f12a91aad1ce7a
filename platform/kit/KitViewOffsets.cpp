/*
 * Turns the walker's ground speed into a step phase and a smoothed strength, then derives every
 * bob offset from those two, so they stay in step.
 */
#include "platform/kit/KitViewOffsets.h"

#include "platform/core/Clock.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Scene.h"
#include "platform/kit/KitMover.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace strike {

void KitViewOffsets::start() {
    if (!mover) mover = scene().findObjectOfType<KitMover>();
}

void KitViewOffsets::update() {
    const float dt = time().deltaTime();
    if (dt <= 0.f) return;
    State& s = *state_;
    const KitMover* m = mover.get();
    const float speed = m && m->grounded() ? m->horizontalSpeed() : 0.f;
    const float walk = m && m->walkSpeed > 0.f ? m->walkSpeed : 4.f;
    // Strength is capped at twice walking speed. At the default 4 per second, it fades from 1 to 0
    // in 0.25 s.
    s.strength = math::moveTowards(s.strength, std::clamp(speed / walk, 0.f, 2.f), settleSpeed * dt);
    constexpr float kTwoPi = 2.f * std::numbers::pi_v<float>;
    // At speed 0 the phase stands still and only strength fades. At 4 units per second, 0.55 gives
    // 2.2 cycles per second.
    s.phase = std::fmod(s.phase + speed * dt * stepsPerUnit * kTwoPi, kTwoPi);
    const float sway = std::sin(s.phase);                     // one sideways swing per cycle
    const float dip = 0.5f * (std::cos(2.f * s.phase) - 1.f); // down at each of the cycle's two steps
    positionX = sway * sideAmount * s.strength;
    positionY = dip * dipAmount * s.strength;
    angleX = sway * angleAmount * 0.5f * s.strength;
    angleY = std::sin(2.f * s.phase) * angleAmount * s.strength;
    angleZ = sway * angleAmount * s.strength;
}

} // namespace strike
