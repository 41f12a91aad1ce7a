// Slider: value-changed raised once per real change (from code too) with the clamped value, the
// value set from the pointer by pressing the track and dragging the handle, and value-moved
// raised for the pointer's changes only.

#include "platform/ui/Slider.h"
#include "tests/platform/ui/UiFixture.h"

#include <cmath>
#include <gtest/gtest.h>

namespace strike::test {
namespace {

struct SliderRig : UiRig {
    GameObject& object = box("Volume", {100, 100}, {400, 40});
    GameObject& area = box("Handle Slide Area", {0, 0}, {400, 40}, &object.transform(), false);
    GameObject& handle = box("Handle", {0, 0}, {20, 40}, &area.transform());
    Slider& slider = object.addComponent<Slider>();
    std::vector<float> changes;

    SliderRig() {
        slider.setHandleRect(handle.getComponent<RectTransform>());
        slider.onValueChanged().addListener([this](float v) { changes.push_back(v); });
    }
};

TEST(Slider, SetValueFromCodeRaisesValueChangedOnceWithTheClampedValue) {
    struct Case {
        const char* what;
        float min, max;
        bool whole;
        float start, set;
        float expected;
        bool raised;
    };
    const Case cases[] = {
        {"inside the range", 0, 10, false, 2, 7.5f, 7.5f, true},
        {"below min", 0, 10, false, 2, -3, 0, true},
        {"above max", 0, 10, false, 2, 42, 10, true},
        {"whole numbers round up", 0, 10, true, 2, 6.6f, 7, true},
        {"whole numbers round down", 0, 10, true, 2, 6.4f, 6, true},
        {"same value", 0, 10, false, 2, 2, 2, false},
        {"rounds to the same value", 0, 10, true, 2, 2.3f, 2, false},
        {"above max while at max", 0, 10, false, 10, 11, 10, false},
        {"not a number", 0, 10, false, 2, std::nanf(""), 2, false},
    };
    for (const Case& c : cases) {
        SliderRig rig;
        rig.slider.setMinValue(c.min);
        rig.slider.setMaxValue(c.max);
        rig.slider.setWholeNumbers(c.whole);
        rig.slider.setValueWithoutNotify(c.start);
        rig.changes.clear();
        rig.slider.setValue(c.set);
        EXPECT_EQ(rig.slider.value(), c.expected) << c.what;
        if (c.raised) {
            EXPECT_EQ(rig.changes, std::vector<float>{c.expected}) << c.what;
        } else {
            EXPECT_TRUE(rig.changes.empty()) << c.what;
        }
    }
}

TEST(Slider, RangeChangeReclampsAndNotifiesAndTheHandleFollowsTheValue) {
    SliderRig rig;
    rig.slider.setMaxValue(100);
    rig.slider.setValue(80);
    EXPECT_FLOAT_EQ(rig.handle.getComponent<RectTransform>()->anchorMin().x, 0.8f);
    rig.changes.clear();
    rig.slider.setMaxValue(50);
    EXPECT_EQ(rig.slider.value(), 50);
    EXPECT_EQ(rig.changes, std::vector<float>{50});
    EXPECT_FLOAT_EQ(rig.handle.getComponent<RectTransform>()->anchorMin().x, 1.f);
}

TEST(Slider, PressingTheTrackAndDraggingSetTheValueFromThePointer) {
    SliderRig rig;
    rig.tick();
    rig.script.press(0, {200, 120}); // a quarter of the way along the 400 px track
    rig.tick();
    EXPECT_FLOAT_EQ(rig.slider.value(), 0.25f);
    rig.script.moveTo(0, {402, 120}); // the value follows from the first pixel, no threshold
    rig.tick();
    EXPECT_FLOAT_EQ(rig.slider.value(), 0.755f);
    rig.script.moveTo(0, {900, 500}); // past the end
    rig.tick();
    EXPECT_FLOAT_EQ(rig.slider.value(), 1.f);
    rig.script.release(0);
    rig.tick();
    EXPECT_EQ(rig.changes, (std::vector<float>{0.25f, 0.755f, 1.f}));
    // The handle sits at the value, inside the slide area.
    Rect h = rig.handle.getComponent<RectTransform>()->screenRect();
    EXPECT_FLOAT_EQ(h.min.x, 500.f);

    rig.slider.setInteractable(false);
    rig.script.tap(0, {150, 120});
    rig.tick(2);
    EXPECT_FLOAT_EQ(rig.slider.value(), 1.f);
}

TEST(Slider, ValueMovedComesFromThePointerAloneNeverFromCode) {
    SliderRig rig;
    std::vector<float> moved;
    rig.slider.onValueMoved().addListener([&](float v) { moved.push_back(v); });
    rig.tick();
    rig.slider.setValue(0.6f);
    rig.slider.setMaxValue(0.5f); // re-clamped from code
    EXPECT_EQ(rig.changes, (std::vector<float>{0.6f, 0.5f}));
    EXPECT_TRUE(moved.empty());

    rig.script.press(0, {200, 120}); // a quarter along: 0.125 of the 0..0.5 range
    rig.tick();
    rig.script.moveTo(0, {200, 130}); // across the track only: the value stays
    rig.tick();
    rig.script.moveTo(0, {300, 130});
    rig.tick();
    rig.script.release(0);
    rig.tick();
    EXPECT_EQ(moved, (std::vector<float>{0.125f, 0.25f}));
    EXPECT_EQ(rig.changes, (std::vector<float>{0.6f, 0.5f, 0.125f, 0.25f}));
}

} // namespace
} // namespace strike::test
