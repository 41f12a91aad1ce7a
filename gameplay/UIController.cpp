// UIController: creation and enabling, leaving the mission, and the forwards to the HUD's parts.

#include "gameplay/UIController.h"

#include "gameplay/CombatFeedback.h"
#include "gameplay/HintPanels.h"
#include "gameplay/HudButtons.h"
#include "gameplay/HudReadouts.h"
#include "gameplay/HudWidgets.h"
#include "gameplay/MissionBriefing.h"
#include "gameplay/PauseMenu.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Slider.h"

#include <string>

namespace strike {

// From here on other code can find the HUD through instanse. The string in each pair below is what
// a scene event looks up, so it must stay as it is when the method behind it is renamed.
void UIController::awake() {
    // Cleared first: Ref assignment keeps a dead handle when the new object reuses the old one's
    // address (the HUD of the previous load), so it would read as null.
    instanse = nullptr;
    instanse = this;
    // No-argument operations, for scene events (triggers, timers) that call the HUD by name.
    defineOperation("showGameOver", &UIController::showGameOver);
    defineOperation("showHostageLevelComplete", &UIController::showHostageLevelComplete);
    defineOperation("showHintAndTimer", &UIController::showHintAndTimer);
    defineOperation("showGrenadeBtns", &UIController::showGrenadeBtns);
    defineOperation("hideGrenadeBtns", &UIController::hideGrenadeBtns);
    defineOperation("showFlashBangInstructions", &UIController::showFlashBangInstructions);
    defineOperation("gotFlashBangInstructions", &UIController::gotFlashBangInstructions);
    defineOperation("showBombBtn", &UIController::showBombBtn);
    defineOperation("enableBombBtn", &UIController::enableBombBtn);
    defineOperation("hideBombBtn", &UIController::hideBombBtn);
    defineOperation("showBombTimer", &UIController::showBombTimer);
    defineOperation("restartLevel", &UIController::restartLevel);
}

// Everything here is read again on each enable, so the HUD picks up audio sources added, or a
// slider value saved, while it was disabled.
void UIController::onEnable() {
    PreferenceStore& prefs = PreferenceStore::current();
    // Overwrites whatever was stored under this key, so another value does not survive the HUD
    // being enabled.
    prefs.setString("isManualShoot", "YES");
    // The HUD object's own sources, in the order they were added: click, then reward counter.
    AudioSource* sources[2] = {nullptr, nullptr};
    int found = 0;
    // Only the order among the audio sources counts: components Image, A, Text, B, C give A as the
    // click and B as the counter. The found < 2 test keeps the write inside the array and ignores
    // C; with A alone the second entry stays null.
    for (const auto& c : gameObject().components())
        if (auto* s = componentCast<AudioSource>(c.get()); s && found < 2) sources[found++] = s;
    btnClick_ = nullptr; // cleared first, as in awake
    counterSound_ = nullptr;
    btnClick_ = sources[0];
    counterSound_ = sources[1];
    // With nothing saved under this key the slider starts at PauseMenu::kDefaultSlider.
    if (Slider* slider = sensitivityslider.get())
        slider->setValue(prefs.getFloat("MySliderValue", PauseMenu::kDefaultSlider));
}

// Resolves the Ref on every call, so a caller gets null once the source is gone and must test the
// pointer before use.
AudioSource* UIController::btnClick() const { return btnClick_.get(); }
AudioSource* UIController::counterSound() const { return counterSound_.get(); }

// --- briefing ---

Routine UIController::showLevelStartDetails(std::string message) {
    return MissionBriefing::showLevelStartDetails(*this, std::move(message));
}
Routine UIController::showHud() { return MissionBriefing::showHud(*this); }

// --- end panels ---

void UIController::showMissionCompleteUI(int enemiesKilled, int enemiesReward, int headShots,
                                         int headshotsReward, int healthRemaining, int healthBonusReward) {
    // Called on the endPanels_ member, unlike the static showGameOver, because the running totals
    // behind totalTemp2() and totalRewardEarned() are kept there, one set per HUD.
    endPanels_.showMissionCompleteUI(*this, enemiesKilled, enemiesReward, headShots, headshotsReward,
                                     healthRemaining, healthBonusReward);
}
// Works on the same endPanels_ object as showMissionCompleteUI, so both share its totals.
void UIController::doubleReward() { endPanels_.doubleReward(*this); }
void UIController::showGameOver() { EndPanels::showGameOver(*this); }
void UIController::showHostageLevelComplete() { EndPanels::showHostageLevelComplete(*this); }

// --- hint and instruction panels ---

void UIController::showHintAndTimer() { HintPanels::showHintAndTimer(*this); }
void UIController::showHintDetails(std::string hintText) {
    HintPanels::showHintDetails(*this, std::move(hintText));
}
void UIController::showFlashBangInstructions() { HintPanels::showFlashBangInstructions(*this); }
void UIController::gotFlashBangInstructions() { HintPanels::gotFlashBangInstructions(*this); }

// --- HUD buttons and readouts ---

void UIController::showGrenadeBtns() { HudButtons::showGrenadeBtns(*this); }
void UIController::hideGrenadeBtns() { HudButtons::hideGrenadeBtns(*this); }
void UIController::showBombBtn() { HudButtons::showBombBtn(*this); }
void UIController::enableBombBtn() { HudButtons::enableBombBtn(*this); }
void UIController::hideBombBtn() { HudButtons::hideBombBtn(*this); }
// The timer display is shown by showHintAndTimer; the bomb's countdown itself is a scene event.
void UIController::showBombTimer() {}
void UIController::AutoAimPress(bool isAutoShoot) { HudButtons::AutoAimPress(*this, isAutoShoot); }

void UIController::updateAmmoInfo(int bulletsLeft, int totalBullets) {
    HudReadouts::updateAmmoInfo(*this, bulletsLeft, totalBullets);
}
void UIController::updateHealth(int health) { HudReadouts::updateHealth(*this, health); }
void UIController::updateGrenadeCounter(int val) { HudReadouts::updateGrenadeCounter(*this, val); }
void UIController::updateTimer(float secondsLeft) { HudReadouts::updateTimer(*this, secondsLeft); }
void UIController::showMissionFigures(const std::string& figures) {
    // Writes the same text to every label in the list, whichever panel is showing; an empty list
    // changes nothing.
    for (const Ref<Text>& text : endPanelFigures)
        HudWidgets::setLabel(text, figures);
}

void UIController::showObjective(std::string text) {
    // The emptiness test has to come before the move on the next line, because a moved-from string
    // has no dependable content. An empty text hides the parent and also clears the label.
    HudWidgets::setShown(objectiveParent, !text.empty());
    HudWidgets::setLabel(objectiveText, std::move(text));
}

void UIController::showHitMarker(bool head) {
    if (CombatFeedback* feedback = combatFeedback.get()) feedback->showHit(head);
}
void UIController::updateFlashCounter(int val) { HudReadouts::updateFlashCounter(*this, val); }

// --- pause menu ---

void UIController::showPauseMenu() { PauseMenu::showPauseMenu(*this); }
void UIController::hidePauseMenu() { PauseMenu::hidePauseMenu(*this); }
void UIController::soundsBtnOnClick() { PauseMenu::soundsBtnOnClick(*this); }
void UIController::setUpSound() { PauseMenu::setUpSound(*this); }
void UIController::sensitivitySliderOnClick() { PauseMenu::sensitivitySliderOnClick(*this); }
void UIController::invertYBtnOnClick() { PauseMenu::invertYBtnOnClick(*this); }
void UIController::lookSensitivityYSliderOnClick() { PauseMenu::lookSensitivityYSliderOnClick(*this); }
void UIController::aimSensitivitySliderOnClick() { PauseMenu::aimSensitivitySliderOnClick(*this); }

// --- leaving the mission ---

// isNext (the result panel's next button) leads to the menu like the main-menu button.
void UIController::loadMainMenu(bool /*isNext*/) { leaveMission("MainMenu"); }

void UIController::restartLevel() { leaveMission(sceneName); }

// The one way out of the mission, shared by the menu button and the restart; only the scene name
// differs.
void UIController::leaveMission(const std::string& scene) {
    if (AudioSource* click = btnClick_.get()) click->play();
    HudWidgets::setShown(loadingScreen, true);
    // The clock belongs to the engine, not to the scene, so a changed time scale, such as one set
    // for a pause, would otherwise carry over into the next scene.
    engine().clock().setTimeScale(1.f);
    SceneManager* scenes = SceneManager::find(engine());
    // Without a manager the call ends with a log entry, and the click, loading screen and time
    // scale set above stay in effect.
    if (!scenes) {
        Log::error("UIController::leaveMission: no SceneManager to load '", scene, "'");
        return;
    }
    // Kept last: nothing after it touches the HUD, whose scene this load replaces.
    scenes->loadScene(scene);
}

} // namespace strike
