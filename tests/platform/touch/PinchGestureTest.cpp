// PinchGesture: the scale of two fingers' distance against their distance at the pinch's start,
// fingers beyond the second ignored, and fingers too close together never dividing by nothing.

#include "platform/touch/PinchGesture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace strike::test {
namespace {

TEST(PinchGesture, ScaleFollowsTheTwoFingersDistanceFromTheStartOfThePinch) {
    struct Step {
        const char* what;
        std::function<void(PinchGesture&)> act;
        int fingers;
        bool pinching;
        float scale;
    };
    // The steps share one gesture and run in order, so each expects the state its predecessor
    // left; inserting or moving one shifts the numbers of those after it.
    const std::vector<Step> steps = {
        {"one finger is no pinch",
         [](PinchGesture& p) {
             p.press(3, {100.f, 100.f});
         },
         1, false, 1.f},
        {"a second finger starts it 100 px away",
         [](PinchGesture& p) {
             p.press(7, {200.f, 100.f});
         },
         2, true, 1.f},
        {"spreading to 200 px doubles",
         [](PinchGesture& p) {
             p.move(7, {300.f, 100.f});
         },
         2, true, 2.f},
        {"both fingers closing to 50 px halves",
         [](PinchGesture& p) {
             // Between these two moves the distance is briefly 150 px; only the final 50 px
             // against the starting 100 px is checked, which gives 0.5.
             p.move(3, {150.f, 100.f});
             p.move(7, {200.f, 100.f});
         },
         2, true, 0.5f},
        {"a third finger changes nothing",
         [](PinchGesture& p) {
             p.press(9, {900.f, 500.f});
         },
         2, true, 0.5f},
        {"the third finger's moves are ignored",
         [](PinchGesture& p) {
             p.move(9, {0.f, 0.f});
         },
         2, true, 0.5f},
        {"fingers almost touching keep the last scale",
         [](PinchGesture& p) {
             // The fingers are now 1 px apart. The pinch stays active and the scale is frozen, not
             // recomputed as 0.01.
             p.move(7, {151.f, 100.f});
         },
         2, true, 0.5f},
        {"lifting one ends the pinch", [](PinchGesture& p) { p.release(3); }, 1, false, 1.f},
        {"a new second finger measures afresh",
         [](PinchGesture& p) {
             // Finger 7 still rests at (151, 100), so the new reference distance is 40 px and the
             // scale restarts at 1.
             p.press(4, {151.f, 140.f});
         },
         2, true, 1.f},
        {"and scales from there",
         [](PinchGesture& p) {
             // 80 px against the new 40 px gives 2; the old 100 px reference would have given 0.8.
             p.move(4, {151.f, 180.f});
         },
         2, true, 2.f},
    };
    PinchGesture pinch;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.act(pinch);
        EXPECT_EQ(pinch.fingers(), s.fingers);
        EXPECT_EQ(pinch.pinching(), s.pinching);
        EXPECT_NEAR(pinch.scale(), s.scale, 1e-5f);
    }
    // Finger 9 landed third and was not taken on later either, even when lifting finger 3 freed a
    // place.
    EXPECT_FALSE(pinch.tracks(9));
    // Halfway between finger 7 at (151, 100) and finger 4 at (151, 180).
    EXPECT_EQ(pinch.midpoint(), glm::vec2(151.f, 140.f));
}

TEST(PinchGesture, FingersThatLandTogetherStartThePinchOnceTheyAreApart) {
    PinchGesture pinch;
    pinch.press(0, {400.f, 300.f});
    pinch.press(1, {400.f, 300.f}); // the same point: nothing to measure yet
    EXPECT_FALSE(pinch.pinching());
    // 2 px is still too close to serve as a reference distance, so the scale stays at its neutral
    // 1.
    pinch.move(1, {402.f, 300.f});
    EXPECT_FALSE(pinch.pinching());
    EXPECT_EQ(pinch.scale(), 1.f);
    pinch.move(1, {420.f, 300.f}); // 20 px: the pinch starts here
    EXPECT_TRUE(pinch.pinching());
    EXPECT_EQ(pinch.scale(), 1.f);
    // 30 px against the 20 px at which the pinch began, not against the landing distance of 0.
    pinch.move(1, {430.f, 300.f});
    EXPECT_NEAR(pinch.scale(), 1.5f, 1e-5f);
    EXPECT_TRUE(std::isfinite(pinch.scale()));
    pinch.clear();
    EXPECT_EQ(pinch.fingers(), 0);
    EXPECT_EQ(pinch.scale(), 1.f);
}

} // namespace
} // namespace strike::test
