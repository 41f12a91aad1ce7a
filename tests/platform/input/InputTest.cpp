// Input: touch phases and timing, key edges, named axes and the gamepad dead zone, all through
// ScriptedInputSource so each test is a fixed-step run.

#include "platform/input/Input.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/ScriptedInputSource.h"
#include "tests/support/FixedStep.h"
#include "tests/support/QuietLog.h"

#include <gtest/gtest.h>

namespace strike {
namespace {

constexpr float kDt = test::kFixedStep;

// One engine whose input service is fed by a script alone. Events queued on the script show up at
// the next tick, so a test queues, ticks, then reads. Each reference is initialised from the
// member above it, so the declarations cannot be reordered.
struct InputRig {
    test::QuietLog quiet;
    Engine engine;
    Input& input = engine.addService<Input>();
    ScriptedInputSource& script = input.addSource<ScriptedInputSource>();
    // Uses the helper's own step; the deltaTime checks hold only while that step equals kDt.
    void tick(int frames = 1) { test::tickFrames(engine, frames); }
};

TEST(Input, TouchGoesThroughBeganMovedStationaryEndedAndIsThenGone) {
    InputRig rig;
    rig.script.press(3, {100, 200});
    rig.tick();
    ASSERT_EQ(rig.input.touchCount(), 1);
    // The finger's id is 3 but it sits at index 0: touch() takes a place in this frame's list,
    // findTouch() takes an id.
    EXPECT_EQ(rig.input.touch(0).fingerId, 3);
    EXPECT_EQ(rig.input.touch(0).phase, TouchPhase::Began);
    EXPECT_EQ(rig.input.touch(0).position, glm::vec2(100, 200));
    EXPECT_EQ(rig.input.touch(0).deltaPosition, glm::vec2(0));

    rig.script.moveTo(3, {110, 190});
    rig.tick();
    EXPECT_EQ(rig.input.touch(0).phase, TouchPhase::Moved);
    // Movement since the previous frame: (110 - 100, 190 - 200). The start position below stays
    // where the finger first came down.
    EXPECT_EQ(rig.input.touch(0).deltaPosition, glm::vec2(10, -10));
    EXPECT_FLOAT_EQ(rig.input.touch(0).deltaTime, kDt);
    EXPECT_EQ(rig.input.touch(0).startPosition, glm::vec2(100, 200));

    rig.script.release(3);
    rig.tick();
    // A released touch stays listed for one more frame, at its last position, so code that reads
    // phases once per frame still sees the end.
    ASSERT_EQ(rig.input.touchCount(), 1);
    EXPECT_EQ(rig.input.touch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(rig.input.touch(0).position, glm::vec2(110, 190));

    rig.tick();
    EXPECT_EQ(rig.input.touchCount(), 0);
    EXPECT_EQ(rig.input.findTouch(3), nullptr);
}

TEST(Input, RestingFingerIsStationaryAndItsDeltaTimeGrows) {
    InputRig rig;
    rig.script.press(0, {50, 50});
    rig.tick();
    rig.script.moveTo(0, {60, 50});
    rig.tick();
    for (int frame = 1; frame <= 5; ++frame) {
        rig.tick();
        const Touch& t = rig.input.touch(0);
        EXPECT_EQ(t.phase, TouchPhase::Stationary);
        EXPECT_EQ(t.deltaPosition, glm::vec2(0));
        // The last change was the frame of the move, so the first resting frame reads one step and
        // the fifth reads five.
        EXPECT_NEAR(t.deltaTime, frame * kDt, 1e-5f);
    }
    // Moving again measures from the last change, then restarts the count.
    rig.script.moveTo(0, {61, 50});
    rig.tick();
    EXPECT_EQ(rig.input.touch(0).phase, TouchPhase::Moved);
    // Five resting frames plus this one make six steps since the previous move.
    EXPECT_NEAR(rig.input.touch(0).deltaTime, 6 * kDt, 1e-5f);
    rig.tick();
    EXPECT_NEAR(rig.input.touch(0).deltaTime, kDt, 1e-5f);
}

TEST(Input, TapWithinOneFrameIsSpreadOverTwoFramesAndCancelIsReported) {
    InputRig rig;
    // Press and release both arrive before the first tick. The press is reported in this frame and
    // the release is held over to the next, so the touch is seen to begin before it ends.
    rig.script.tap(1, {10, 10});
    rig.script.press(2, {500, 10});
    rig.tick();
    ASSERT_EQ(rig.input.touchCount(), 2);
    // Looked up by id, so the checks do not depend on the order of the list.
    ASSERT_NE(rig.input.findTouch(1), nullptr);
    EXPECT_EQ(rig.input.findTouch(1)->phase, TouchPhase::Began);
    rig.script.cancel(2);
    rig.tick();
    ASSERT_NE(rig.input.findTouch(1), nullptr);
    ASSERT_NE(rig.input.findTouch(2), nullptr);
    EXPECT_EQ(rig.input.findTouch(1)->phase, TouchPhase::Ended);
    EXPECT_EQ(rig.input.findTouch(2)->phase, TouchPhase::Canceled);
    // Ended and canceled touches alike are listed for a single frame.
    rig.tick();
    EXPECT_EQ(rig.input.touchCount(), 0);
}

TEST(Input, QuickSecondTapAtTheSamePlaceCountsTwo) {
    InputRig rig;
    rig.script.tap(0, {300, 300});
    // Two frames, because a tap needs one to begin and one to end before the finger can come down
    // again.
    rig.tick(2);
    // Five units across and two up from the first tap still counts as the same place.
    rig.script.press(0, {305, 302});
    rig.tick();
    EXPECT_EQ(rig.input.touch(0).tapCount, 2);
    rig.script.release(0);
    rig.tick(60); // a second later the count starts again
    rig.script.press(0, {305, 302});
    rig.tick();
    EXPECT_EQ(rig.input.touch(0).tapCount, 1);
}

TEST(Input, KeyEdgesLastOneFrameAndAPressShorterThanAFrameIsStillSeen) {
    InputRig rig;
    rig.script.keyDown(Key::Space);
    rig.tick();
    EXPECT_TRUE(rig.input.getKey(Key::Space));
    EXPECT_TRUE(rig.input.getKeyDown(Key::Space));
    rig.tick();
    EXPECT_TRUE(rig.input.getKey(Key::Space));
    EXPECT_FALSE(rig.input.getKeyDown(Key::Space));
    rig.script.keyUp(Key::Space);
    rig.tick();
    EXPECT_FALSE(rig.input.getKey(Key::Space));
    EXPECT_TRUE(rig.input.getKeyUp(Key::Space));
    rig.tick();
    EXPECT_FALSE(rig.input.getKeyUp(Key::Space));

    // Both edges arrive before one tick. The down edge is reported first and the up edge waits a
    // frame; reported together, a caller would see a key go down and up at once.
    rig.script.keyDown(Key::R);
    rig.script.keyUp(Key::R);
    rig.tick();
    EXPECT_TRUE(rig.input.getKeyDown(Key::R));
    EXPECT_FALSE(rig.input.getKeyUp(Key::R));
    rig.tick();
    EXPECT_TRUE(rig.input.getKeyUp(Key::R));
    EXPECT_FALSE(rig.input.getKey(Key::R));
}

TEST(Input, HorizontalAndVerticalComeFromWasdAndArrows) {
    struct Case {
        std::vector<Key> held;
        float horizontal, vertical;
    };
    // Each axis is a direction, not a count of keys: W and Up together are still one push upward,
    // so adding S gives 0, where a plain sum would give 1.
    const Case cases[] = {
        {{}, 0, 0},
        {{Key::D}, 1, 0},
        {{Key::Left}, -1, 0},
        {{Key::W, Key::A}, -1, 1},
        {{Key::Down, Key::Right}, 1, -1},
        {{Key::A, Key::D}, 0, 0},
        {{Key::W, Key::Up, Key::S}, 0, 0},
    };
    for (const Case& c : cases) {
        // A fresh rig for each case, so keys held in one do not carry over into the next.
        InputRig rig;
        for (Key k : c.held)
            rig.script.keyDown(k);
        rig.tick();
        EXPECT_EQ(rig.input.getAxis("Horizontal"), c.horizontal) << "case with " << c.held.size() << " keys";
        EXPECT_EQ(rig.input.getAxis("Vertical"), c.vertical) << "case with " << c.held.size() << " keys";
    }
}

TEST(Input, MouseAxesAndScrollHoldOnlyThisFramesMovement) {
    InputRig rig;
    rig.script.moveMouse({100, 100});
    // This frame sets the starting point, so the next one measures from (100, 100).
    rig.tick();
    rig.script.moveMouse({130, 90});
    rig.script.moveMouse({140, 95});
    rig.script.scroll(1.f);
    rig.script.scroll(2.f);
    rig.tick();
    // Moves within a frame are taken together: 140 - 100 = 40 across and 95 - 100 = -5 up,
    // whatever lay between. The two scrolls add up to 1 + 2 = 3.
    EXPECT_EQ(rig.input.getAxis("Mouse X"), 40.f);
    EXPECT_EQ(rig.input.getAxis("Mouse Y"), -5.f);
    EXPECT_EQ(rig.input.getAxis("Mouse Scroll Wheel"), 3.f);
    EXPECT_EQ(rig.input.mousePosition(), glm::vec2(140, 95));
    // A frame without events takes the movement back to zero but leaves the pointer where it was.
    rig.tick();
    EXPECT_EQ(rig.input.getAxis("Mouse X"), 0.f);
    EXPECT_EQ(rig.input.getAxis("Mouse Scroll Wheel"), 0.f);
    EXPECT_EQ(rig.input.mousePosition(), glm::vec2(140, 95));
}

TEST(Input, UnknownAxisReadsZeroAndLogsOnce) {
    InputRig rig;
    // The log is shared through static calls, so it is emptied for the count below to cover just
    // these two reads.
    Log::clear();
    EXPECT_EQ(rig.input.getAxis("Jump"), 0.f);
    EXPECT_EQ(rig.input.getAxis("Jump"), 0.f);
    EXPECT_EQ(Log::count("Input::getAxis: unknown axis 'Jump'"), 1u);
}

TEST(Input, GamepadSticksHaveARadialDeadZoneAndUnitLength) {
    struct Case {
        glm::vec2 raw;
        glm::vec2 expected;
    };
    // The dead zone goes by the stick's length, not by each axis. A length r beyond it becomes (r
    // - dz) / (1 - dz), which starts from 0 at the edge and reaches 1 at full tilt, so there is no
    // jump on leaving the zone. The corner (1, 1) has length 1.414 and is cut to 1, or 0.7071 on
    // each axis.
    const float dz = Input::kStickDeadZone;
    const Case cases[] = {
        {{0.1f, 0.1f}, {0, 0}},                     // inside the dead zone
        {{1, 0}, {1, 0}},                           // full tilt stays full
        {{0, -0.6f}, {0, -(0.6f - dz) / (1 - dz)}}, // rescaled from the dead zone's edge
        {{1, 1}, {0.70710678f, 0.70710678f}},       // a corner is clamped to length 1
    };
    for (const Case& c : cases) {
        InputRig rig;
        rig.script.setAxis(GamepadAxis::LeftX, c.raw.x);
        rig.script.setAxis(GamepadAxis::LeftY, c.raw.y);
        rig.tick();
        EXPECT_TRUE(rig.input.gamepadConnected());
        EXPECT_NEAR(rig.input.leftStick().x, c.expected.x, 1e-5f) << c.raw.x << "," << c.raw.y;
        EXPECT_NEAR(rig.input.leftStick().y, c.expected.y, 1e-5f) << c.raw.x << "," << c.raw.y;
        // The left stick's values must not leak into the right one.
        EXPECT_EQ(rig.input.rightStick(), glm::vec2(0));
    }
}

TEST(Input, UnpluggingTheLastGamepadReleasesItsButtonsAndSticks) {
    InputRig rig;
    rig.script.setButton(GamepadButton::A, true);
    rig.script.setAxis(GamepadAxis::RightX, 1.f);
    rig.tick();
    EXPECT_TRUE(rig.input.getButtonDown(GamepadButton::A));
    EXPECT_EQ(rig.input.rightStick().x, 1.f);
    // No button release or centred stick is scripted. The disconnect alone has to clear both, and
    // it still gives the up edge, so code waiting for a release is not left hanging.
    rig.script.disconnectGamepad();
    rig.tick();
    EXPECT_FALSE(rig.input.gamepadConnected());
    EXPECT_FALSE(rig.input.getButton(GamepadButton::A));
    EXPECT_TRUE(rig.input.getButtonUp(GamepadButton::A));
    EXPECT_EQ(rig.input.rightStick(), glm::vec2(0));
}

TEST(Input, TouchIndexOutOfRangeLogsAndReturnsAPlaceholder) {
    InputRig rig;
    Log::clear();
    // No finger is down, so any index is out of range. The call still returns a readable touch,
    // told apart by its finger id of -1.
    const Touch& t = rig.input.touch(2);
    EXPECT_EQ(t.fingerId, -1);
    EXPECT_TRUE(Log::contains("Input::touch: index 2 out of range"));
}

} // namespace
} // namespace strike
