/*
 * Maps progress to an eased value through a table of plain functions, one row for each Ease value.
 * ease() settles both ends itself and calls a curve only for progress strictly between 0 and 1.
 * easeName() reads the same table, so a new curve needs its row at the place its enumerator has.
 */
#include "platform/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace strike {

namespace easing {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBack = 1.70158f;            // overshoot of the back curves
constexpr float kBackInOut = kBack * 1.525f; // the same overshoot over each half
constexpr float kElastic = 2.f * kPi / 3.f;  // one ring every 0.3 of progress
// The in-out curve multiplies t by 20, so one ring takes 4.5 / 20 = 0.225 of progress.
constexpr float kElasticInOut = 2.f * kPi / 4.5f;

// The raw curves below assume 0 < t < 1; ease() handles the ends.
float linear(float t) { return t; }
float inQuad(float t) { return t * t; }
float outQuad(float t) { return 1.f - (1.f - t) * (1.f - t); }
// The halves meet at t = 0.5, where both formulas give 0.5; the other in-out curves join there
// too.
float inOutQuad(float t) { return t < 0.5f ? 2.f * t * t : 1.f - std::pow(-2.f * t + 2.f, 2.f) / 2.f; }
float inCubic(float t) { return t * t * t; }
float outCubic(float t) { return 1.f - std::pow(1.f - t, 3.f); }
float inOutCubic(float t) { return t < 0.5f ? 4.f * t * t * t : 1.f - std::pow(-2.f * t + 2.f, 3.f) / 2.f; }
float inSine(float t) { return 1.f - std::cos(t * kPi / 2.f); }
float outSine(float t) { return std::sin(t * kPi / 2.f); }
float inOutSine(float t) { return -(std::cos(kPi * t) - 1.f) / 2.f; }
float inBack(float t) { return (kBack + 1.f) * t * t * t - kBack * t * t; }
// inBack mirrored, 1 - inBack(1 - t), written with u = t - 1, which is negative. At t = 0.5 it is
// already past the target, at about 1.088.
float outBack(float t) {
    float u = t - 1.f;
    return 1.f + (kBack + 1.f) * u * u * u + kBack * u * u;
}
float inOutBack(float t) {
    if (t < 0.5f) return (std::pow(2.f * t, 2.f) * ((kBackInOut + 1.f) * 2.f * t - kBackInOut)) / 2.f;
    return (std::pow(2.f * t - 2.f, 2.f) * ((kBackInOut + 1.f) * (t * 2.f - 2.f) + kBackInOut) + 2.f) / 2.f;
}
// The power of two is the envelope, growing from about 0.001 to 1. Near t = 1 the sine nears -1,
// hence the leading minus.
float inElastic(float t) {
    return -std::pow(2.f, 10.f * t - 10.f) * std::sin((t * 10.f - 10.75f) * kElastic);
}
float outElastic(float t) { return std::pow(2.f, -10.f * t) * std::sin((t * 10.f - 0.75f) * kElastic) + 1.f; }
// The 11.125 shift puts the sine at -1 when t = 0.5, so both halves give 0.5 there.
float inOutElastic(float t) {
    if (t < 0.5f)
        return -(std::pow(2.f, 20.f * t - 10.f) * std::sin((20.f * t - 11.125f) * kElasticInOut)) / 2.f;
    return (std::pow(2.f, -20.f * t + 10.f) * std::sin((20.f * t - 11.125f) * kElasticInOut)) / 2.f + 1.f;
}
// Four arcs of one parabola, each recentred on its own low point and raised so that it reaches 1
// at its edges. The second has its low point at t = 1.5 / d with value 0.75; half a unit of 1 / d
// to either side adds 0.25.
float outBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1.f / d) return n * t * t;
    if (t < 2.f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}
float inBounce(float t) { return 1.f - outBounce(1.f - t); }
float inOutBounce(float t) {
    return t < 0.5f ? (1.f - outBounce(1.f - 2.f * t)) / 2.f : (1.f + outBounce(2.f * t - 1.f)) / 2.f;
}

} // namespace
} // namespace easing

namespace {
struct Curve {
    float (*fn)(float);
    const char* name;
};
// In the order of the Ease enumeration.
constexpr Curve kCurves[kEaseCount] = {
    {easing::linear, "Linear"},           {easing::inQuad, "InQuad"},
    {easing::outQuad, "OutQuad"},         {easing::inOutQuad, "InOutQuad"},
    {easing::inCubic, "InCubic"},         {easing::outCubic, "OutCubic"},
    {easing::inOutCubic, "InOutCubic"},   {easing::inSine, "InSine"},
    {easing::outSine, "OutSine"},         {easing::inOutSine, "InOutSine"},
    {easing::inBack, "InBack"},           {easing::outBack, "OutBack"},
    {easing::inOutBack, "InOutBack"},     {easing::inElastic, "InElastic"},
    {easing::outElastic, "OutElastic"},   {easing::inOutElastic, "InOutElastic"},
    {easing::inBounce, "InBounce"},       {easing::outBounce, "OutBounce"},
    {easing::inOutBounce, "InOutBounce"},
};

// A number cast to Ease from outside the enumeration uses the Linear row instead of reading past
// the table.
int indexOf(Ease curve) {
    int i = static_cast<int>(curve);
    return i >= 0 && i < kEaseCount ? i : 0;
}
} // namespace

// The ends are returned as constants because some curves miss them: outElastic at t = 1 would give
// about 1.0005.
float ease(Ease curve, float t) {
    if (!(t > 0.f)) return 0.f; // also NaN
    if (t >= 1.f) return 1.f;
    return kCurves[indexOf(curve)].fn(t);
}

const char* easeName(Ease curve) { return kCurves[indexOf(curve)].name; }

} // namespace strike
