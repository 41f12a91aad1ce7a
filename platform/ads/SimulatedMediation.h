#pragma once
// SimulatedMediation: the default advertising network, played out on this machine so that the
// game meets what a real mediation network does:
// - after init it takes `availableAfter` seconds to load its first video, then reports
//   availability true; without fill it reports false instead, and never has a video;
// - showing a video reports availability false, opens the full-screen overlay (which takes every
//   touch and mutes the game) and counts `videoSeconds` down; watched to the end it closes by
//   itself and grants the reward once; closed early with its close button it grants nothing;
//   either way the next video is loaded `reloadAfter` seconds later;
// - while the application is paused, its clocks stand still.
// Its clocks are real (unscaled) time, so a video plays to the end while the game's time scale is
// 0. It draws no random numbers, so game runs stay the same for the same seed.

#include "platform/ads/AdEventQueue.h"
#include "platform/ads/AdsSdk.h"
#include "platform/ads/RewardedVideoOverlay.h"
#include "platform/ads/SimulatedMediationSettings.h"

#include <optional>
#include <string>
#include <vector>

namespace strike {

class SimulatedMediation final : public AdsSdk {
public:
    SimulatedMediation(Engine& engine, SimulatedMediationSettings settings);
    ~SimulatedMediation() override;

    void init(std::string_view appKey) override;
    void onApplicationPause(bool paused) override;
    bool isRewardedVideoAvailable() const override { return loaded_ && !playing_; }
    void showRewardedVideo(std::string_view placementName = "DefaultRewardedVideo") override;
    bool busy() const override { return playing_ || !events_.empty(); }
    void onPhase(FramePhase phase, Engine& engine) override;

    const SimulatedMediationSettings& settings() const { return settings_; }
    bool initialized() const { return initialized_; }
    bool paused() const { return pausedAt_.has_value(); }
    bool playing() const { return playing_; }
    // Seconds left of the video on screen; 0 when none plays.
    float videoRemaining() const;
    const RewardedVideoOverlay& overlay() const { return overlay_; }
    // Ends the video on screen early, as its close button does: no reward.
    void closeVideo();

private:
    double now() const;
    void startLoading(float seconds);
    void advance();
    void finishVideo();
    void raiseAvailability(bool available);

    Engine* engine_;
    SimulatedMediationSettings settings_;
    bool initialized_ = false;
    std::optional<double> pausedAt_; // unscaled time the application was paused at
    bool loaded_ = false;
    std::optional<double> loadedAt_; // when the video being loaded is ready
    bool playing_ = false;
    double videoEndsAt_ = 0.0;
    AdPlacement placement_;
    AdEventQueue events_;
    std::vector<AdEvent> delivering_; // reused every frame
    RewardedVideoOverlay overlay_;
    std::shared_ptr<SimulatedMediation*> self_; // the close button's way back, cleared with us
};

} // namespace strike
