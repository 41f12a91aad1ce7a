// TouchJoystick: axes from the finger that pressed it (clamped to the radius, back to 0 on
// release, later fingers ignored), and keyboard / gamepad driving the same axes on desktop.

#include "platform/touch/TouchJoystick.h"
#include "tests/platform/ui/UiFixture.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace strike::test {
namespace {

// A 200x200 stick whose centre is at (200, 200) on the 1280x720 screen; radius 100.
struct StickRig : UiRig {
    GameObject& stickObject = box("Move", {100, 100}, {200, 200});
    GameObject& handleObject = engine.scene().createObject("Knob", &stickObject.transform());
    TouchJoystick& stick = stickObject.addComponent<TouchJoystick>();
    RectTransform& handle = handleObject.addComponent<RectTransform>();

    StickRig() {
        handle.setSizeDelta({80, 80}); // anchored at the stick's centre
        handleObject.addComponent<Image>();
        stick.setHandle(&handle);
    }
};

TEST(TouchJoystick, AxesFollowTheFingerAreClampedToLengthOneAndReturnToZero) {
    StickRig rig;
    rig.script.press(0, {250, 200});
    rig.tick();
    EXPECT_TRUE(rig.stick.held());
    EXPECT_FLOAT_EQ(rig.stick.horizontal(), 0.5f);
    EXPECT_FLOAT_EQ(rig.stick.vertical(), 0.f);
    EXPECT_EQ(rig.handle.anchoredPosition(), glm::vec2(50, 0));

    struct Case {
        glm::vec2 finger;
        glm::vec2 axes;
    };
    const Case cases[] = {
        {{200, 140}, {0, -0.6f}},
        {{500, 200}, {1, 0}},                     // far past the rim, off the stick: still tracked
        {{400, 400}, {0.70710678f, 0.70710678f}}, // diagonal past the rim: length 1
        {{170, 240}, {-0.3f, 0.4f}},
    };
    for (const Case& c : cases) {
        rig.script.moveTo(0, c.finger);
        rig.tick();
        EXPECT_NEAR(rig.stick.horizontal(), c.axes.x, 1e-5f) << c.finger.x << "," << c.finger.y;
        EXPECT_NEAR(rig.stick.vertical(), c.axes.y, 1e-5f) << c.finger.x << "," << c.finger.y;
        EXPECT_LE(glm::length(rig.stick.axes()), 1.f + 1e-6f);
        EXPECT_LE(glm::length(rig.handle.anchoredPosition()), rig.stick.radius() + 1e-4f);
    }

    rig.script.release(0);
    rig.tick();
    EXPECT_FALSE(rig.stick.held());
    EXPECT_EQ(rig.stick.axes(), glm::vec2(0));
    EXPECT_EQ(rig.handle.anchoredPosition(), glm::vec2(0));
}

TEST(TouchJoystick, TheFirstFingerKeepsTheStickUntilItLifts) {
    StickRig rig;
    rig.script.press(3, {200, 280});
    rig.tick();
    rig.script.press(5, {120, 200}); // a second finger on the stick
    rig.tick();
    EXPECT_EQ(rig.stick.fingerId(), 3);
    EXPECT_FLOAT_EQ(rig.stick.vertical(), 0.8f);
    rig.script.moveTo(5, {150, 150});
    rig.script.release(5);
    rig.tick(2);
    EXPECT_EQ(rig.stick.fingerId(), 3);
    EXPECT_FLOAT_EQ(rig.stick.vertical(), 0.8f);

    rig.script.release(3);
    rig.tick();
    rig.script.press(5, {120, 200}); // now the other finger may take it
    rig.tick();
    EXPECT_EQ(rig.stick.fingerId(), 5);
    EXPECT_FLOAT_EQ(rig.stick.horizontal(), -0.8f);
}

TEST(TouchJoystick, KeyboardAndGamepadDriveTheAxesWhileNoFingerHoldsIt) {
    StickRig rig;
    rig.script.keyDown(Key::W);
    rig.script.keyDown(Key::D);
    rig.tick();
    EXPECT_NEAR(rig.stick.horizontal(), 0.70710678f, 1e-5f);
    EXPECT_NEAR(rig.stick.vertical(), 0.70710678f, 1e-5f);
    EXPECT_NEAR(rig.handle.anchoredPosition().x, 70.710678f, 1e-3f); // shown on the handle

    // A finger takes over from the keys, and the keys are back once it lifts.
    rig.script.press(0, {200, 150});
    rig.tick();
    EXPECT_FLOAT_EQ(rig.stick.vertical(), -0.5f);
    EXPECT_FLOAT_EQ(rig.stick.horizontal(), 0.f);
    rig.script.release(0);
    rig.script.keyUp(Key::W);
    rig.tick();
    EXPECT_EQ(rig.stick.axes(), glm::vec2(1, 0));

    rig.script.keyUp(Key::D);
    rig.script.setAxis(GamepadAxis::LeftX, -1.f);
    rig.tick();
    EXPECT_EQ(rig.stick.axes(), glm::vec2(-1, 0));

    rig.stick.setKeyboardAndGamepad(false);
    EXPECT_EQ(rig.stick.axes(), glm::vec2(0));
}

} // namespace
} // namespace strike::test
