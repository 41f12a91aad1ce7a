// Animator: transitions from parameters and triggers, trigger consumption, normalised time over
// fixed-step frames, exit times, and the logged-once handling of names that do not exist.

#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "tests/support/FixedStep.h"
#include "tests/support/QuietLog.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>

namespace strike::test {
namespace {

// The engine is stepped by hand with this delta, so the time that passes in a test depends on the
// number of frames alone.
constexpr float kDt = kFixedStep;

// A soldier: idles, runs, shoots, reloads and dies.
const char* kSoldier = R"({
  "name": "Soldier",
  "parameters": [
    {"name": "State", "type": "int", "default": 0},
    {"name": "Speed", "type": "float", "default": 0},
    {"name": "Grounded", "type": "bool", "default": true},
    {"name": "Fire", "type": "trigger"},
    {"name": "Die", "type": "trigger"}
  ],
  "states": [
    {"name": "Idle", "length": 1.0, "loop": true},
    {"name": "Run", "length": 0.5, "loop": true, "speed": 2.0},
    {"name": "Shoot", "length": 0.25},
    {"name": "Reload", "length": 2.0},
    {"name": "Dead", "length": 1.0}
  ],
  "defaultState": "Idle",
  "transitions": [
    {"from": "Idle", "to": "Run", "conditions": [{"parameter": "State", "mode": "equals", "value": 1}]},
    {"from": "Run", "to": "Idle", "conditions": [{"parameter": "State", "mode": "notEquals", "value": 1}]},
    {"from": "Idle", "to": "Shoot", "conditions": [{"parameter": "Fire"}]},
    {"from": "Shoot", "to": "Idle", "hasExitTime": true, "exitTime": 1.0},
    {"from": "AnyState", "to": "Dead", "conditions": [{"parameter": "Die", "mode": "trigger"}]},
    {"from": "Idle", "to": "Reload", "conditions": [{"parameter": "State", "mode": "greater", "value": 5}]},
    {"from": "Idle", "to": "Reload", "conditions": [{"parameter": "Speed", "mode": "less", "value": -1}]},
    {"from": "Run", "to": "Shoot", "conditions": [{"parameter": "Fire"}, {"parameter": "Grounded", "mode": "true"}]},
    {"from": "Reload", "to": "Idle", "hasExitTime": true, "exitTime": 0.5,
     "conditions": [{"parameter": "State", "mode": "equals", "value": 0}]}
  ]
})";

// Parses the JSON afresh on each call, so every caller gets its own controller object. A parse
// that yields null fails the test with the loader's error text, but execution goes on because this
// is an EXPECT.
std::shared_ptr<const AnimatorController> soldier() {
    std::string error;
    auto controller = AnimatorController::fromJson(nlohmann::json::parse(kSoldier), error);
    EXPECT_NE(controller, nullptr) << error;
    return controller;
}

// Gives each test one engine with a single "Soldier" object whose animator already runs the
// controller above, starting in Idle.
class AnimatorFrames : public ::testing::Test {
protected:
    AnimatorFrames() : animator(engine.scene().createObject("Soldier").addComponent<Animator>(soldier())) {}
    void ticks(int n) { tickFrames(engine, n); }
    // Reads the default layer and copies the name out, so the result can be compared after later
    // frames have moved the animator on.
    std::string state() const { return animator.currentState().name; }

    QuietLog quiet;
    // Must stay declared before the animator reference: members are initialised in declaration
    // order, and the constructor creates the animator's object inside this engine's scene.
    Engine engine;
    Animator& animator;
};

