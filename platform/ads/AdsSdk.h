#pragma once
// AdsSdk: what the game asks of an advertising mediation network. It is started once with the
// application's key, told when the application goes to the background and back, reports whether a
// rewarded video can be shown as that changes, shows one on request and grants its reward when
// the player watched it to the end. Videos are never requested: the network loads them itself and
// reports their availability.
//
// Events are raised on the main thread in the engine's frame, never inside the call that caused
// them: a listener may call back into the network. A backend is installed on the engine with
// install() and found with find(); it lives as long as the engine (or until replaced).

#include "platform/ads/AdPlacement.h"
#include "platform/core/Service.h"
#include "platform/ui/UiEvent.h"

#include <memory>
#include <string_view>

namespace strike {

class Engine;

class AdsSdk {
public:
    virtual ~AdsSdk() = default;

    // Starts the network with the application's key. An empty key or a second call is refused
    // with a log line.
    virtual void init(std::string_view appKey) = 0;
    // true when the application went to the background, false when it came back.
    virtual void onApplicationPause(bool paused) = 0;
    // Whether a rewarded video is loaded and can be shown now.
    virtual bool isRewardedVideoAvailable() const = 0;
    // Shows a rewarded video over everything. Without a loaded video nothing is shown, no event
    // follows and the refusal is logged.
    virtual void showRewardedVideo(std::string_view placementName = "DefaultRewardedVideo") = 0;
    // A video is on screen or an event is still on its way to the game.
    virtual bool busy() const = 0;

    // Availability changed (true: a video can be shown now).
    UiEvent<bool>& rewardedVideoAvailabilityChanged() { return availabilityChanged_; }
    // A video was watched to the end; raised once per such video.
    UiEvent<const AdPlacement&>& rewardedVideoAdRewarded() { return rewarded_; }

    // Called at every phase of every frame by the engine service that holds the backend.
    virtual void onPhase(FramePhase phase, Engine& engine) = 0;

    // Makes `sdk` the engine's network (replacing one installed before) and returns it.
    static AdsSdk& install(Engine& engine, std::unique_ptr<AdsSdk> sdk);
    // The engine's network, or nullptr when none was installed.
    static AdsSdk* find(Engine& engine);

protected:
    UiEvent<bool> availabilityChanged_;
    UiEvent<const AdPlacement&> rewarded_;
};

} // namespace strike
