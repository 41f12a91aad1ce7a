// UIController: creation, briefing, panels, counters, pause menu and leaving the mission. The
// mission-complete reward steps live in UIControllerRewards.cpp.

#include "gameplay/UIController.h"

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/kit/KitLook.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/scene/SceneManager.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

#include <string>

namespace strike {

namespace {

PreferenceStore& prefs() { return PreferenceStore::current(); }

constexpr float kDefaultSlider = 0.5f; // "MySliderValue" and "Sensitivity" when absent

void setShown(const Ref<GameObject>& object, bool shown) {
    if (GameObject* o = object.get()) o->setActive(shown);
}

// Counters are written every frame; an unchanged label is left alone.
void setLabel(const Ref<Text>& text, std::string value) {
    if (Text* t = text.get(); t && t->text() != value) t->setText(std::move(value));
}

void play(const Ref<AudioSource>& source) {
    if (AudioSource* s = source.get()) s->play();
}

} // namespace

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

void UIController::onEnable() {
    prefs().setString("isManualShoot", "YES");
    // The HUD object's own sources, in the order they were added: click, then reward counter.
    AudioSource* sources[2] = {nullptr, nullptr};
    int found = 0;
    for (const auto& c : gameObject().components())
        if (auto* s = dynamic_cast<AudioSource*>(c.get()); s && found < 2) sources[found++] = s;
    btnClick = nullptr; // cleared first, as in awake
    counterSound = nullptr;
    btnClick = sources[0];
    counterSound = sources[1];
    if (Slider* slider = sensitivityslider.get()) slider->setValue(prefs().getFloat("MySliderValue", kDefaultSlider));
}

// --- briefing ---

// The routine runs on the caller's behaviour, so it checks after each wait that the HUD is
// still there.
Routine UIController::showLevelStartDetails(std::string message) {
    Ref<UIController> self = this;
    setLabel(missionDetailText, std::move(message));
    if (GameObject* button = startMissionBtn.get()) button->transform().setLocalScale(glm::vec3(0.f));
    co_await wait(1.5f);
    if (!self) co_return;
    setShown(levelStartParent, true);
    co_await wait(0.5f);
    if (!self) co_return;
    if (GameObject* button = startMissionBtn.get()) {
        button->setActive(true);
        Tween::scale(button->transform(), glm::vec3(1.f), 0.3f, Ease::OutBack);
    }
}

Routine UIController::showHud() {
    setShown(levelStartParent, false);
    setShown(hudParent, true);
    co_await nextFrame();
}

// --- other panels ---

void UIController::showGameOver() {
    setShown(hudParent, false);
    setShown(gameOverParent, true);
}

void UIController::showHostageLevelComplete() {
    setShown(hudParent, false);
    setShown(hostageLevelCompleteParent, true);
}

void UIController::showHintAndTimer() {
    setShown(hintMenuParent, true);
    setShown(hudParent, false);
    setShown(timerObj, true);
}

void UIController::showHintDetails(std::string hintText) {
    setLabel(hintDetailText, std::move(hintText));
    setShown(hintBtnObj, false);
    setShown(hintDeatilObj, true);
}

void UIController::showFlashBangInstructions() {
    setShown(hudParent, false);
    setShown(flashBangInstructionPopup, true);
}

void UIController::gotFlashBangInstructions() {
    setShown(hudParent, true);
    setShown(flashBangInstructionPopup, false);
    setShown(flashbangBtn, true);
}

void UIController::showGrenadeBtns() {
    setShown(grenadeBtn, true);
    setShown(flashbangBtn, true);
}

void UIController::hideGrenadeBtns() {
    setShown(grenadeBtn, false);
    setShown(flashbangBtn, false);
}

void UIController::showBombBtn() {
    setShown(bombBtn, true);
    if (GameObject* o = bombBtn.get())
        if (Button* b = o->getComponent<Button>()) b->setInteractable(false);
}

void UIController::enableBombBtn() {
    if (GameObject* o = bombBtn.get())
        if (Button* b = o->getComponent<Button>()) b->setInteractable(true);
}

void UIController::hideBombBtn() { setShown(bombBtn, false); }

// The timer display is shown by showHintAndTimer; the bomb's countdown itself is a scene event.
void UIController::showBombTimer() {}

// --- counters ---

void UIController::updateAmmoInfo(int bulletsLeft, int totalBullets) {
    setLabel(ammoText, std::to_string(bulletsLeft) + "/" + std::to_string(totalBullets));
    if (Image* fill = ammoFillImage.get())
        fill->setFillAmount(totalBullets == 0 ? 0.f : static_cast<float>(bulletsLeft) / static_cast<float>(totalBullets));
}

void UIController::updateHealth(int health) { setLabel(HPText, std::to_string(health)); }
void UIController::updateGrenadeCounter(int val) { setLabel(grenadeCountText, std::to_string(val)); }
void UIController::updateFlashCounter(int val) { setLabel(flashbangCountText, std::to_string(val)); }

// --- pause menu ---

void UIController::showPauseMenu() {
    setShown(hudParent, false);
    if (Slider* slider = sensitivityslider.get()) slider->setValue(prefs().getFloat("Sensitivity", kDefaultSlider));
    setUpSound();
    setShown(pauseMenuParent, true);
}

void UIController::hidePauseMenu() {
    setShown(hudParent, true);
    setShown(pauseMenuParent, false);
}

void UIController::soundsBtnOnClick() {
    prefs().setInt("Sound", prefs().getInt("Sound", 1) == 1 ? 0 : 1);
    setUpSound();
}

void UIController::setUpSound() {
    bool on = prefs().getInt("Sound", 1) == 1;
    AudioListener::setVolume(on ? 1.f : 0.f);
    Image* image = soundsImg.get();
    if (!image) return;
    image->setSprite(on ? soundsOn : soundsOff);
    // Without pictures the switch keeps the size the builder gave it.
    if (image->sprite()) image->setNativeSize();
}

void UIController::sensitivitySliderOnClick() {
    Slider* slider = sensitivityslider.get();
    if (!slider) {
        Log::warning("UIController::sensitivitySliderOnClick: no sensitivity slider on '", gameObject().name(), "'");
        return;
    }
    prefs().setFloat("Sensitivity", slider->value());
    prefs().setFloat("MySliderValue", slider->value());
    if (KitLook* look = lookControl.get()) look->reReadSensitivity();
}

// --- auto-aim switch ---

void UIController::AutoAimPress(bool isAutoShoot) {
    prefs().setString("isManualShoot", isAutoShoot ? "YES" : "NO");
    setShown(autoShootBtn, !isAutoShoot);
    setShown(fireButton, isAutoShoot);
    // The switch is a setting the player expects to survive a crash right after pressing it.
    prefs().flush();
}

// --- leaving the mission ---

// isNext (the result panel's next button) leads to the menu like the main-menu button.
void UIController::loadMainMenu(bool /*isNext*/) { leaveMission("MainMenu"); }

void UIController::restartLevel() { leaveMission(sceneName); }

void UIController::leaveMission(const std::string& scene) {
    play(btnClick);
    setShown(loadingScreen, true);
    engine().clock().setTimeScale(1.f);
    SceneManager* scenes = SceneManager::find(engine());
    if (!scenes) {
        Log::error("UIController::leaveMission: no SceneManager to load '", scene, "'");
        return;
    }
    scenes->loadScene(scene);
}

} // namespace strike
