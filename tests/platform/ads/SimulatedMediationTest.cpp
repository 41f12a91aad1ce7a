// SimulatedMediation: availability after its delay and never without fill, events only in a
// later frame, videos watched to the end granting once and closed early granting nothing, an
// overlay that takes every touch and mutes the game, and clocks that ignore the time scale but
// stand still while the application is paused.

#include "platform/ads/SimulatedMediation.h"

#include "platform/audio/AudioListener.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInputSource.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace strike::test {
namespace {

// Tests turn seconds into frames with kFps while tick advances by kDt, so the two must stay
// reciprocal: 2 s is 120 ticks of 1/60 s.
constexpr float kDt = 1.f / 60.f;
constexpr int kFps = 60;

// An engine with input, the network under test and a record of every event it raised, with the
// frame it arrived in.
struct NetworkRig {
    // Members are initialised in this order and the later references come from earlier members:
    // input from the engine, script from input, network from the engine. Reordering them would
    // bind a reference through an object not yet built.
    Engine engine;
    Input& input;
    ScriptedInputSource& script;
    SimulatedMediation& network;
    std::vector<std::string> events;

    // The cast recovers the simulated network from the general type that install returns, so tests
    // can reach its overlay and settings. The listeners capture this, so a rig has to stay where
    // it was built.
    explicit NetworkRig(SimulatedMediationSettings settings = {})
        : input(engine.addService<Input>()), script(input.addSource<ScriptedInputSource>()),
          network(static_cast<SimulatedMediation&>(
              AdsSdk::install(engine, std::make_unique<SimulatedMediation>(engine, settings)))) {
        Log::setEcho(false);
        // The volume is static and the overlay test changes it to 0.8, so a new rig starts again
        // from full volume.
        AudioListener::setVolume(1.f);
        network.rewardedVideoAvailabilityChanged().addListener([this](bool available) {
            events.push_back(frame() + (available ? " available" : " unavailable"));
        });
        network.rewardedVideoAdRewarded().addListener(
            [this](const AdPlacement& p) { events.push_back(frame() + " rewarded " + p.placementName); });
    }

