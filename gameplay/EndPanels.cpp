// EndPanels: the mission-complete panel, the reward it pays into the profile, the doubled reward
// after a rewarded video, and the game-over and hostage panels.

#include "gameplay/EndPanels.h"

#include "ads/AdsManager.h"
#include "gameplay/HudWidgets.h"
#include "gameplay/RewardedVideoButton.h"
#include "gameplay/UIController.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "profile/GameConfiguration.h"

#include <string>

namespace strike {

namespace {

PreferenceStore& prefs() { return PreferenceStore::current(); }

// Reward labels are written once per panel, whatever they showed before.
void setLabel(const Ref<Text>& text, int value) {
    if (Text* t = text.get()) t->setText(std::to_string(value));
}

void stop(AudioSource* source) {
    if (source) source->stop();
}

int add(int a, int b) { return GameConfiguration::saturatingAdd(a, b); }

// Every completed mission, hostage rescues included, opens the level after the one played.
void unlockNextLevel() {
    const int selected = prefs().getInt(GameConfiguration::gameSelectedlevel, 0);
    prefs().setInt("Level " + std::to_string(add(selected, 1)), 1);
}

} // namespace

void EndPanels::reveal(const Ref<GameObject>& part, float from, float duration, Ease ease) {
    GameObject* o = part.get();
    if (!o) return;
    o->transform().setLocalScale(glm::vec3(from));
    o->setActive(true);
    Tween::scale(o->transform(), glm::vec3(1.f), duration, ease);
}

std::optional<bool> EndPanels::rewardedVideoReady() {
    const AdsManager* ads = AdsManager::Instance.get();
    if (!ads) return std::nullopt;
    return ads->HasRewardedVideo();
}

void EndPanels::showMissionCompleteUI(UIController& ui, int enemiesKilled, int enemiesReward, int headShots,
                                      int headshotsReward, int healthRemaining, int healthBonusReward) {
    if (GameObject* hud = ui.hudParent.get()) hud->setActive(false);

    unlockNextLevel();

    // The scene's running total is credited whole, on every call.
    totalTemp2_ = add(totalTemp2_, add(add(enemiesReward, headshotsReward), healthBonusReward));
    prefs().setInt(GameConfiguration::gameCashKey,
                   add(prefs().getInt(GameConfiguration::gameCashKey, 0), totalTemp2_));

    if (GameObject* panel = ui.missionCompleteParent.get()) panel->setActive(true);
    setLabel(ui.enemiesKilledVal, enemiesKilled);
    setLabel(ui.enemiesKilledBonus, enemiesReward);
    setLabel(ui.headShotsVal, headShots);
    setLabel(ui.headShotsBonus, headshotsReward);
    if (Text* t = ui.healthRemainingVal.get()) t->setText(std::to_string(healthRemaining) + "%");
    setLabel(ui.healthRemainingBonus, healthBonusReward);

    reveal(ui.buttonParent, 0.f, 0.2f, Ease::OutBack);
    reveal(ui.levelClearHeading, 2.5f, 0.05f, Ease::Linear);
    reveal(ui.totalRewardParent, 0.f, 0.2f, Ease::OutBack);
    reveal(ui.centerLine, 0.f, 0.2f, Ease::OutBack);
    reveal(ui.enemiesKilledRow, 0.f, 0.2f, Ease::OutBack);

    // The label shows the enemies reward, then the total once a health bonus is added; the
    // headshot reward alone never updates it, and a zero reward leaves the previous text.
    int shown = enemiesReward;
    if (enemiesReward != 0) setLabel(ui.totalRewardText, shown);
    stop(ui.counterSound());

    reveal(ui.headShotsRow, 0.f, 0.2f, Ease::OutBack);
    shown = add(shown, headshotsReward);

    reveal(ui.healtBonusRow, 0.f, 0.2f, Ease::OutBack);
    if (healthBonusReward != 0) {
        shown = add(shown, healthBonusReward);
        setLabel(ui.totalRewardText, shown);
    }
    stop(ui.counterSound());

    if (std::optional<bool> ready = rewardedVideoReady())
        if (Button* button = ui.doubleRewardBtn.get()) button->setInteractable(*ready);

    totalRewardEarned_ = shown;
}

void EndPanels::doubleReward(UIController& ui) {
    prefs().setInt(GameConfiguration::gameCashKey,
                   add(prefs().getInt(GameConfiguration::gameCashKey, 0), totalTemp2_));
    totalRewardEarned_ = add(totalRewardEarned_, totalRewardEarned_);
    setLabel(ui.totalRewardText, totalRewardEarned_);
    if (Button* button = ui.doubleRewardBtn.get()) {
        button->setInteractable(false);
        if (auto* offer = button->getComponent<RewardedVideoButton>()) offer->spend();
    }
}

void EndPanels::showGameOver(UIController& ui) {
    HudWidgets::setShown(ui.hudParent, false);
    HudWidgets::setShown(ui.gameOverParent, true);
}

void EndPanels::showHostageLevelComplete(UIController& ui) {
    // A rescue pays nothing, but it completes the level.
    unlockNextLevel();
    HudWidgets::setShown(ui.hudParent, false);
    HudWidgets::setShown(ui.hostageLevelCompleteParent, true);
}

} // namespace strike
