/*
 * Checks on which frame routines and invocations run, and what ends them. Stepper's routines write
 * entries such as "w1@1" into a log, and the tests tick the engine by fixed frames and compare
 * that log, so both the order of steps and their frame are covered. The clock starts at frame 0,
 * and what a routine does before its first wait is stamped with the frame in which it was started.
 * Counter does the same for delayed calls with a plain count of firings.
 */
#include "EventRecorder.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/MathUtil.h"
#include "tests/support/FixedStep.h"
#include "tests/support/QuietLog.h"

#include <gtest/gtest.h>

namespace strike::test {
namespace {

// A behaviour whose routines write the frame numbers at which each of their steps ran.
class Stepper : public Behaviour {
public:
    std::vector<std::string> log;

    void note(const std::string& what) { log.push_back(what + "@" + std::to_string(time().frameCount())); }

    // Writes one entry before each wait and a last one after the loop, so a run of n steps that
    // ends leaves n + 1 entries.
    Routine waitLoop(float seconds, int steps) {
        for (int i = 0; i < steps; ++i) {
            note("w" + std::to_string(i));
            co_await wait(seconds);
        }
        note("wend");
    }
    Routine frames() {
        note("f0");
        co_await nextFrame();
        note("f1");
    }
    Routine child() {
        note("child-begin");
        co_await wait(0.05f);
        note("child-end");
    }
    Routine parent() {
        note("parent-begin");
        co_await child();
        note("parent-after-child");
    }
    Routine instantChild() {
        note("instant");
        co_return;
    }
    Routine parentOfInstant() {
        co_await instantChild();
        note("parent-same-step");
    }
    // The zero wait still gives up the rest of the frame; without it this loop would not hand
    // control back to the engine.
    Routine forever() {
        for (;;) {
            note("tick");
            co_await wait(0.f);
        }
    }
    // The stop comes while this routine is itself running, so the body carries on to its next
    // co_await and is then not resumed.
    Routine stopsItself() {
        note("before-stop");
        stopAllRoutines();
        co_await nextFrame();
        note("after-stop"); // never reached
    }
    // Waits a frame first so that the exception leaves from a step resumed by the engine's tick
    // and not from inside startRoutine.
    Routine throws() {
        co_await nextFrame();
        throw std::runtime_error("boom");
    }
};

class RoutineTest : public ::testing::Test {
protected:
    Engine engine;
    // Has to stay below the engine, since members are initialised in the order they are declared
    // and this one is created in the engine's scene.
    Stepper& stepper = engine.scene().createObject("S").addComponent<Stepper>();
    void frames(int n) { tickFrames(engine, n); }
};

TEST_F(RoutineTest, FirstStepRunsAtOnceAndWaitsNeverResumeInTheSameFrame) {
    stepper.startRoutine("w", stepper.waitLoop(0.f, 2));
    EXPECT_EQ(stepper.log, (std::vector<std::string>{"w0@0"}));
    frames(3);
    EXPECT_EQ(stepper.log, (std::vector<std::string>{"w0@0", "w1@1", "wend@2"}));
}

TEST_F(RoutineTest, WaitsFollowTheScaledClock) {
    struct Case {
        float timeScale;
        int frames;
        std::size_t stepsSeen;
    };
    // 0.1 s at 60 fps is 6 frames; at half speed 12; at time scale 0 never.
    const Case cases[] = {{1.f, 5, 1}, {1.f, 6, 2}, {0.5f, 11, 1}, {0.5f, 12, 2}, {0.f, 600, 1}};
    // The first entry is written at the start, so one step seen means the wait is still running.
    // At half speed 11 frames make about 0.092 s and 12 make 0.1 s.
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "scale " << c.timeScale << " frames " << c.frames);
        engine.clock().setTimeScale(c.timeScale);
        stepper.log.clear();
        stepper.startRoutine("w", stepper.waitLoop(0.1f, 5));
        frames(c.frames);
        EXPECT_EQ(stepper.log.size(), c.stepsSeen);
        // Ends this case's routine before the next one clears the shared log, or its late steps
        // would be counted there.
        stepper.stopAllRoutines();
        engine.tick(kFrame);
    }
}

TEST_F(RoutineTest, NextFrameAndChildRoutines) {
    stepper.startRoutine("f", stepper.frames());
    stepper.startRoutine("p", stepper.parent());
    frames(4);
    // The child's 0.05 s is three frames, and the parent goes on in the frame in which the child
    // ends, without losing another.
    EXPECT_EQ(stepper.log, (std::vector<std::string>{"f0@0", "parent-begin@0", "child-begin@0", "f1@1",
                                                     "child-end@3", "parent-after-child@3"}));
    stepper.log.clear();
    stepper.startRoutine(stepper.parentOfInstant());
    // A child that ends without waiting costs its parent no frame: both entries carry frame 4,
    // before any further tick.
    EXPECT_EQ(stepper.log, (std::vector<std::string>{"instant@4", "parent-same-step@4"}));
}

TEST_F(RoutineTest, AwaitingAStartedRoutineResumesAfterItEnds) {
    // Three zero waits put the steps in frames 0, 1 and 2 and the end in frame 3. The waiter
    // belongs to another object, so the handle alone links the two.
    RoutineHandle h = stepper.startRoutine("w", stepper.waitLoop(0.f, 3));
    struct Waiter : Behaviour {
        std::vector<std::uint64_t> resumedAt;
        Routine waitFor(RoutineHandle handle) {
            co_await handle;
            resumedAt.push_back(time().frameCount());
        }
    };
    auto& waiter = engine.scene().createObject("W").addComponent<Waiter>();
    waiter.startRoutine(waiter.waitFor(h));
    frames(6);
    // The awaited routine's last step runs in frame 3; the waiter goes on in that same frame.
    EXPECT_EQ(stepper.log.back(), "wend@3");
    EXPECT_EQ(waiter.resumedAt, (std::vector<std::uint64_t>{3}));
    EXPECT_FALSE(h.running());
}