    std::string frame() const { return "f" + std::to_string(engine.clock().frameCount()); }
    void tick(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            engine.tick(kDt);
    }
    // Starts the network and ticks until its first video has loaded and been reported.
    void startAndLoad() {
        // With a delay of 2 s this ticks 120 frames for the load and one more for the report,
        // which is delivered a frame late. Clearing the record leaves callers with just the events
        // raised from then on.
        network.init("key");
        tick(static_cast<int>(network.settings().availableAfter * kFps) + 1);
        events.clear();
    }
    void tapAt(glm::vec2 point) {
        script.tap(0, point);
        tick(2); // pressed in the next frame, released in the one after
    }
};

TEST(SimulatedMediation, ReportsAvailabilityAfterItsDelayInTheFollowingFrameAndNeverWithoutFill) {
    struct Case {
        bool fill;
        const char* network;  // what the network says at 2 s
        const char* reported; // what the game heard one frame later
    };
    const Case cases[] = {
        {true, "available", "f121 available"},
        {false, "unavailable", "f121 unavailable"},
    };
    for (const Case& c : cases) {
        SimulatedMediationSettings settings;
        settings.fill = c.fill;
        settings.availableAfter = 2.f;
        NetworkRig rig(settings);
        rig.network.init("key");
        // Frame 119 is one short of 2 s, frame 120 settles the network's answer and frame 121
        // delivers the event. Checking after each step separates the change from its report.
        rig.tick(2 * kFps - 1);
        EXPECT_FALSE(rig.network.isRewardedVideoAvailable());
        EXPECT_TRUE(rig.events.empty()) << "nothing before the delay";
        rig.tick();
        EXPECT_EQ(rig.network.isRewardedVideoAvailable() ? "available" : "unavailable",
                  std::string(c.network));
        EXPECT_TRUE(rig.events.empty()) << "the report comes in a later frame than the change";
        rig.tick();
        EXPECT_EQ(rig.events, (std::vector<std::string>{c.reported}));
        rig.tick(60 * kFps);
        EXPECT_EQ(rig.events.size(), 1u) << "no fill stays no fill; a loaded video stays loaded";
    }
}

TEST(SimulatedMediation, RefusesToStartWithoutAKeyAndToShowWithoutALoadedVideo) {
    NetworkRig rig;
    rig.network.init("");
    EXPECT_FALSE(rig.network.initialized());
    EXPECT_TRUE(Log::contains("SimulatedMediation::init: no application key"));
    rig.network.showRewardedVideo();
    rig.tick(10 * kFps);
    EXPECT_TRUE(rig.events.empty());
    EXPECT_FALSE(rig.network.overlay().isOpen());

    // No frame passes between this init and the show call, so the load cannot have finished; being
    // initialised is not enough to play.
    rig.network.init("key");
    rig.network.showRewardedVideo(); // still loading
    EXPECT_FALSE(rig.network.playing());
    EXPECT_TRUE(Log::contains("SimulatedMediation::showRewardedVideo: no video is loaded"));
}

// Plays one video, closing it after `closeAfter` seconds (never when negative); returns the events.
std::vector<std::string> playOnce(NetworkRig& rig, float closeAfter) {
    rig.startAndLoad();
    rig.network.showRewardedVideo("DoubleReward");
    EXPECT_TRUE(rig.network.playing());
    EXPECT_TRUE(rig.network.overlay().isOpen());
    EXPECT_FALSE(rig.network.isRewardedVideoAvailable());
    const int frames =
        static_cast<int>((closeAfter < 0.f ? rig.network.settings().videoSeconds : closeAfter) * kFps);
    // A full 5 s video gives 300 frames, an early close after 1 s gives 60. Stopping one frame
    // short shows the video still running. What follows ends it: a tap, which takes two frames, or
    // two plain ticks, the second of which delivers the reward.
    rig.tick(frames - 1);
    EXPECT_TRUE(rig.network.playing()) << "still playing one frame before " << frames;
    if (closeAfter >= 0.f) {
        const GameObject* close = rig.network.overlay().closeButton();
        // This helper returns a value, so gtest's fatal ASSERT macros cannot be used here; the
        // check below keeps a null button from being dereferenced.
        EXPECT_NE(close, nullptr);
        if (close) rig.tapAt(close->getComponent<RectTransform>()->screenRect().center());
    } else {
        rig.tick(2);
    }
    EXPECT_FALSE(rig.network.playing());
    EXPECT_FALSE(rig.network.overlay().isOpen());
    // Waits out the reload plus two frames, so the availability report, which follows the load by
    // one frame, is in the record before it is returned.
    rig.tick(static_cast<int>(rig.network.settings().reloadAfter * kFps) + 2);
    return rig.events;
}

TEST(SimulatedMediation, AVideoWatchedToTheEndGrantsOnceAndOneClosedEarlyGrantsNothing) {
    SimulatedMediationSettings settings;
    settings.videoSeconds = 5.f;
    // The expected frames below follow from these values and from the default loading delay, which
    // puts the show call at frame 121. The reload counts 180 frames from the video's end at 421,
    // finishes at 601 and is reported at 602.
    settings.reloadAfter = 3.f;
    {
        NetworkRig rig(settings);
        std::vector<std::string> events = playOnce(rig, -1.f);
        // Shown at frame 121; the last of its 300 frames is 421, which raises the reward for 422.
        EXPECT_EQ(events, (std::vector<std::string>{"f122 unavailable", "f422 rewarded DoubleReward",
                                                    "f602 available"}));
        EXPECT_TRUE(rig.network.isRewardedVideoAvailable()) << "the next video loaded after reloadAfter";
    }
    {
        NetworkRig rig(settings);
        std::vector<std::string> events = playOnce(rig, 1.f);
        ASSERT_EQ(events.size(), 2u);
        EXPECT_EQ(events[0], "f122 unavailable");
        // Compares from the first space on, so the frame of the reload is left open while the kind
        // of event is not.
        EXPECT_EQ(events[1].substr(events[1].find(' ')), " available") << "reloaded, but no reward";
        EXPECT_TRUE(Log::contains("SimulatedMediation: video closed early; no reward"));
    }
}

TEST(SimulatedMediation, TheOverlayTakesEveryTouchAndMutesTheGameWhileItPlays) {
    NetworkRig rig;
    // The game's screen: one button over the whole screen that counts its clicks.
    rig.engine.scene().addService<EventSystem>(rig.engine);
    GameObject& canvas = rig.engine.scene().createObject("HUD");
    canvas.addComponent<Canvas>().setSortingOrder(100);
    GameObject& under = rig.engine.scene().createObject("Under", &canvas.transform());
    RectTransform::ensure(under).stretchToParent();
    under.addComponent<Image>();
    int clicks = 0;
    under.addComponent<Button>().onClick().addListener([&] { ++clicks; });
    rig.tapAt({640.f, 360.f});
    ASSERT_EQ(clicks, 1) << "the game's button works before the video";

    rig.startAndLoad();
    // A value other than the rig's 1 shows that what becomes audible again after the video is the
    // game's own setting and not a default.
    AudioListener::setVolume(0.8f);
    rig.network.showRewardedVideo();
    EXPECT_FLOAT_EQ(AudioListener::audibleVolume(), 0.f);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.8f) << "the game's own volume setting is kept";
    const glm::vec2 points[] = {{640.f, 360.f}, {5.f, 5.f}, {1275.f, 5.f}, {640.f, 700.f}};
    for (glm::vec2 p : points) {
        rig.script.press(0, p);
        rig.tick();
        // The raycast runs while the finger is down. The game's button lives in the engine's
        // current scene and the overlay in the persistent one, so comparing scene addresses tells
        // which of them took the touch.
        const GameObject* hit = EventSystem::find(rig.engine)->raycast(p);
        EXPECT_TRUE(hit && &hit->scene() == &rig.engine.persistentScene())
            << p.x << "," << p.y << " lands on " << (hit ? hit->name() : "nothing");
        rig.script.release(0);
        rig.tick();
    }
    EXPECT_EQ(clicks, 1) << "no touch under the overlay reaches the game";
    EXPECT_TRUE(rig.network.playing()) << "a touch off the close button does not end the video";

