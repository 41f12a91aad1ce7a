// MobleInputController: the joystick into move X/Y and sprint, the walk and run buttons and the
// run decay, the free finger's look with its dead zone, frame-rate correction and sensitivity,
// and the next-grenade pulse.

#include "platform/kit/KitPlayer.h"
#include "platform/kit/KitWeapon.h"
#include "platform/kit/KitWeaponRack.h"
#include "tests/game/controls/TouchRig.h"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace strike::test {
namespace {

// Drives the controller through a simulated touch screen and reads the results from the KitInput
// it writes to. Most tests build a TouchRig, script finger presses and moves or call a button
// handler, step fixed frames, then compare the kit's move, look and flag values; the dead-zone
// test needs no rig and calls a static function. Input scripted between two ticks takes effect in
// the next tick, so a missing tick changes what a finger's movement amounts to. Tests that loop
// over cases on one rig carry state from case to case, while those needing a fresh profile or
// fresh fingers build a rig per case.
TEST(MobleInputController, JoystickGivesTwiceItsAxesAndSprintsOnlyPastNineTenths) {
    struct Case {
        glm::vec2 offset; // finger from the stick's centre, pixels (radius 100)
        glm::vec2 move;
        bool sprint;
    };
    // The 0.9 limit applies to the axis before doubling: 91 pixels of the 100 radius is 0.91,
    // which sprints and moves at 1.82, while 90 is exactly 0.9 and does not. The diagonal (-60,
    // 80) is a full-length push, yet its forward share is only 0.8, so the length of the push does
    // not count.
    const Case cases[] = {
        {{0, 100}, {0, 2}, true},                                        // full forward
        {{0, 90}, {0, 1.8f}, false},                                     // exactly 0.9: not past it
        {{0, 91}, {0, 1.82f}, true},       {{0, -95}, {0, -1.9f}, true}, // backward counts too
        {{0, -90}, {0, -1.8f}, false},     {{50, 0}, {1, 0}, false},
        {{-60, 80}, {-1.2f, 1.6f}, false}, // sideways share keeps forward under 0.9
    };
    TouchRig rig;
    rig.tick();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.offset.x << "," << c.offset.y);
        // The finger lands on the centre and gets a frame of its own before it moves, so the
        // offset is a drag from rest.
        rig.script.press(0, TouchRig::kStickCentre);
        rig.tick();
        rig.script.moveTo(0, TouchRig::kStickCentre + c.offset);
        rig.tick();
        EXPECT_NEAR(rig.kit->moveX, c.move.x, 1e-5f);
        EXPECT_NEAR(rig.kit->moveY, c.move.y, 1e-5f);
        EXPECT_EQ(rig.kit->sprintHold, c.sprint);
        // Letting go must bring the stick back to rest, both as a check and because the next case
        // reuses this rig.
        rig.script.release(0);
        rig.tick();
        EXPECT_EQ(rig.kit->moveY, 0.f);
        EXPECT_FALSE(rig.kit->sprintHold);
    }
}

// The buttons and the joystick both write moveY, so this pins who wins: a pushed joystick
// overrides a held button, and the button's value returns without a new press once the stick
// rests.
TEST(MobleInputController, WalkAndRunButtonsMoveWhileTheJoystickRestsAndTheJoystickTakesOver) {
    TouchRig rig;
    rig.tick();
    rig.controls->walkBtnPreseed();
    rig.tick(5);
    EXPECT_EQ(rig.kit->moveY, 1.f);
    EXPECT_FALSE(rig.kit->sprintHold);

    rig.script.press(0, TouchRig::kStickCentre);
    rig.script.moveTo(0, TouchRig::kStickCentre + glm::vec2(0, -50));
    rig.tick(2);
    EXPECT_NEAR(rig.kit->moveY, -1.f, 1e-5f); // the pushed joystick wins
    rig.script.release(0);
    rig.tick();
    EXPECT_EQ(rig.kit->moveY, 1.f); // resting again: the held walk button walks
    rig.controls->walkBtnUnPressed();
    rig.tick();
    EXPECT_EQ(rig.kit->moveY, 0.f);

    // Running gives the same moveY of 1 as walking; the sprint flag alone tells them apart.
    rig.controls->runBtnPressed();
    rig.tick(3);
    EXPECT_EQ(rig.kit->moveY, 1.f);
    EXPECT_TRUE(rig.kit->sprintHold);
}

