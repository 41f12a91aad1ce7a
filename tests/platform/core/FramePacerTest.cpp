// The frame-rate cap's pacing on the engine's clock: a windowed loop ticks the engine with the
// time each frame took on a timer the test advances by hand, so the figures are exact.

#include "platform/core/FramePacer.h"
#include "platform/core/Engine.h"

#include <gtest/gtest.h>

namespace strike::test {
namespace {

// A timer that moves only when the loop works or the pacer sleeps.
struct FakeTimer {
    double now = 0.0;
    int sleeps = 0;
    FrameTimer timer() {
        return {[this] { return now; },
                [this](double seconds) {
                    ++sleeps;
                    now += seconds;
                }};
    }
};

// Runs the loop of a windowed run for `seconds` of the engine's unscaled clock: work, tick with
// the frame's measured time, present and wait; returns frames per second on that clock.
double framesPerSecond(int cap, double workSeconds, double seconds, FakeTimer& fake) {
    Engine engine;
    FramePacer pacer(fake.timer());
    pacer.setCap(cap);
    double last = fake.now;
    while (engine.clock().unscaledTime() < seconds) {
        fake.now += workSeconds;
        engine.tick(static_cast<float>(fake.now - last));
        last = fake.now;
        pacer.waitForSlot();
    }
    return engine.clock().frameCount() / engine.clock().unscaledTime();
}

TEST(FramePacer, TheEnginesClockRunsAtTheCapWhenFramesAreQuickerAndAtTheirOwnPaceWhenSlower) {
    struct Case {
        int cap;
        double work; // seconds a frame takes before it is shown
        double expected;
        bool waits;
    } const cases[] = {
        {30, 0.004, 30.0, true},       {60, 0.004, 60.0, true}, {120, 0.004, 120.0, true},
        {0, 0.004, 250.0, false},      {30, 0.05, 20.0, false}, // slower than the cap: no catch-up
        {60, 1.0 / 60.0, 60.0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.cap) + " fps cap, frames of " + std::to_string(c.work) + " s");
        FakeTimer fake;
        const double fps = framesPerSecond(c.cap, c.work, 8.0, fake);
        EXPECT_NEAR(fps, c.expected, c.expected * 0.01);
        EXPECT_EQ(fake.sleeps > 0, c.waits);
    }
}

// One slow frame (a level load) does not make the following frames rush to make up for it.
TEST(FramePacer, AFrameThatRanLateStartsTheScheduleAfresh) {
    FakeTimer fake;
    FramePacer pacer(fake.timer());
    pacer.setCap(30);
    pacer.waitForSlot(); // the first frame sets the schedule
    fake.now += 0.5;     // a long frame
    pacer.waitForSlot();
    double previous = fake.now;
    for (int i = 0; i < 5; ++i) {
        fake.now += 0.001;
        pacer.waitForSlot();
        EXPECT_NEAR(fake.now - previous, 1.0 / 30.0, 1e-9) << "frame " << i;
        previous = fake.now;
    }
}

} // namespace
} // namespace strike::test
