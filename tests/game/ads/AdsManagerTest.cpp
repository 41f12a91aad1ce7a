// AdsManager: what it asks of the network and in which order, the boot hand-over to the menu at
// 3 s whatever the network does, availability as last reported, and rewards that pay the request
// they belong to exactly once.

#include "ads/AdsManager.h"

#include "platform/ads/AdsSdk.h"
#include "platform/app/Application.h"
#include "platform/app/ApplicationLifecycle.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneManager.h"
#include "scenes/boot/BootScene.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace strike::test {
namespace {

// At this step 180 frames make the 3 s before the hand-over. The timing tests check just below
// that count and again a frame past it, so float rounding in the summed time cannot decide the
// result.
constexpr float kDt = 1.f / 60.f;

// A network the test drives by hand: it records every call and raises events when told to.
class FakeNetwork final : public AdsSdk {
public:
    // Kept in call order, so comparing the whole list also catches extra, missing or reordered
    // calls.
    std::vector<std::string> calls;
    bool available = false;
    bool grantsOnShow = false; // a network that grants the reward inside the show call

    void init(std::string_view appKey) override { calls.push_back("init " + std::string(appKey)); }
    void onApplicationPause(bool paused) override { calls.push_back(paused ? "pause true" : "pause false"); }
    bool isRewardedVideoAvailable() const override { return available; }
    // "show" is recorded before the reward is raised. With grantsOnShow set, the reward handler
    // runs while the manager is still inside its own ShowRewardedAd call.
    void showRewardedVideo(std::string_view) override {
        calls.push_back("show");
        if (grantsOnShow) reward();
    }
    bool busy() const override { return false; }
    void onPhase(FramePhase, Engine&) override {}

    // Raises the event without touching the available flag, so a test can make the two disagree.
    void report(bool isAvailable) { availabilityChanged_.invoke(isAvailable); }
    // The placement is left at its default, so a reward can be matched to a request only by what
    // the manager has waiting.
    void reward() { rewarded_.invoke(AdPlacement{}); }
    std::size_t listeners() const { return availabilityChanged_.listenerCount() + rewarded_.listenerCount(); }
};

// The boot scene as the game builds it, with a menu scene to hand over to.
struct BootRig {
    Engine engine;
    SceneManager& scenes = engine.addService<SceneManager>(engine);
    // The engine takes ownership of the fake and the rig keeps a reference for driving it. The
    // cast holds because the installed object is a FakeNetwork. Engine must stay declared first,
    // as both references are initialised from it.
    FakeNetwork& network =
        static_cast<FakeNetwork&>(AdsSdk::install(engine, std::make_unique<FakeNetwork>()));