TEST(MobleInputController, RunDecayEasesMoveYToZeroInAFifthOfASecond) {
    TouchRig rig;
    rig.tick();
    rig.controls->runBtnPressed();
    rig.tick();
    rig.controls->runBtnUnPressed(); // the first step runs at once
    EXPECT_FALSE(rig.kit->sprintHold);
    // One frame's share of the decay. It comes to 1/12, so moveY goes from 1 to about 0.917 inside
    // the release call itself, before any tick.
    const float step = MobleInputController::kRunDecayRate * TouchRig::kDt;
    EXPECT_NEAR(rig.kit->moveY, 1.f - step, 1e-5f);
    std::vector<float> seen;
    for (int i = 0; i < 13; ++i) {
        rig.tick();
        seen.push_back(rig.kit->moveY);
    }
    // The release call already took step one, so the first tick is step two: seen[0] is 1 - 2/12,
    // about 0.833, and seen[9] is 1 - 11/12, about 0.083.
    for (std::size_t i = 0; i < 10; ++i)
        EXPECT_NEAR(seen[i], 1.f - step * float(i + 2), 1e-4f) << i;
    EXPECT_NEAR(seen[10], 0.f, 1e-6f); // 12 steps of 1/12: 0.2 s (to float rounding)
    // The twelfth step may leave a rounding remainder, but from the next one on the value must be
    // exactly 0: the decay neither goes below zero nor leaves the player creeping.
    EXPECT_EQ(seen[11], 0.f);
    EXPECT_EQ(seen[12], 0.f);

    // A push of the joystick during the decay ends it; the joystick's value stays.
    rig.controls->runBtnPressed();
    rig.tick();
    rig.controls->runBtnUnPressed();
    rig.script.press(0, TouchRig::kStickCentre);
    rig.script.moveTo(0, TouchRig::kStickCentre + glm::vec2(0, 40));
    rig.tick(2);
    // Release and the two ticks above cover at most three of the twelve steps, so these five
    // frames fall where a decay still running would pull moveY away from 0.8.
    for (int i = 0; i < 5; ++i) {
        rig.tick();
        EXPECT_NEAR(rig.kit->moveY, 0.8f, 1e-5f);
    }
}

