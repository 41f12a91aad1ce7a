// Easing curves: exact ends, the textbook midpoint of each curve, continuity into the ends, and
// which curves overshoot which end.

#include "platform/tween/Ease.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace strike::test {
namespace {

TEST(Ease, EveryCurveStartsAtZeroEndsAtOneAndHasItsShape) {
    struct Case {
        Ease curve;
        const char* name;
        // Expected value at t = 0.5.
        float atHalf;
        bool dipsBelowZero;
        bool risesAboveOne;
    };
    // In and Out curves of a family mirror each other, so their midpoints add up to 1: InCubic
    // 0.125 and OutCubic 0.875, InBack -0.0876975 and OutBack 1.0876975. Every InOut curve passes
    // through 0.5.
    const Case cases[] = {
        {Ease::Linear, "Linear", 0.5f, false, false},
        {Ease::InQuad, "InQuad", 0.25f, false, false},
        {Ease::OutQuad, "OutQuad", 0.75f, false, false},
        {Ease::InOutQuad, "InOutQuad", 0.5f, false, false},
        {Ease::InCubic, "InCubic", 0.125f, false, false},
        {Ease::OutCubic, "OutCubic", 0.875f, false, false},
        {Ease::InOutCubic, "InOutCubic", 0.5f, false, false},
        {Ease::InSine, "InSine", 0.2928932f, false, false},
        {Ease::OutSine, "OutSine", 0.7071068f, false, false},
        {Ease::InOutSine, "InOutSine", 0.5f, false, false},
        {Ease::InBack, "InBack", -0.0876975f, true, false},
        {Ease::OutBack, "OutBack", 1.0876975f, false, true},
        {Ease::InOutBack, "InOutBack", 0.5f, true, true},
        {Ease::InElastic, "InElastic", -0.015625f, true, false},
        {Ease::OutElastic, "OutElastic", 1.015625f, false, true},
        {Ease::InOutElastic, "InOutElastic", 0.5f, true, true},
        {Ease::InBounce, "InBounce", 0.234375f, false, false},
        {Ease::OutBounce, "OutBounce", 0.765625f, false, false},
        {Ease::InOutBounce, "InOutBounce", 0.5f, false, false},
    };
    // Adding a curve without a row here stops the build, so no curve can go untested.
    static_assert(std::size(cases) == kEaseCount, "one case per curve");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The ends are compared exactly, without a tolerance, because a finished tween must land
        // on its target and not beside it.
        EXPECT_EQ(ease(c.curve, 0.f), 0.f);
        EXPECT_EQ(ease(c.curve, 1.f), 1.f);
        // Input outside 0 to 1 is clamped to the nearer end, not extrapolated.
        EXPECT_EQ(ease(c.curve, -3.f), 0.f);
        EXPECT_EQ(ease(c.curve, 7.f), 1.f);
        EXPECT_NEAR(ease(c.curve, 0.5f), c.atHalf, 1e-5f);
        // No jump into the exact ends.
        EXPECT_NEAR(ease(c.curve, 1e-4f), 0.f, 0.01f);
        EXPECT_NEAR(ease(c.curve, 1.f - 1e-4f), 1.f, 0.01f);
        // Starting from the two ends means that only a real overshoot moves these bounds. The
        // comparisons below are strict, so even a rounding error past 0 or 1 would count as one.
        float lo = 0.f, hi = 1.f;
        for (int i = 1; i < 1000; ++i) {
            float v = ease(c.curve, static_cast<float>(i) / 1000.f);
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
        EXPECT_EQ(lo < 0.f, c.dipsBelowZero) << "lowest " << lo;
        EXPECT_EQ(hi > 1.f, c.risesAboveOne) << "highest " << hi;
        // Wrapped in a string so that the text is compared, not two pointers.
        EXPECT_EQ(std::string(easeName(c.curve)), c.name);
    }
}

} // namespace
} // namespace strike::test
