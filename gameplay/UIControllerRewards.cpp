// UIController: the mission-complete panel, the reward it pays into the profile and the doubled
// reward after a rewarded video.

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

void setLabel(const Ref<Text>& text, int value) {
    if (Text* t = text.get()) t->setText(std::to_string(value));
}

void stop(const Ref<AudioSource>& source) {
    if (AudioSource* s = source.get()) s->stop();
}

// Every sum here saturates: a huge total pins at the 32-bit limit instead of wrapping negative.
int add(int a, int b) { return GameConfiguration::saturatingAdd(a, b); }

} // namespace

void UIController::reveal(const Ref<GameObject>& part, float from, float duration, Ease ease) {
    GameObject* o = part.get();
    if (!o) return;
    o->transform().setLocalScale(glm::vec3(from));
    o->setActive(true);
    Tween::scale(o->transform(), glm::vec3(1.f), duration, ease);
}

std::optional<bool> UIController::rewardedVideoReady() {
    // The one place that asks the advertising manager (AdsManager::Instance->HasRewardedVideo())
    // once the game has one. Until then there is no manager, so the button keeps its state.
    return std::nullopt;
}

void UIController::showMissionCompleteUI(int enemiesKilled, int enemiesReward, int headShots, int headshotsReward,
                                         int healthRemaining, int healthBonusReward) {
    if (GameObject* hud = hudParent.get()) hud->setActive(false);

    // The next level is unlocked.
    int selected = prefs().getInt(GameConfiguration::gameSelectedlevel, 0);
    prefs().setInt("Level " + std::to_string(add(selected, 1)), 1);

    // The scene's running total is credited whole, on every call.
    totalTemp2 = add(totalTemp2, add(add(enemiesReward, headshotsReward), healthBonusReward));
    prefs().setInt(GameConfiguration::gameCashKey, add(prefs().getInt(GameConfiguration::gameCashKey, 0), totalTemp2));

    if (GameObject* panel = missionCompleteParent.get()) panel->setActive(true);
    setLabel(enemiesKilledVal, enemiesKilled);
    setLabel(enemiesKilledBonus, enemiesReward);
    setLabel(headShotsVal, headShots);
    setLabel(headShotsBonus, headshotsReward);
    if (Text* t = healthRemainingVal.get()) t->setText(std::to_string(healthRemaining) + "%");
    setLabel(healthRemainingBonus, healthBonusReward);

    reveal(buttonParent, 0.f, 0.2f, Ease::OutBack);
    reveal(levelClearHeading, 2.5f, 0.05f, Ease::Linear);
    reveal(totalRewardParent, 0.f, 0.2f, Ease::OutBack);
    reveal(centerLine, 0.f, 0.2f, Ease::OutBack);
    reveal(enemiesKilledRow, 0.f, 0.2f, Ease::OutBack);

    // The label shows the enemies reward, then the total once a health bonus is added; the
    // headshot reward alone never updates it, and a zero reward leaves the previous text.
    int shown = enemiesReward;
    if (enemiesReward != 0) setLabel(totalRewardText, shown);
    stop(counterSound);

    reveal(headShotsRow, 0.f, 0.2f, Ease::OutBack);
    shown = add(shown, headshotsReward);

    reveal(healtBonusRow, 0.f, 0.2f, Ease::OutBack);
    if (healthBonusReward != 0) {
        shown = add(shown, healthBonusReward);
        setLabel(totalRewardText, shown);
    }
    stop(counterSound);

    if (std::optional<bool> ready = rewardedVideoReady())
        if (Button* button = doubleRewardBtn.get()) button->setInteractable(*ready);

    totalRewardEarned = shown;
}

void UIController::doubleReward() {
    prefs().setInt(GameConfiguration::gameCashKey, add(prefs().getInt(GameConfiguration::gameCashKey, 0), totalTemp2));
    totalRewardEarned = add(totalRewardEarned, totalRewardEarned);
    setLabel(totalRewardText, totalRewardEarned);
    if (Button* button = doubleRewardBtn.get()) button->setInteractable(false);
}

} // namespace strike
