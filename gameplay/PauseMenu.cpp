// PauseMenu: opening and closing the pause menu, the sound switch and the sensitivity slider.

#include "gameplay/PauseMenu.h"

#include "gameplay/HudWidgets.h"
#include "gameplay/UIController.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/kit/KitLook.h"
#include "platform/kit/LookSettings.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace strike {

namespace {
PreferenceStore& prefs() { return PreferenceStore::current(); }

// The caption is the text on the button's first child; a button without children is left alone.
void showInvert(UIController& ui, bool inverted) {
    Button* invert = ui.invertYBtn.get();
    if (!invert || invert->transform().childCount() == 0) return;
    if (Text* caption = invert->transform().child(0)->gameObject().getComponent<Text>())
        caption->setText(inverted ? "ON" : "OFF");
}

// Call this after storing a setting, since the look component takes its values from the store.
void lookChanged(UIController& ui) {
    if (KitLook* look = ui.lookControl.get()) look->reReadSensitivity();
}
} // namespace

void PauseMenu::showPauseMenu(UIController& ui) {
    HudWidgets::setShown(ui.hudParent, false);
    // This slider is set with notification, while the two finer ones below are filled silently, so
    // showing their stored values does not count as a player's change.
    if (Slider* slider = ui.sensitivityslider.get())
        slider->setValue(prefs().getFloat("Sensitivity", kDefaultSlider));
    const LookSettings look = LookSettings::read(prefs());
    if (Slider* slider = ui.lookSensitivityYSlider.get()) slider->setValueWithoutNotify(look.verticalFactor);
    if (Slider* slider = ui.aimSensitivitySlider.get()) slider->setValueWithoutNotify(look.aimFactor);
    showInvert(ui, look.invertY);
    setUpSound(ui);
    HudWidgets::setShown(ui.pauseMenuParent, true);
}

// Only swaps the panels; the clock is restarted by the caller that resumes the game.
void PauseMenu::hidePauseMenu(UIController& ui) {
    HudWidgets::setShown(ui.hudParent, true);
    HudWidgets::setShown(ui.pauseMenuParent, false);
}

void PauseMenu::soundsBtnOnClick(UIController& ui) {
    // An absent value counts as on, so the first press stores 0. A stored value other than 1
    // counts as off and the press stores 1.
    prefs().setInt("Sound", prefs().getInt("Sound", 1) == 1 ? 0 : 1);
    setUpSound(ui);
}

void PauseMenu::setUpSound(UIController& ui) {
    bool on = prefs().getInt("Sound", 1) == 1;
    // The volume is set before the picture is looked up, so the switch still works on a HUD
    // without a sound image.
    AudioListener::setVolume(on ? 1.f : 0.f);
    Image* image = ui.soundsImg.get();
    if (!image) return;
    image->setSprite(on ? ui.soundsOn : ui.soundsOff);
    // Without pictures the switch keeps the size the builder gave it.
    if (image->sprite()) image->setNativeSize();
}

void PauseMenu::sensitivitySliderOnClick(UIController& ui) {
    Slider* slider = ui.sensitivityslider.get();
    if (!slider) {
        Log::warning("UIController::sensitivitySliderOnClick: no sensitivity slider on '",
                     ui.gameObject().name(), "'");
        return;
    }
    // Both keys get the same value, and both are written before the look component re-reads its
    // sensitivity.
    prefs().setFloat("Sensitivity", slider->value());
    prefs().setFloat("MySliderValue", slider->value());
    if (KitLook* look = ui.lookControl.get()) look->reReadSensitivity();
}

void PauseMenu::invertYBtnOnClick(UIController& ui) {
    // The new state is the opposite of the stored one, not of the caption, so the caption cannot
    // drift from the setting: it is written from the value just stored.
    const bool inverted = !LookSettings::read(prefs()).invertY;
    LookSettings::storeInvertY(prefs(), inverted);
    showInvert(ui, inverted);
    lookChanged(ui);
}

// Without a slider nothing is stored, and the look component merely re-reads what is already
// there.
void PauseMenu::lookSensitivityYSliderOnClick(UIController& ui) {
    if (Slider* slider = ui.lookSensitivityYSlider.get())
        LookSettings::storeVerticalFactor(prefs(), slider->value());
    lookChanged(ui);
}

// Works like the vertical factor, but stores the factor used while aiming.
void PauseMenu::aimSensitivitySliderOnClick(UIController& ui) {
    if (Slider* slider = ui.aimSensitivitySlider.get())
        LookSettings::storeAimFactor(prefs(), slider->value());
    lookChanged(ui);
}

} // namespace strike