// Where a finger went down decides whether it may look. Among fingers on open screen the later one
// wins, and one on a button or the joystick neither looks nor stops another from looking.
TEST(MobleInputController, LookFollowsTheLastFreeFingerAndIgnoresFingersOnWidgets) {
    struct Finger {
        int id;
        glm::vec2 at;
        glm::vec2 step; // moved by this every frame
    };
    struct Case {
        const char* name;
        std::vector<Finger> fingers;
        // The expected step before scaling: 30 pixels at the default sensitivity of 0.5 give 30 *
        // 0.08 * 0.5 = 1.2 in lookX.
        glm::vec2 look; // per-frame step of the finger that looks, or 0
    };
    const Case cases[] = {
        {"one free finger", {{0, TouchRig::kOpenScreen, {30, -20}}}, {30, -20}},
        {"a finger resting on a button, another dragging",
         {{0, TouchRig::kOnButton, {0, 0}}, {1, TouchRig::kOpenScreen, {-12, 5}}},
         {-12, 5}},
        {"a free finger, then a finger sliding on the button",
         {{0, TouchRig::kOpenScreen, {10, 10}}, {1, TouchRig::kOnButton, {3, 0}}},
         {10, 10}},
        {"two free fingers: the later one",
         {{0, TouchRig::kOpenScreen, {10, 0}}, {1, {400, 500}, {0, 25}}},
         {0, 25}},
        {"only a finger on the button", {{0, TouchRig::kOnButton, {4, 4}}}, {0, 0}},
        {"the joystick finger", {{0, TouchRig::kStickCentre, {6, 6}}}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TouchRig rig;
        const float s = MobleInputController::kDefaultSensitivity; // no stored value
        rig.tick();
        for (const Finger& f : c.fingers)
            rig.script.press(f.id, f.at);
        // The presses get a frame of their own so that the first movement is measured from the
        // starting point.
        rig.tick();
        for (int frame = 1; frame <= 3; ++frame) {
            // Positions are computed from the start, so frame n puts the finger n steps away and
            // the delta per frame stays one step. Moving every frame also means the frame-rate
            // correction changes nothing here.
            for (const Finger& f : c.fingers)
                rig.script.moveTo(f.id, f.at + f.step * float(frame));
            rig.tick();
            EXPECT_NEAR(rig.kit->lookX, c.look.x * 0.08f * s, 1e-4f);
            EXPECT_NEAR(rig.kit->lookY, c.look.y * 0.08f * s, 1e-4f);
        }
        for (const Finger& f : c.fingers)
            rig.script.release(f.id);
        rig.tick();
        EXPECT_EQ(rig.kit->lookX, 0.f);
        EXPECT_EQ(rig.kit->lookY, 0.f);
    }
}

TEST(MobleInputController, AFingerThatRestsKeepsTheLookAndItsNextMoveCountsPerFrame) {
    TouchRig rig;
    const float s = MobleInputController::kDefaultSensitivity;
    rig.tick();
    rig.script.press(0, TouchRig::kOpenScreen);
    rig.tick();
    rig.script.moveTo(0, TouchRig::kOpenScreen + glm::vec2(20, 0));
    rig.tick();
    EXPECT_NEAR(rig.kit->lookX, 20 * 0.08f * s, 1e-4f);
    rig.tick(2); // resting: stationary, the values stay
    EXPECT_NEAR(rig.kit->lookX, 20 * 0.08f * s, 1e-4f);
    // 12 pixels after three frames since the last move: 4 pixels per frame.
    rig.script.moveTo(0, TouchRig::kOpenScreen + glm::vec2(32, 0));
    // The 12 pixels are measured from x = 20, where the finger rested, not from where it was
    // pressed.
    rig.tick();
    EXPECT_NEAR(rig.kit->lookX, 4 * 0.08f * s, 1e-4f);
    EXPECT_EQ(rig.kit->lookY, 0.f);
    // A cancelled finger is gone: nothing keeps turning.
    rig.script.cancel(0);
    rig.tick();
    EXPECT_EQ(rig.kit->lookX, 0.f);
    // Switching the controller off clears the look as well.
    rig.script.press(1, TouchRig::kOpenScreen);
    rig.tick();
    rig.script.moveTo(1, TouchRig::kOpenScreen + glm::vec2(0, 9));
    rig.tick();
    EXPECT_GT(rig.kit->lookY, 0.f);
    // No tick follows before the check, so the look must be cleared by the disabling itself; a
    // disabled controller gets no later step in which to do it.
    rig.controls->setEnabled(false);
    EXPECT_EQ(rig.kit->lookY, 0.f);
}

// The delta is scaled by frame time over the touch's own delta time: 12 pixels gathered over two
// frames count as 6 per frame. A zero delta time would divide by zero, so the delta then passes
// unscaled.
TEST(MobleInputController, FixedTouchDeltaTurnsTheMovementSinceTheLastChangeIntoPerFrame) {
    TouchRig rig;
    rig.tick();
    struct Case {
        float touchDeltaTime;
        glm::vec2 expected;
    };
    const Case cases[] = {
        {TouchRig::kDt, {12, -6}},
        {2 * TouchRig::kDt, {6, -3}},
        {4 * TouchRig::kDt, {3, -1.5f}},
        {0.f, {12, -6}}, // not finite: the raw delta
    };
    for (const Case& c : cases) {
        Touch t;
        t.phase = TouchPhase::Moved;
        t.deltaPosition = {12, -6};
        t.deltaTime = c.touchDeltaTime;
        const glm::vec2 d = rig.controls->fixedTouchDelta(t);
        EXPECT_NEAR(d.x, c.expected.x, 1e-4f) << c.touchDeltaTime;
        EXPECT_NEAR(d.y, c.expected.y, 1e-4f) << c.touchDeltaTime;
    }
}

TEST(MobleInputController, LookHasADeadZoneOfATenthOfAPixelPerAxis) {
    struct Case {
        glm::vec2 d;
        glm::vec2 look; // at sensitivity 1
    };
    // A movement of exactly 0.1 is still dead, and each axis is judged alone: (0.11, 0.1) turns x
    // but not y. Past the limit the whole delta counts, so 0.11 gives 0.11 * 0.08 and not just the
    // 0.01 beyond the dead zone.
    const Case cases[] = {
        {{0.1f, -0.1f}, {0, 0}},
        {{0.05f, 0.f}, {0, 0}},
        {{0.11f, 0.1f}, {0.11f * 0.08f, 0}},
        {{-0.1f, -0.2f}, {0, -0.2f * 0.08f}},
        {{-25.f, 40.f}, {-2.f, 3.2f}},
    };
    for (const Case& c : cases) {
        const glm::vec2 look = MobleInputController::lookFromDelta(c.d, 1.f);
        EXPECT_FLOAT_EQ(look.x, c.look.x) << c.d.x << "," << c.d.y;
        EXPECT_FLOAT_EQ(look.y, c.look.y) << c.d.x << "," << c.d.y;
        EXPECT_FLOAT_EQ(MobleInputController::lookFromDelta(c.d, 0.5f).x, c.look.x * 0.5f);
    }
}

TEST(MobleInputController, SensitivityIsTheStoredValueClampedToAFifthAndOne) {
    struct Case {
        const char* name;
        std::function<void(PreferenceStore&)> profile;
        float sensitivity;
    };
    // A value of the wrong type counts as absent and gives the default, while a number out of
    // range is clamped: 0.05 becomes 0.2 and 2.5 becomes 1.
    const Case cases[] = {
        {"absent", nullptr, 0.5f},
        {"0.7", [](PreferenceStore& p) { p.setFloat("Sensitivity", 0.7f); }, 0.7f},
        {"below", [](PreferenceStore& p) { p.setFloat("Sensitivity", 0.05f); }, 0.2f},
        {"above", [](PreferenceStore& p) { p.setFloat("Sensitivity", 2.5f); }, 1.f},
        {"another type", [](PreferenceStore& p) { p.setString("Sensitivity", "high"); }, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TouchRig rig(c.profile);
        rig.tick();
        EXPECT_FLOAT_EQ(rig.controls->sensitivity, c.sensitivity);
        rig.script.press(0, TouchRig::kOpenScreen);
        rig.tick();
        rig.script.moveTo(0, TouchRig::kOpenScreen + glm::vec2(10, 0));
        rig.tick();
        EXPECT_NEAR(rig.kit->lookX, 10 * 0.08f * c.sensitivity, 1e-4f);
        // Read once, before the first frame: a later change waits for the next mission.
        rig.store->setFloat("Sensitivity", 0.9f);
        rig.tick();
        EXPECT_FLOAT_EQ(rig.controls->sensitivity, c.sensitivity);
    }
}

TEST(MobleInputController, NextGrenadePressIsAPulseOfATenthOfASecondThatStepsTheKitOnce) {
    TouchRig rig;
    // The player's weapon rack with a rifle and three grenades, reading the same kit input.
    rig.kit->gameObject().addComponent<KitPlayer>();
    GameObject& weapons = rig.engine.scene().createObject("Weapons");
    KitWeaponRack& rack = weapons.addComponent<KitWeaponRack>();
    // Weapon 1 is the rifle and 2 to 4 are grenades, which gives the rack the three entries that
    // the index below wraps around.
    for (int number = 1; number <= 4; ++number) {
        KitWeapon& w =
            rig.engine.scene().createObject("Weapon", &weapons.transform()).addComponent<KitWeapon>();
        w.weaponNumber = number;
        w.isGrenade = number > 1;
    }
    rig.tick();
    ASSERT_EQ(rack.grenades.size(), 3u);
    const int first = rack.currentGrenadeIndex;

    rig.controls->selectNextGrenade();
    EXPECT_TRUE(rig.kit->selectNextGrenadePress);
    rig.tick(3);
    rig.controls->selectNextGrenade(); // 0.05 s later, while the pulse is still on
    // Counts frames since the first press, three of which have passed. The cap of 30 ends the loop
    // if the pulse never clears, and the checks below then fail instead of the test hanging.
    int onFor = 3;
    while (rig.kit->selectNextGrenadePress && onFor < 30) {
        rig.tick();
        ++onFor;
    }
    // Cleared by the first press's own timer, 0.1 s (six frames) after it.
    EXPECT_GE(onFor, 6);
    // One spare frame is allowed because six float time steps may add up to slightly less than 0.1
    // s.
    EXPECT_LE(onFor, 7);
    rig.tick(10); // the second press's clearing changes nothing more
    EXPECT_FALSE(rig.kit->selectNextGrenadePress);
    EXPECT_EQ(rack.currentGrenadeIndex, (first + 1) % 3); // one pulse: one step

    // The earlier pulse has ended, so this press is a new one and moves the index a second step.
    rig.controls->selectNextGrenade();
    rig.tick(10);
    EXPECT_EQ(rack.currentGrenadeIndex, (first + 2) % 3);
}

TEST(MobleInputController, ButtonHandlersSetTheKitInputFlags) {
    struct Case {
        const char* name;
        void (MobleInputController::*handler)();
        std::function<bool(const KitInput&)> holds;
        bool expected;
    };
    // The order matters because all cases share one rig: the zoom handler toggles, so its second
    // call turns off what the first turned on, with the grenade calls between leaving zoom alone.
    // The grenade handlers set and clear their flag outright.
    const Case cases[] = {
        {"zoom once", &MobleInputController::zoomBtnOnClick, [](const KitInput& k) { return k.zoomHold; },
         true},
        {"grenade", &MobleInputController::selectGrenade, [](const KitInput& k) { return k.grenadeHold; },
         true},
        {"grenade off", &MobleInputController::deselectGrenade,
         [](const KitInput& k) { return k.grenadeHold; }, false},
        {"zoom twice", &MobleInputController::zoomBtnOnClick, [](const KitInput& k) { return k.zoomHold; },
         false},
    };
    TouchRig rig;
    rig.tick();
    for (const Case& c : cases) {
        (rig.controls->*c.handler)();
        rig.tick();
        EXPECT_EQ(c.holds(*rig.kit), c.expected) << c.name;
    }
}

} // namespace
} // namespace strike::test
