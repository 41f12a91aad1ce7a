/*
 * Runs scene loads through a real engine, one fixed frame at a time, and checks when the active
 * scene changes, what the progress handle reports and what is left alone when a load fails.
 * Builders registered under an index and a name fill a scene through the loader, and the steps
 * they queue run together or one per frame, depending on the call. A requested load takes effect
 * only when the engine ticks, while the immediate call swaps at once, so tests use it to reach a
 * known starting scene.
 */
#include "platform/scene/SceneManager.h"

#include "platform/core/Log.h"
#include "tests/support/FixedStep.h"
#include "tests/support/QuietLog.h"

#include <gtest/gtest.h>

namespace strike::test {
namespace {

constexpr float kFrame = kFixedStep;

class SceneManagerTest : public ::testing::Test {
protected:
    Engine engine;
    // Built from the engine, so it must stay declared after it.
    SceneManager& scenes = engine.addService<SceneManager>(engine);
    int builds = 0;

    void SetUp() override {
        scenes.registerScene(0, "Boot", [this](SceneLoader& l) {
            ++builds;
            l.scene().createObject("BootThing");
        });
        // Three further steps, so a background load takes four frames to build.
        scenes.registerScene(2, "GamePlay", [this](SceneLoader& l) {
            // Counts builder runs, not finished loads: it goes up before any of the queued steps
            // has run.
            ++builds;
            l.scene().createObject("Root");
            // The index is captured by value because the steps run after this loop has ended.
            // Step2 comes last, so finding it shows that the whole chain ran.
            for (int i = 0; i < 3; ++i)
                l.then([i](Scene& s) { s.createObject("Step" + std::to_string(i)); });
        });
    }
};

TEST_F(SceneManagerTest, LoadSwapsAtTheEndOfTheFrameByNameOrIndex) {
    ASSERT_TRUE(scenes.loadScene("Boot"));
    EXPECT_EQ(engine.scene().name(), "Empty") << "nothing changes before the frame ends";
    engine.tick(kFrame);
    EXPECT_EQ(engine.scene().name(), "Boot");
    EXPECT_NE(engine.find("BootThing"), nullptr);

    ASSERT_TRUE(scenes.loadScene(2));
    engine.tick(kFrame);
    EXPECT_EQ(engine.scene().buildIndex(), 2);
    EXPECT_NE(engine.find("Step2"), nullptr) << "a normal load runs every step at once";
    EXPECT_EQ(engine.find("BootThing"), nullptr);
}

TEST_F(SceneManagerTest, BackgroundLoadReportsProgressAndKeepsTheOldSceneRunning) {
    scenes.loadSceneNow("Boot");
    auto progress = scenes.loadSceneAsync("GamePlay");
    ASSERT_TRUE(progress);
    std::vector<float> seen;
    // The cap of ten frames keeps a load that never finishes from hanging the test. The name is
    // checked before each tick, so the old scene must last until the frame that completes the
    // load.
    while (!progress->isDone && seen.size() < 10) {
        EXPECT_EQ(engine.scene().name(), "Boot");
        engine.tick(kFrame);
        seen.push_back(progress->progress);
    }
    ASSERT_EQ(seen.size(), 4u);
    for (std::size_t i = 1; i < seen.size(); ++i)
        EXPECT_GT(seen[i], seen[i - 1]);
    EXPECT_FLOAT_EQ(seen.back(), 1.f);
    EXPECT_EQ(engine.scene().name(), "GamePlay");
    EXPECT_NE(engine.find("Step2"), nullptr);
}

TEST_F(SceneManagerTest, MissingSceneIsLoggedAndNothingChanges) {
    QuietLog quiet;
    scenes.loadSceneNow("Boot");
    EXPECT_FALSE(scenes.loadScene("MainMenu"));
    EXPECT_FALSE(scenes.loadScene(7));
    EXPECT_EQ(scenes.loadSceneAsync("MainMenu"), nullptr);
    // A load takes effect at the end of a frame, so one queued by mistake would only show after
    // this tick.
    engine.tick(kFrame);
    EXPECT_EQ(engine.scene().name(), "Boot");
    EXPECT_TRUE(Log::contains("scene 'MainMenu' is missing"));
    EXPECT_TRUE(Log::contains("scene #7 is missing"));
}

TEST_F(SceneManagerTest, UnloadListenersSeeTheLeavingScene) {
    std::vector<std::string> left;
    scenes.addUnloadListener([&](Scene& s) { left.push_back(s.name()); });
    scenes.loadSceneNow("Boot");
    scenes.loadScene("GamePlay");
    engine.tick(kFrame);
    // GamePlay is missing because it is never left; Empty is the scene the engine starts with.
    EXPECT_EQ(left, (std::vector<std::string>{"Empty", "Boot"}));
    EXPECT_EQ(builds, 2);
}

// Progress follows the weight of the work done: a heavy step moves the bar by its share, and a
// step that adds further steps never sends it back.
TEST_F(SceneManagerTest, BackgroundProgressMovesByEachStepsWeightAndNeverBack) {
    struct Case {
        const char* what;
        std::vector<float> weights; // of the steps the builder adds
        float added;                // weight of a step the first step adds (0: none)
        std::vector<float> expected;
    };
    // Expected progress is 0.9 times the weight done over the weight known so far, with the
    // builder itself counting as 1, and the last frame reads 1. For the heavy bake the total is
    // 1+1+6+1 = 9, giving 0.1, 0.2, 0.8, 1. Zero and negative weights add nothing. In the late
    // case the second frame would fall to 0.9 * 2 / 10 = 0.18, so the earlier 0.45 is held.
    const Case cases[] = {
        {"equal steps", {1.f, 1.f, 1.f}, 0.f, {0.9f * 1 / 4, 0.9f * 2 / 4, 0.9f * 3 / 4, 1.f}},
        {"a heavy bake", {1.f, 6.f, 1.f}, 0.f, {0.9f * 1 / 9, 0.9f * 2 / 9, 0.9f * 8 / 9, 1.f}},
        {"a weightless step", {0.f, -2.f, 2.f}, 0.f, {0.9f / 3, 0.9f / 3, 0.9f / 3, 1.f}},
        {"a step added late", {}, 8.f, {0.9f / 2, 0.9f / 2, 1.f}},
    };
    for (const Case& c : cases) {
        scenes.registerScene(3, "Weighted", [&c](SceneLoader& l) {
            for (float weight : c.weights)
                l.then([](Scene& s) { s.createObject("Step"); }, weight);
            // The inner step is queued while the load is already running, a frame after the
            // builder returned, so the captured loader must outlive the builder call.
            if (c.added > 0.f)
                l.then([&c, &l](Scene&) { l.then([](Scene& s) { s.createObject("Late"); }, c.added); }, 1.f);
        });
        // Each case starts from Boot, not from the Weighted scene of the case before.
        scenes.loadSceneNow("Boot");
        auto progress = scenes.loadSceneAsync("Weighted");
        ASSERT_TRUE(progress);
        std::vector<float> seen;
        while (!progress->isDone && seen.size() < 10) {
            engine.tick(kFrame);
            seen.push_back(progress->progress);
        }
        ASSERT_EQ(seen.size(), c.expected.size()) << c.what;
        for (std::size_t i = 0; i < seen.size(); ++i)
            EXPECT_NEAR(seen[i], c.expected[i], 1e-5f) << c.what << ", frame " << i;
    }
}

} // namespace
} // namespace strike::test
