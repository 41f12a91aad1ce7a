#pragma once
// AdsManager: the game's one way to the advertising network. It lives in the boot scene and is
// kept across every later load: it starts the network, hands over to the menu scene (build index
// 1) three seconds after start whether or not the network has answered (a game without a menu
// scene ends there, with the reason in the log), and then serves rewarded
// videos to the whole game through `Instance`: a caller asks HasRewardedVideo() first, then
// ShowRewardedAd(action), and the action pays once the network grants the reward.
//
// One request is held at a time: a second request before the reward replaces the first. A reward
// pays the request it belongs to once; a reward with nothing requested pays nothing.

#include "platform/app/ApplicationPauseHandler.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

#include <functional>
#include <string>

namespace strike {

class AdsSdk;
struct AdPlacement;

class AdsManager : public Behaviour, public IApplicationPauseHandler {
public:
    // The live manager, set when it is created.
    static inline Ref<AdsManager> Instance;

    // --- editor-set ---
    std::string appKey; // the application's key with the network (content: ads.json)
    // The boot scene's manager hands over to the menu; one made for a run that starts past the
    // boot scene (a developer's --start-scene) only serves videos.
    bool handsOverToMenu = true;

    AdsManager();
    AdsManager(const AdsManager& other);
    ~AdsManager() override;

    // Whether a rewarded video can be shown now: the network's last report (false before one).
    bool HasRewardedVideo() const { return rewardedAvailable_; }
    // Shows a rewarded video; `action` runs once the network grants its reward. Closing early, a
    // failed show or no video at all run nothing and report nothing.
    void ShowRewardedAd(std::function<void()> action);

    void InitializeAdNetwork();
    void LoadRewarded();
    void LoadScene();
    void RewardedVideoAvailabilityChangedEvent(bool available);
    void RewardedVideoAdRewardedEvent(const AdPlacement& placement);
    void onApplicationPause(bool paused) override;

    // Whether a request waits for its reward.
    bool requestPending() const { return static_cast<bool>(success_); }

    static constexpr float kMenuDelaySeconds = 3.f;
    static constexpr int kMenuSceneIndex = 1;

protected:
    void awake() override;
    void start() override;
    void onDestroy() override;

private:
    AdsSdk* sdk() const;
    void unsubscribe();

    std::function<void()> success_; // the request waiting for its reward
    bool rewardedAvailable_ = false;
    AdsSdk* subscribedTo_ = nullptr;
    int availabilityListener_ = 0;
    int rewardListener_ = 0;
};

} // namespace strike
