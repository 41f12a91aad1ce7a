// The engine's frame-rate control: present only where a window registered it, applying both
// choices to that window and reporting a refusal.

#include "platform/app/FrameRateControl.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

#include <gtest/gtest.h>

namespace strike::test {
namespace {

// A window whose driver may refuse vsync; a refused cap keeps the one it had.
struct RecordingWindow final : FrameRateControl::Target {
    int cap = 60;
    bool vsyncOn = true;
    bool vsyncAvailable = true;
    // Counts refused requests too, since it goes up before the cap is checked.
    int capsSet = 0;

    bool setFrameRateCap(int framesPerSecond) override {
        ++capsSet;
        // A cap that is not offered leaves the old one in force: asking for 45 returns false and
        // keeps 60.
        if (!FrameRateSettings::offered(framesPerSecond)) return false;
        cap = framesPerSecond;
        return true;
    }
    bool setVsync(bool on) override {
        // Success means the window ended up as asked. Asking for vsync where it is unavailable
        // leaves it off and returns false; turning it off succeeds either way.
        vsyncOn = on && vsyncAvailable;
        return vsyncOn == on;
    }
    int frameRateCap() const override { return cap; }
    bool vsync() const override { return vsyncOn; }
};

TEST(FrameRateControl, WithoutAWindowAChangeGoesNowhereAndWithOneItIsAppliedAndReported) {
    Log::setEcho(false);
    Engine engine;
    // No window has registered the control on this engine, so there is nothing to apply the
    // settings to.
    EXPECT_FALSE(FrameRateControl::applyTo(engine, {30, false})) << "headless: no control";

    struct Case {
        const char* name;
        FrameRateSettings asked;
        bool vsyncAvailable;
        bool accepted;
        FrameRateSettings runs; // what current() reports afterwards
        const char* logged;
    } const cases[] = {
        {"30 without vsync",
         {30, false},
         true,
         true,
         {30, false},
         "FrameRateControl: frame-rate cap 30, vsync off"},
        {"uncapped with vsync",
         {0, true},
         true,
         true,
         {0, true},
         "FrameRateControl: frame-rate cap 0, vsync on"},
        {"vsync the driver refuses",
         {120, true},
         false,
         false,
         {120, false},
         "FrameRateControl: frame-rate cap 120, vsync off"},
        {"a cap the window refuses",
         {45, true},
         true,
         false,
         {60, true},
         "FrameRateControl: frame-rate cap 60, vsync on"},
    };
    // Engine and window are new for each row, so a cap or vsync left by one row cannot satisfy the
    // next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine windowed;
        RecordingWindow window;
        window.vsyncAvailable = c.vsyncAvailable;
        FrameRateControl& control = windowed.addService<FrameRateControl>(window);
        Log::clear();
        // False if either choice was refused, though the other is still applied: {120, true}
        // without vsync runs as {120, false}.
        EXPECT_EQ(FrameRateControl::applyTo(windowed, c.asked), c.accepted);
        EXPECT_EQ(window.capsSet, 1);
        // Reports what the window really runs, not what was asked.
        EXPECT_EQ(control.current(), c.runs);
        EXPECT_EQ(Log::count(c.logged), 1u);
    }
    // Echo is a global setting, so it is put back for the tests that follow.
    Log::setEcho(true);
}

} // namespace
} // namespace strike::test