    // The touch loop already used eight frames of the video, so its whole length plus one more
    // frame is enough to reach the end.
    rig.tick(static_cast<int>(rig.network.settings().videoSeconds * kFps) + 1);
    EXPECT_FALSE(rig.network.playing());
    EXPECT_FLOAT_EQ(AudioListener::audibleVolume(), 0.8f);
    rig.tapAt({640.f, 360.f});
    EXPECT_EQ(clicks, 2) << "the game takes touches again once the video is gone";
}

TEST(SimulatedMediation, PlaysOnWhileTheTimeScaleIsZeroAndStandsStillWhileTheApplicationIsPaused) {
    SimulatedMediationSettings settings;
    settings.videoSeconds = 5.f;
    NetworkRig rig(settings);
    rig.startAndLoad();
    rig.engine.clock().setTimeScale(0.f);
    const float frozenAt = rig.engine.clock().time();
    rig.network.showRewardedVideo();
    rig.tick(2 * kFps);
    EXPECT_NEAR(rig.network.videoRemaining(), 3.f, 1e-3f);
    EXPECT_EQ(rig.network.overlay().countdownText(), "Reward in 3 s");

    // The pause is told to the network directly and the engine goes on ticking, so 600 frames pass
    // here without shortening the video.
    rig.network.onApplicationPause(true);
    rig.tick(10 * kFps);
    EXPECT_TRUE(rig.network.playing());
    EXPECT_NEAR(rig.network.videoRemaining(), 3.f, 1e-3f) << "paused: the video waits";
    rig.network.onApplicationPause(false);

    // The remaining 3 s take 180 frames, and one more delivers the reward. The record then holds
    // two events, the loss of availability at the start and the reward; the next video has not
    // been reported yet.
    rig.tick(3 * kFps + 1);
    EXPECT_FALSE(rig.network.playing());
    EXPECT_EQ(rig.events.size(), 2u);
    EXPECT_NE(rig.events.back().find("rewarded"), std::string::npos)
        << "the reward arrives although the game's clock never moved";
    EXPECT_FLOAT_EQ(rig.engine.clock().time(), frozenAt);
}

} // namespace
} // namespace strike::test