// Each row starts from a known state, changes parameters and checks two frames in a row. The
// second frame catches a transition that bounces straight back, or one that had to wait for its
// turn.
TEST_F(AnimatorFrames, ParametersAndTriggersPickTheFirstMatchingTransition) {
    struct Case {
        const char* name;
        const char* from;
        std::function<void(Animator&)> set;
        const char* afterOneFrame;
        const char* afterTwoFrames;
    };
    const Case cases[] = {
        {"int equals", "Idle", [](Animator& a) { a.setInteger("State", 1); }, "Run", "Run"},
        {"int not equal", "Run", [](Animator& a) { a.setInteger("State", 3); }, "Idle", "Idle"},
        {"int greater", "Idle", [](Animator& a) { a.setInteger("State", 6); }, "Reload", "Reload"},
        {"int at the bound is not greater", "Idle", [](Animator& a) { a.setInteger("State", 5); }, "Idle",
         "Idle"},
        {"float less", "Idle", [](Animator& a) { a.setFloat("Speed", -2.f); }, "Reload", "Reload"},
        {"trigger", "Idle", [](Animator& a) { a.setTrigger("Fire"); }, "Shoot", "Shoot"},
        {"trigger alone is not enough when a bool is false", "Run",
         [](Animator& a) {
             // State 1 makes the Run to Idle condition (not equal to 1) false, so Run to Shoot is
             // the only transition in question. It needs both Fire and Grounded.
             a.setInteger("State", 1);
             a.setBool("Grounded", false);
             a.setTrigger("Fire");
         },
         "Run", "Run"},
        // Run is declared before Shoot: Run wins, Fire stays set and takes Run → Shoot next frame.
        {"declaration order, unused trigger kept", "Idle",
         [](Animator& a) {
             // On the first frame Idle to Run matches ahead of Idle to Shoot. On the second, Run
             // to Idle fails because State is still 1, and Run to Shoot passes because Fire is
             // still set and Grounded defaults to true.
             a.setInteger("State", 1);
             a.setTrigger("Fire");
         },
         "Run", "Shoot"},
        {"any state", "Run", [](Animator& a) { a.setTrigger("Die"); }, "Dead", "Dead"},
        {"nothing set", "Idle", [](Animator&) {}, "Idle", "Idle"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        animator.setController(soldier()); // default parameters again
        // Has to follow setController, which puts the animator back to its defaults; the starting
        // state is chosen on top of that.
        animator.play(c.from);
        // State defaults to 0, which satisfies Run to Idle at once. Without this line the rows
        // that start in Run would leave it for the wrong reason. The row's own change comes
        // afterwards and may overwrite the value, as the row that sets 3 does.
        if (std::string(c.from) == "Run") animator.setInteger("State", 1);
        c.set(animator);
        ticks(1);
        EXPECT_EQ(state(), c.afterOneFrame);
        // Shoot and Reload also hold through this frame, since their exit times lie many frames
        // ahead: 0.25 s is 15 frames and half of 2 s is 60.
        ticks(1);
        EXPECT_EQ(state(), c.afterTwoFrames);
    }
}

// Follows a trigger through its three ends: used by a transition, withdrawn before a frame sees
// it, and set again while the any-state target is already playing.
TEST_F(AnimatorFrames, TriggerIsConsumedByTheTransitionThatUsesIt) {
    animator.setTrigger("Fire");
    ticks(1);
    EXPECT_EQ(state(), "Shoot");
    ticks(15); // Shoot lasts 0.25 s, then back to Idle on its exit time
    EXPECT_EQ(state(), "Idle");
    ticks(5);
    EXPECT_EQ(state(), "Idle"); // Fire was used up: no second shot

    animator.setTrigger("Fire");
    // Set and reset fall between two frames, so the next evaluation finds no trigger and Idle
    // holds.
    animator.resetTrigger("Fire");
    ticks(1);
    EXPECT_EQ(state(), "Idle");

    // An any-state transition does not restart its own target while its trigger is set again.
    animator.setTrigger("Die");
    // The first of these frames enters Dead at time 0 and the other 29 advance it to 29/60 of its
    // 1 s length.
    ticks(30);
    animator.setTrigger("Die");
    ticks(1);
    EXPECT_EQ(state(), "Dead");
    // The frame after the second Die brings the time from 29/60 to 30/60. A restart would have put
    // it back to 0, so the time shows what the state name alone cannot.
    EXPECT_NEAR(animator.currentState().normalizedTime, 30.f / 60.f, 1e-5f); // not restarted
}

// A state whose transitions have all failed for a while still leaves the frame after any
// parameter they read changes, and only then; the same value set again changes nothing.
TEST_F(AnimatorFrames, AStateWaitedInLongLeavesAsSoonAsAParameterChanges) {
    struct Case {
        const char* name;
        const char* from;
        // `before` runs ahead of the long wait and sets up what the state waits with; `set` is the
        // single change made after it.
        std::function<void(Animator&)> before, set;
        const char* after;
    };
    const auto nothing = [](Animator&) {};
    // Supplies the missing half of Run to Shoot: Fire has been waiting, and turning Grounded true
    // completes the pair.
    const auto grounded = [](Animator& a) { a.setBool("Grounded", true); };
    const Case cases[] = {
        {"int", "Idle", nothing, [](Animator& a) { a.setInteger("State", 1); }, "Run"},
        {"int set to what it was", "Idle", nothing, [](Animator& a) { a.setInteger("State", 0); }, "Idle"},
        {"float", "Idle", nothing, [](Animator& a) { a.setFloat("Speed", -2.f); }, "Reload"},
        {"trigger", "Idle", nothing, [](Animator& a) { a.setTrigger("Fire"); }, "Shoot"},
        {"bool while a trigger waits", "Run",
         [](Animator& a) {
             // With Grounded false the transition fails on every frame of the wait, yet Fire must
             // survive all of them, because a trigger is used up only by a transition that is
             // taken.
             a.setBool("Grounded", false);
             a.setTrigger("Fire");
         },
         grounded, "Shoot"},
        {"bool set to what it was", "Run",
         [](Animator& a) {
             // Same waiting trigger as in the row above, but the later change writes false over
             // false, so Run must hold.
             a.setBool("Grounded", false);
             a.setTrigger("Fire");
         },
         [](Animator& a) { a.setBool("Grounded", false); }, "Run"},
        {"trigger reset", "Run", [](Animator& a) { a.setBool("Grounded", false); },
         [](Animator& a) { a.resetTrigger("Die"); }, "Run"},
        {"any state", "Run", nothing, [](Animator& a) { a.setTrigger("Die"); }, "Dead"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        animator.setController(soldier());
        animator.play(c.from);
        // Keeps Run to Idle from firing during the wait, as State would otherwise be 0.
        if (std::string(c.from) == "Run") animator.setInteger("State", 1);
        c.before(animator);
        ticks(40);
        // Proves that the wait itself moved nothing; otherwise the check after the change would
        // say nothing about that change.
        ASSERT_EQ(state(), c.from);
        c.set(animator);
        // One frame is all the animator gets: a change has to take effect on the very next
        // evaluation, however long the state has been waiting.
        ticks(1);
        EXPECT_EQ(state(), c.after);
    }
}

// Expected value is frames / 60 × time scale × animator speed × state speed / state length. For
// Run that is 15 / 60 × 2 / 0.5 = 1, and for Reload 30 / 60 / 2 = 0.25.
TEST_F(AnimatorFrames, NormalisedTimeFollowsScaledTimeAndSpeeds) {
    struct Case {
        const char* state;
        float timeScale;
        float animatorSpeed;
        int ticks;
        float normalized;
    };
    const Case cases[] = {
        {"Idle", 1.f, 1.f, 90, 1.5f},   // looping: grows past 1
        {"Run", 1.f, 1.f, 15, 1.f},     // state speed 2 on a 0.5 s state
        {"Idle", 0.5f, 1.f, 60, 0.5f},  // half time scale
        {"Idle", 1.f, 0.5f, 60, 0.5f},  // half animator speed
        {"Idle", 0.f, 1.f, 60, 0.f},    // time scale 0 freezes it
        {"Reload", 1.f, 1.f, 30, 0.25f} // non-looping
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        // Engine and animator are shared by all rows, so each row sets both speeds again and
        // inherits nothing from the one before.
        engine.clock().setTimeScale(c.timeScale);
        animator.setSpeed(c.animatorSpeed);
        // Holds the state under test in place: Run stays only while State is 1, and Idle would
        // leave for Run at that value. Reload may leave at State 0, but only from 0.5 on, and its
        // row stops at 0.25.
        animator.setInteger("State", std::string(c.state) == "Run" ? 1 : 0);
        // Restarts the time even when the state is already playing. Three Idle rows follow one
        // another, and each expects its time counted from 0.
        animator.play(c.state);
        ticks(c.ticks);
        AnimatorStateInfo info = animator.currentState();
        EXPECT_EQ(info.name, c.state);
        EXPECT_NEAR(info.normalizedTime, c.normalized, 1e-5f);
    }
}

TEST_F(AnimatorFrames, ExitTimeHoldsTheStateUntilReached) {
    animator.setTrigger("Fire");
    ticks(1); // entered Shoot at normalised time 0
    ticks(14);
    EXPECT_EQ(state(), "Shoot");
    // Fourteen frames of 1/60 s on a 0.25 s state give 14/15, one frame short of the exit time of
    // 1.0.
    EXPECT_NEAR(animator.currentState().normalizedTime, 14.f / 15.f, 1e-5f);
    // The fifteenth frame brings the time to 1.0, and the transition is taken in that same frame.
    ticks(1);
    EXPECT_EQ(state(), "Idle");

    // With a condition too: Reload leaves at half its 2 s only while State is 0.
    animator.setInteger("State", 7);
    ticks(1);
    EXPECT_EQ(state(), "Reload");
    // 90 frames are 1.5 s, or 0.75 of Reload's 2 s, well past the exit time of 0.5.
    ticks(90);
    EXPECT_EQ(state(), "Reload"); // past the exit time, condition false
    animator.setInteger("State", 0);
    // The exit time counts as met at any later point, not just on the frame that crosses it, so
    // the condition coming true is enough to leave.
    ticks(1);
    EXPECT_EQ(state(), "Idle");
}

TEST_F(AnimatorFrames, UnknownNamesAreLoggedOnceAndIgnored) {
    animator.setInteger("Nope", 3);
    animator.setInteger("Nope", 4);
    // Nothing was stored under the unknown name, so the getter returns 0 and not the 3 or 4 passed
    // above.
    EXPECT_EQ(animator.getInteger("Nope"), 0);
    animator.setTrigger("Fire!");
    // Fire exists but is a trigger. Writing an int to it must not fire it, which the Idle check
    // after the next frame confirms.
    animator.setInteger("Fire", 1);
    animator.setInteger("Fire", 2);
    animator.play("Fly");
    animator.play("Fly");
    // A layer that does not exist yields an info with an empty name.
    EXPECT_EQ(animator.currentState(1).name, "");
    ticks(1);
    EXPECT_EQ(state(), "Idle");
    // Two calls, one line. The getter reports the same name separately, so setting an unknown
    // parameter does not silence reading it.
    EXPECT_EQ(Log::count("Animator::setInteger: unknown parameter 'Nope' (animator on 'Soldier')"), 1u);
    EXPECT_EQ(Log::count("Animator::getInteger: unknown parameter 'Nope'"), 1u);
    EXPECT_EQ(Log::count("Animator::setTrigger: unknown parameter 'Fire!'"), 1u);
    EXPECT_EQ(Log::count("Animator::setInteger: parameter 'Fire' is a trigger, not an int"), 1u);
    EXPECT_EQ(Log::count("Animator::play: unknown state 'Fly'"), 1u);
    EXPECT_EQ(Log::count("Animator::currentState: layer 1 does not exist"), 1u);
}

TEST_F(AnimatorFrames, CopiesShareTheControllerAndStartAfresh) {
    // Moves the original away from its default state and value, so anything the copy wrongly
    // inherited would show up below.
    animator.setInteger("State", 1);
    ticks(10);
    ASSERT_EQ(state(), "Run");
    GameObject& copy = engine.scene().instantiate(animator.gameObject());
    auto* other = copy.getComponent<Animator>();
    ASSERT_NE(other, nullptr);
    // Compares pointers: the controller is shared between the two animators, while state and
    // parameters belong to each one.
    EXPECT_EQ(other->controller(), animator.controller());
    EXPECT_EQ(other->currentState().name, "Idle");
    EXPECT_EQ(other->getInteger("State"), 0);
    EXPECT_TRUE(other->getBool("Grounded"));
}

// Builds its own engine without the fixture, because the animator has to receive the faulty
// controller as its first one.
TEST(AnimatorSetup, ControllerWithIndicesOutOfRangeIsRefused) {
    QuietLog quiet;
    auto bad = std::make_shared<AnimatorController>();
    bad->name = "Broken";
    bad->states.push_back({"Idle", 1.f, true, 1.f});
    AnimatorTransition t;
    t.from = 0;
    // One state exists, so 0 is the only valid index and 3 points past the end.
    t.to = 3;
    t.hasExitTime = true;
    bad->transitions.push_back(t);
    Engine engine;
    Animator& animator = engine.scene().createObject("A").addComponent<Animator>(bad);
    // The refusal happens when the component is added, before any frame runs, and leaves the
    // animator with no controller at all.
    EXPECT_EQ(animator.controller(), nullptr);
    EXPECT_TRUE(Log::contains("Animator::setController: controller 'Broken' refused: transition 0"));
    engine.tick(kDt); // an animator without a controller is inert
    EXPECT_EQ(animator.currentState().name, "");
}

} // namespace
} // namespace strike::test