TEST_F(RoutineTest, StoppingTable) {
    struct Case {
        const char* what;
        void (*stop)(Stepper&, GameObject&);
        bool keepsRunning;
    };
    // The lambdas capture nothing, which lets them convert to the plain function pointer in Case.
    // Deactivating the object ends its routines, whereas disabling the component leaves them
    // running.
    const Case cases[] = {
        {"by name", [](Stepper& s, GameObject&) { s.stopRoutines("loop"); }, false},
        {"by another name", [](Stepper& s, GameObject&) { s.stopRoutines("other"); }, true},
        {"all", [](Stepper& s, GameObject&) { s.stopAllRoutines(); }, false},
        {"deactivating the object", [](Stepper&, GameObject& o) { o.setActive(false); }, false},
        {"disabling the component", [](Stepper& s, GameObject&) { s.setEnabled(false); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject& o = engine.scene().createObject(c.what);
        Stepper& s = o.addComponent<Stepper>();
        s.startRoutine("loop", s.forever());
        frames(2);
        c.stop(s, o);
        // Taken after the stop, so growth beyond it can come just from steps run in the three
        // frames that follow.
        std::size_t before = s.log.size();
        frames(3);
        EXPECT_EQ(s.log.size() > before, c.keepsRunning);
        EXPECT_EQ(s.isRoutineRunning("loop"), c.keepsRunning);
    }
}

TEST_F(RoutineTest, StopFromInsideAndExceptionsEndOnlyThatRoutine) {
    QuietLog quiet;
    // The order matters: this one stops all routines in its first step, inside startRoutine, so
    // 't' has to be started afterwards to live long enough to throw.
    stepper.startRoutine("self", stepper.stopsItself());
    stepper.startRoutine("t", stepper.throws());
    frames(3);
    EXPECT_EQ(stepper.log, (std::vector<std::string>{"before-stop@0"}));
    EXPECT_TRUE(Log::contains("Routine 't' ended by an exception: boom"));
    EXPECT_EQ(stepper.runningRoutineCount(), 0u);
}

TEST_F(RoutineTest, RoutinesCannotStartOnAnInactiveObjectAndDieWithTheirOwner) {
    {
        QuietLog quiet;
        GameObject& o = engine.scene().createObject("Inactive");
        Stepper& s = o.addComponent<Stepper>();
        o.setActive(false);
        RoutineHandle h = s.startRoutine("loop", s.forever());
        EXPECT_FALSE(h.running());
        // Empty because neither making the routine nor the refused start runs its first step.
        EXPECT_TRUE(s.log.empty());
    }

    GameObject& live = engine.scene().createObject("Live");
    Stepper& t = live.addComponent<Stepper>();
    RoutineHandle lh = t.startRoutine("loop", t.forever());
    engine.scene().destroy(live);
    frames(2);
    EXPECT_FALSE(lh.running());
}

// Invocations: named operations and callbacks on the scaled clock.
class Counter : public Behaviour {
public:
    int fired = 0;
    void fire() { ++fired; }
    // Ties the text "Fire" to the method, since invoke is given the name and has to find the
    // operation by it.
    Counter() { defineOperation("Fire", &Counter::fire); }
};

TEST(Invocation, TimingUnderTimeScaleAndInactivity) {
    Engine engine;
    GameObject& o = engine.scene().createObject("C");
    Counter& c = o.addComponent<Counter>();
    c.invoke("Fire", 0.1f);
    // Five frames are about 0.083 s, short of the delay; the sixth reaches 0.1 s, and the object
    // is inactive by then.
    tickFrames(engine, 5);
    EXPECT_EQ(c.fired, 0);
    o.setActive(false); // invocations keep running on inactive objects
    engine.tick(kFrame);
    EXPECT_EQ(c.fired, 1);
    o.setActive(true);

    c.fired = 0;
    c.invokeRepeating("Fire", 0.f, 0.5f);
    engine.tick(kFrame); // a delay of 0 fires next frame, not now
    EXPECT_EQ(c.fired, 1);
    engine.clock().setTimeScale(0.f);
    tickFrames(engine, 120);
    EXPECT_EQ(c.fired, 1) << "time scale 0 halts invocations";
    engine.clock().setTimeScale(1.f);
    // Sixty frames are one second, which holds two repeats of 0.5 s on top of the first firing.
    // The 120 frames at scale 0 add nothing to the wait.
    tickFrames(engine, 60);
    EXPECT_EQ(c.fired, 3);
    EXPECT_TRUE(c.isInvoking("Fire"));
    c.cancelInvoke("Fire");
    tickFrames(engine, 60);
    EXPECT_EQ(c.fired, 3);
    EXPECT_FALSE(c.isInvoking("Fire"));
}

TEST(Invocation, UnknownOperationIsLoggedAndCallbacksWork) {
    QuietLog quiet;
    Engine engine;
    Counter& c = engine.scene().createObject("C").addComponent<Counter>();
    int calls = 0;
    c.invoke("Missing", 0.f);
    // This name is not a defined operation either, but the callback comes with the call, so no
    // lookup has to succeed.
    c.invoke("Lambda", 0.f, [&] { ++calls; });
    engine.tick(kFrame);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(Log::contains("has no operation 'Missing'"));
}

} // namespace
} // namespace strike::test
