#include "ads/AdsManager.h"

#include "platform/ads/AdsSdk.h"
#include "platform/app/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneManager.h"

namespace strike {

AdsManager::AdsManager() { defineOperation("LoadScene", &AdsManager::LoadScene); }

// A copy is a new manager: it takes the editor-set fields, never the live subscription.
AdsManager::AdsManager(const AdsManager& other)
    : Behaviour(other), IApplicationPauseHandler(other), appKey(other.appKey),
      handsOverToMenu(other.handsOverToMenu) {}

AdsManager::~AdsManager() { unsubscribe(); }

AdsSdk* AdsManager::sdk() const { return AdsSdk::find(engine()); }

void AdsManager::awake() {
    Instance = this;
    engine().keepAcrossLoads(gameObject());
    if (AdsSdk* network = sdk())
        network->onApplicationPause(false);
    else
        Log::warning("AdsManager: the engine has no advertising network; rewarded videos are off");
}

void AdsManager::start() {
    InitializeAdNetwork();
    if (handsOverToMenu) invoke("LoadScene", kMenuDelaySeconds);
}

void AdsManager::onDestroy() {
    unsubscribe();
    if (Instance.get() == this) Instance = nullptr;
}

void AdsManager::InitializeAdNetwork() {
    AdsSdk* network = sdk();
    if (!network) return;
    network->init(appKey);
    LoadRewarded();
}

void AdsManager::LoadRewarded() {
    AdsSdk* network = sdk();
    if (!network || network == subscribedTo_) return;
    unsubscribe();
    subscribedTo_ = network;
    availabilityListener_ = network->rewardedVideoAvailabilityChanged().addListener(
        [this](bool available) { RewardedVideoAvailabilityChangedEvent(available); });
    rewardListener_ = network->rewardedVideoAdRewarded().addListener(
        [this](const AdPlacement& placement) { RewardedVideoAdRewardedEvent(placement); });
}

void AdsManager::unsubscribe() {
    if (!subscribedTo_) return;
    // The engine's network outlives the scenes; one replaced meanwhile took its listeners along.
    if (AdsSdk::find(engine()) == subscribedTo_) {
        subscribedTo_->rewardedVideoAvailabilityChanged().removeListener(availabilityListener_);
        subscribedTo_->rewardedVideoAdRewarded().removeListener(rewardListener_);
    }
    subscribedTo_ = nullptr;
}

void AdsManager::LoadScene() {
    SceneManager* scenes = SceneManager::find(engine());
    if (!scenes) {
        Log::error("AdsManager::LoadScene: the engine has no scene manager; staying in ", scene().name());
        return;
    }
    Log::info("AdsManager::LoadScene: loading the menu scene from ", engine().scene().name());
    // Without a menu scene the game ends (the scene manager said why) instead of sitting on the
    // boot scene for good.
    if (!scenes->loadScene(kMenuSceneIndex)) Application::quit();
}

void AdsManager::RewardedVideoAvailabilityChangedEvent(bool available) { rewardedAvailable_ = available; }

void AdsManager::RewardedVideoAdRewardedEvent(const AdPlacement& /*placement*/) {
    // Taken out before it runs: the action may ask for the next video, and a second reward for
    // this one must not pay again.
    std::function<void()> action = std::move(success_);
    success_ = nullptr;
    if (!action) {
        Log::warning(
            "AdsManager: a rewarded video granted its reward with no request waiting; nothing is paid");
        return;
    }
    action();
}

void AdsManager::ShowRewardedAd(std::function<void()> action) {
    // Stored before the network is asked, so a network that grants at once pays this request.
    success_ = std::move(action);
    if (AdsSdk* network = sdk())
        network->showRewardedVideo();
    else
        Log::warning("AdsManager::ShowRewardedAd: the engine has no advertising network; nothing shown");
}

void AdsManager::onApplicationPause(bool paused) {
    if (AdsSdk* network = sdk()) network->onApplicationPause(paused);
}

} // namespace strike
