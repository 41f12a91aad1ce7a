/*
 * Plays an ad network as a small state machine over a few deadlines on the unscaled clock. init()
 * starts the first load; advance(), run once a frame in the input phase, turns a due load into an
 * availability report and a due video end into a reward. Both ways of ending a video start the
 * next load. What the game hears goes through the event queue, so a call such as
 * showRewardedVideo() returns before listeners are told.
 */
#include "platform/ads/SimulatedMediation.h"

#include "platform/audio/AudioListener.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

#include <algorithm>

namespace strike {

namespace {
// Deadlines count as reached this close to them, so float frame steps land on the frame they mean.
constexpr double kTimeEpsilon = 1e-6;
} // namespace

SimulatedMediation::SimulatedMediation(Engine& engine, SimulatedMediationSettings settings)
    : engine_(&engine), settings_(std::move(settings)), self_(std::make_shared<SimulatedMediation*>(this)) {}

// Clearing the shared pointer's target first lets a close click that still reaches it find no
// network. The mute is lifted only when a video of this network set it.
SimulatedMediation::~SimulatedMediation() {
    *self_ = nullptr;
    if (playing_) AudioListener::setMuted(false);
}

double SimulatedMediation::now() const { return engine_->clock().unscaledTime(); }

void SimulatedMediation::init(std::string_view appKey) {
    if (initialized_) {
        Log::warning("SimulatedMediation::init: already started; the second start is ignored");
        return;
    }
    if (appKey.empty()) {
        Log::error("SimulatedMediation::init: no application key; rewarded videos stay unavailable");
        return;
    }
    initialized_ = true;
    Log::info("SimulatedMediation: started (", settings_.fill ? "fill" : "no fill", ")");
    startLoading(settings_.availableAfter);
}

void SimulatedMediation::onApplicationPause(bool paused) {
    // Repeated notices of the same state are dropped, so a second pause does not move the time the
    // first one began.
    if (paused == pausedAt_.has_value()) return;
    if (paused) {
        pausedAt_ = now();
        return;
    }
    // The clocks stood still while paused: every deadline moves by the time spent away.
    const double away = now() - *pausedAt_;
    pausedAt_.reset();
    // Paused at 10 and back at 25, a load due at 12 becomes due at 27, still 2 seconds ahead.
    if (loadedAt_) *loadedAt_ += away;
    if (playing_) videoEndsAt_ += away;
}

void SimulatedMediation::startLoading(float seconds) { loadedAt_ = now() + seconds; }

void SimulatedMediation::showRewardedVideo(std::string_view placementName) {
    if (!isRewardedVideoAvailable()) {
        Log::warning("SimulatedMediation::showRewardedVideo: no video is loaded",
                     playing_ ? " (one is playing)" : "", "; nothing shown");
        return;
    }
    loaded_ = false;
    playing_ = true;
    videoEndsAt_ = now() + settings_.videoSeconds;
    placement_ = AdPlacement{};
    if (!placementName.empty()) placement_.placementName = std::string(placementName);
    raiseAvailability(false);
    AudioListener::setMuted(true);
    // The overlay's listener gets a weak pointer, so its button keeps nothing alive and calls
    // closeVideo() only while this object exists.
    std::weak_ptr<SimulatedMediation*> self = self_;
    overlay_.open(*engine_, settings_.title, [self] {
        if (auto alive = self.lock(); alive && *alive) (*alive)->closeVideo();
    });
    overlay_.show(settings_.videoSeconds, settings_.videoSeconds);
    Log::info("SimulatedMediation: showing a rewarded video of ", settings_.videoSeconds, " s (",
              placement_.placementName, ")");
}

float SimulatedMediation::videoRemaining() const {
    if (!playing_) return 0.f;
    // While paused the video's clock stands where the pause began.
    const double at = pausedAt_ ? *pausedAt_ : now();
    return static_cast<float>(std::max(0.0, videoEndsAt_ - at));
}

void SimulatedMediation::closeVideo() {
    if (!playing_) return;
    playing_ = false;
    overlay_.close();
    AudioListener::setMuted(false);
    startLoading(settings_.reloadAfter);
    Log::info("SimulatedMediation: video closed early; no reward");
}

void SimulatedMediation::finishVideo() {
    playing_ = false;
    overlay_.close();
    AudioListener::setMuted(false);
    // The reward is queued before the next load begins, so with a reload time of 0, where
    // advance() completes that load in the same frame, the reward still reaches listeners ahead of
    // the new availability.
    events_.push({AdEvent::Kind::Rewarded, false, placement_, engine_->clock().frameCount()});
    startLoading(settings_.reloadAfter);
    Log::info("SimulatedMediation: video watched to the end; reward granted (", placement_.placementName,
              ")");
}

void SimulatedMediation::raiseAvailability(bool available) {
    events_.push({AdEvent::Kind::AvailabilityChanged, available, {}, engine_->clock().frameCount()});
}

void SimulatedMediation::advance() {
    if (pausedAt_) return;
    const double t = now() + kTimeEpsilon;
    if (playing_) {
        if (t >= videoEndsAt_)
            finishVideo();
        else
            overlay_.show(videoRemaining(), settings_.videoSeconds);
    }
    if (loadedAt_ && t >= *loadedAt_) {
        // Cleared so that a load reports once. Without fill no video can be shown, so no further
        // load follows.
        loadedAt_.reset();
        // Without fill every load comes back empty.
        loaded_ = settings_.fill;
        raiseAvailability(loaded_);
    }
}

void SimulatedMediation::onPhase(FramePhase phase, Engine& engine) {
    if (phase != FramePhase::Input) return;
    // Events of earlier frames first; what this frame raises waits for the next.
    events_.takeDue(engine.clock().frameCount(), delivering_);
    // Listeners may call back into the network: what they raise goes into events_, not into the
    // list being walked here.
    for (const AdEvent& e : delivering_) {
        if (e.kind == AdEvent::Kind::AvailabilityChanged)
            availabilityChanged_.invoke(e.available);
        else
            rewarded_.invoke(e.placement);
    }
    delivering_.clear();
    advance();
}

} // namespace strike