    BootRig() {
        Log::setEcho(false);
        // The pause state is shared across engines, so one left by an earlier test would change
        // the first "pause" call recorded here.
        ApplicationLifecycle::reset();
        scenes.registerScene(0, "Boot", [](SceneLoader& l) { addAdsManager(l.scene(), "test-key"); });
        scenes.registerScene(1, "MainMenu", [](SceneLoader& l) { l.scene().createObject("Menu"); });
        // The load completes inside this call, so the manager exists before the first tick. Both
        // scenes have to be registered by then.
        scenes.loadSceneNow("Boot");
    }
    AdsManager& manager() { return *AdsManager::Instance; }
    void tick(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            engine.tick(kDt);
    }
};

TEST(AdsManager, StartsTheNetworkInOrderAndLoadsTheMenuThreeSecondsAfterBootWithoutAnAnswer) {
    BootRig rig;
    ASSERT_TRUE(AdsManager::Instance);
    // Creation alone passes on the current pause state; init waits for the first tick.
    EXPECT_EQ(rig.network.calls, (std::vector<std::string>{"pause false"})) << "created: not paused";
    rig.tick();
    EXPECT_EQ(rig.network.calls, (std::vector<std::string>{"pause false", "init test-key"}));
    EXPECT_EQ(rig.network.listeners(), 2u) << "subscribed to availability and reward";

    // With the tick above this makes 179 frames, about 2.98 s, so the boot scene is still up. The
    // next two reach 181, about 3.02 s.
    rig.tick(3 * 60 - 2);
    EXPECT_EQ(rig.engine.scene().name(), "Boot");
    rig.tick(2);
    EXPECT_EQ(rig.engine.scene().name(), "MainMenu") << "the network never reported anything";
    EXPECT_TRUE(AdsManager::Instance) << "the manager is kept across the load";
    // Living in the persistent scene is what lets the manager outlast the boot scene.
    EXPECT_EQ(&AdsManager::Instance->scene(), &rig.engine.persistentScene());
    rig.tick(10 * 60);
    EXPECT_EQ(rig.engine.scene().name(), "MainMenu") << "handed over once";
}

TEST(AdsManager, AGameWithoutAMenuSceneEndsAtTheHandOverInsteadOfStayingOnTheBootScene) {
    Engine engine;
    SceneManager& scenes = engine.addService<SceneManager>(engine);
    AdsSdk::install(engine, std::make_unique<FakeNetwork>());
    scenes.registerScene(0, "Boot", [](SceneLoader& l) { addAdsManager(l.scene(), "test-key"); });
    scenes.loadSceneNow("Boot");
    // The quit request outlives a single engine, so it is cleared before the run and again at the
    // end to keep it from reaching other tests.
    Application::resetQuit();
    // Runs 179 frames, one short of 3 s, and stops early if the game quits too soon, which the
    // next check then reports.
    for (int i = 0; i < 3 * 60 - 1 && !engine.quitRequested(); ++i)
        engine.tick(kDt);
    EXPECT_FALSE(engine.quitRequested());
    engine.tick(kDt);
    engine.tick(kDt);
    EXPECT_TRUE(engine.quitRequested());
    // The hand-over asks for scene 1 by index, and that index was not registered here.
    EXPECT_TRUE(Log::contains("SceneManager: scene #1 is missing"));
    Application::resetQuit();
}

TEST(AdsManager, ForwardsEveryPauseAndResumeToTheNetwork) {
    BootRig rig;
    rig.tick();
    // Drops the start-up calls, leaving just the pauses reported below.
    rig.network.calls.clear();
    ApplicationLifecycle::reportPause(rig.engine, true);
    ApplicationLifecycle::reportPause(rig.engine, false);
    rig.tick(3 * 60); // in the menu scene too
    ApplicationLifecycle::reportPause(rig.engine, true);
    EXPECT_EQ(rig.network.calls, (std::vector<std::string>{"pause true", "pause false", "pause true"}));
    // The last report left the application paused; this undoes it for later tests.
    ApplicationLifecycle::reset();
}

TEST(AdsManager, HasRewardedVideoIsTheLastReportAndFalseBeforeAny) {
    BootRig rig;
    rig.tick();
    rig.network.available = true; // what the network knows is not what it reported
    // The manager answers from the last availability event and does not ask the network, so the
    // flag set above has no effect.
    EXPECT_FALSE(rig.manager().HasRewardedVideo());
    rig.network.report(true);
    EXPECT_TRUE(rig.manager().HasRewardedVideo());
    rig.network.report(false);
    EXPECT_FALSE(rig.manager().HasRewardedVideo());
}

// One request waits at a time and a reward uses it up. In "abr", b replaces a, so the reward pays
// b and a gets nothing. In "arr" the first reward pays a, and the second finds nothing waiting and
// is logged.
TEST(AdsManager, ARewardPaysTheLatestRequestOnceAndNothingWithoutOne) {
    struct Case {
        const char* steps; // a, b: requests; r: a reward event
        std::vector<std::string> paid;
        std::size_t emptyRewards; // rewards that found no request
    };
    const Case cases[] = {
        {"ar", {"a"}, 0}, {"abr", {"b"}, 0}, {"r", {}, 1}, {"arr", {"a"}, 1}, {"arbr", {"a", "b"}, 0},
    };
    for (const Case& c : cases) {
        BootRig rig;
        rig.tick();
        // The count below covers this case alone, since the log is shared between rigs.
        Log::clear();
        std::vector<std::string> paid;
        for (const char* s = c.steps; *s; ++s) {
            if (*s == 'r')
                rig.network.reward();
            else
                rig.manager().ShowRewardedAd([&paid, name = std::string(1, *s)] { paid.push_back(name); });
        }
        EXPECT_EQ(paid, c.paid) << c.steps;
        EXPECT_EQ(Log::count("granted its reward with no request waiting"), c.emptyRewards) << c.steps;
        EXPECT_FALSE(rig.manager().requestPending()) << c.steps;
    }
}

// The request has to be stored before the network is told to show. Stored afterwards, the first
// reward would find nothing waiting and the second would pay "first", leaving "second" unpaid.
TEST(AdsManager, ANetworkThatGrantsInsideTheShowPaysTheRequestThatAskedForIt) {
    BootRig rig;
    rig.tick();
    rig.network.grantsOnShow = true;
    std::vector<std::string> paid;
    rig.manager().ShowRewardedAd([&] { paid.push_back("first"); });
    rig.manager().ShowRewardedAd([&] { paid.push_back("second"); });
    EXPECT_EQ(paid, (std::vector<std::string>{"first", "second"}));
}

TEST(AdsManager, AManagerForARunPastTheBootSceneServesVideosWithoutHandingOver) {
    Engine engine;
    SceneManager& scenes = engine.addService<SceneManager>(engine);
    auto& network = static_cast<FakeNetwork&>(AdsSdk::install(engine, std::make_unique<FakeNetwork>()));
    // The menu is registered so that an unwanted hand-over would succeed and show up as the scene
    // name.
    scenes.registerScene(1, "MainMenu", [](SceneLoader& l) { l.scene().createObject("Menu"); });
    scenes.registerScene(2, "GamePlay", [](SceneLoader& l) { l.scene().createObject("Level"); });
    // Added before any scene is loaded, and still there after the load that follows.
    addAdsManagerWithoutHandOver(engine, "test-key");
    scenes.loadSceneNow("GamePlay");
    // 5 s, well past the 3 s at which a boot manager would load the menu.
    for (int i = 0; i < 5 * 60; ++i)
        engine.tick(kDt);
    EXPECT_EQ(engine.scene().name(), "GamePlay");
    EXPECT_EQ(network.calls, (std::vector<std::string>{"pause false", "init test-key"}));
    network.report(true);
    ASSERT_TRUE(AdsManager::Instance);
    EXPECT_TRUE(AdsManager::Instance->HasRewardedVideo());
}

} // namespace
} // namespace strike::test
