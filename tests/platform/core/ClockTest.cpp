#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "tests/support/FixedStep.h"

#include <gtest/gtest.h>

namespace strike::test {
namespace {

constexpr float kTight = 1e-6f;

TEST(Clock, ScaledTimeFollowsTheScaleFromTheNextFrameWhileUnscaledTimeRunsOn) {
    struct Case {
        float scale;
        int frames;
    };
    // Whole, half, stopped and double speed in turn, each for a few frames of the fixed step.
    const Case cases[] = {{1.f, 6}, {0.5f, 12}, {0.f, 30}, {2.f, 3}};
    Engine engine;
    Clock& clock = engine.clock();
    double scaled = 0.0, unscaled = 0.0;
    std::uint64_t frames = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "time scale " << c.scale);
        clock.setTimeScale(c.scale);
        EXPECT_FLOAT_EQ(clock.timeScale(), c.scale);
        tickFrames(engine, c.frames);
        scaled += c.frames * kFixedStep * c.scale;
        unscaled += c.frames * kFixedStep;
        frames += static_cast<std::uint64_t>(c.frames);
        EXPECT_FLOAT_EQ(clock.deltaTime(), kFixedStep * c.scale);
        EXPECT_FLOAT_EQ(clock.unscaledDeltaTime(), kFixedStep);
        EXPECT_NEAR(clock.time(), scaled, kTight);
        EXPECT_NEAR(clock.unscaledTime(), unscaled, kTight);
        EXPECT_EQ(clock.frameCount(), frames);
    }
}

TEST(Clock, NegativeTimeScalesStopTimeInsteadOfRunningItBackwards) {
    Engine engine;
    Clock& clock = engine.clock();
    tickFrames(engine, 10);
    const float before = clock.time();
    for (float scale : {-1.f, -0.01f, -100.f}) {
        SCOPED_TRACE(scale);
        clock.setTimeScale(scale);
        EXPECT_EQ(clock.timeScale(), 0.f);
        tickFrames(engine, 5);
        EXPECT_EQ(clock.deltaTime(), 0.f);
        EXPECT_EQ(clock.time(), before);
        EXPECT_FLOAT_EQ(clock.unscaledDeltaTime(), kFixedStep);
    }
}

TEST(Clock, SmoothDeltaTimeStartsAtTheFirstDeltaAndMovesATenthOfTheWayEachFrame) {
    // Frame times in seconds and the smoothed delta expected after each: the first frame takes its
    // own delta, every later one moves 10% of the way from the smoothed value to the new delta.
    struct Case {
        float dt;
        float smooth;
    };
    const Case cases[] = {
        {0.02f, 0.02f}, {0.12f, 0.03f}, {0.12f, 0.039f}, {0.02f, 0.0371f}, {0.02f, 0.03539f},
    };
    Engine engine;
    Clock& clock = engine.clock();
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "frame " << clock.frameCount() + 1);
        engine.tick(c.dt);
        EXPECT_NEAR(clock.smoothDeltaTime(), c.smooth, kTight);
    }
    // The smoothing follows the scaled delta: a stopped clock decays toward 0.
    clock.setTimeScale(0.f);
    engine.tick(0.02f);
    EXPECT_NEAR(clock.smoothDeltaTime(), 0.03539f * 0.9f, kTight);
}

TEST(Clock, TimeSinceLevelLoadCountsScaledTimeFromTheLastSceneSwap) {
    Engine engine;
    Clock& clock = engine.clock();
    tickFrames(engine, 30);
    EXPECT_NEAR(clock.timeSinceLevelLoad(), 30 * kFixedStep, kTight);

    clock.setTimeScale(0.5f);
    engine.setActiveScene(engine.createScene("Next", 1));
    EXPECT_EQ(clock.timeSinceLevelLoad(), 0.f);
    tickFrames(engine, 12);
    EXPECT_NEAR(clock.timeSinceLevelLoad(), 12 * kFixedStep * 0.5f, kTight);
    // The engine's own time is not reset by the load.
    EXPECT_NEAR(clock.time(), 30 * kFixedStep + 12 * kFixedStep * 0.5f, kTight);

    // A stopped clock holds the level time as it holds the rest.
    clock.setTimeScale(0.f);
    tickFrames(engine, 60);
    EXPECT_NEAR(clock.timeSinceLevelLoad(), 12 * kFixedStep * 0.5f, kTight);

    clock.setTimeScale(1.f);
    engine.setActiveScene(engine.createScene("Again", 2));
    tickFrames(engine, 6);
    EXPECT_NEAR(clock.timeSinceLevelLoad(), 6 * kFixedStep, kTight);
}

} // namespace
} // namespace strike::test
