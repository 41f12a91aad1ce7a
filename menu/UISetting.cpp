/*
 * Connects the settings screen's buttons and sliders to the stored preferences. awake() attaches
 * the listeners, then start() fills the widgets from the store; a switch reads its stored value
 * afresh, writes the changed one and redraws its caption or picture, so the screen keeps no copy
 * of a setting. The sound switch and the main sensitivity go through GameConfiguration, the other
 * settings through PreferenceStore. A widget that is not set or is gone is skipped.
 */
#include "menu/UISetting.h"

#include "menu/UIManager.h"
#include "platform/app/FrameRateControl.h"
#include "platform/app/FrameRateSettings.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/kit/LookSettings.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "profile/GameConfiguration.h"
#include "profile/HudHandedness.h"

namespace strike {

void UISetting::awake() {
    // The listeners hold a Ref and look it up on each call, so a click that comes after this
    // screen was destroyed does nothing instead of calling into a dead object.
    Ref<UISetting> self = this;
    if (Button* sound = btn_Sound.get())
        sound->onClick().addListener([self] {
            if (UISetting* s = self.get()) s->OnSoundToggle();
        });
    if (Button* done = btn_Done.get())
        done->onClick().addListener([self] {
            if (UISetting* s = self.get()) s->OnDone();
        });
    if (Slider* slider = slider_Sensitivity.get())
        slider->onValueChanged().addListener([self](float value) {
            if (UISetting* s = self.get()) s->OnSensitivity(value);
        });
    if (Button* invert = btn_InvertY.get())
        invert->onClick().addListener([self] {
            if (UISetting* s = self.get()) s->OnInvertYToggle();
        });
    // Saves repeating the null check and listener for buttons whose handler takes no arguments;
    // the handler is kept as a member pointer and called on the looked-up screen.
    const auto bind = [self](const Ref<Button>& button, void (UISetting::*handler)()) {
        if (Button* b = button.get())
            b->onClick().addListener([self, handler] {
                if (UISetting* s = self.get()) (s->*handler)();
            });
    };
    bind(btn_LeftHanded, &UISetting::OnLeftHandedToggle);
    bind(btn_FrameRate, &UISetting::OnFrameRate);
    bind(btn_Vsync, &UISetting::OnVsyncToggle);
    // These two sliders write straight to the store and touch no member of the screen, so they
    // need no Ref to it.
    if (Slider* slider = slider_LookSensitivityY.get())
        slider->onValueChanged().addListener(
            [](float value) { LookSettings::storeVerticalFactor(PreferenceStore::current(), value); });
    if (Slider* slider = slider_AimSensitivity.get())
        slider->onValueChanged().addListener(
            [](float value) { LookSettings::storeAimFactor(PreferenceStore::current(), value); });
}

void UISetting::start() {
    // setValue raises the listener added in awake(), so the value the slider settles on is stored
    // again by OnSensitivity.
    if (Slider* slider = slider_Sensitivity.get())
        slider->setValue(GameConfiguration::GetFloatGameKeyValue(GameConfiguration::sensitivityKey));
    // The finer look settings show what is stored without writing it back.
    const LookSettings look = LookSettings::read(PreferenceStore::current());
    if (Slider* slider = slider_LookSensitivityY.get()) slider->setValueWithoutNotify(look.verticalFactor);
    if (Slider* slider = slider_AimSensitivity.get()) slider->setValueWithoutNotify(look.aimFactor);
    UpdateSprite();
    ShowCaption(btn_InvertY, look.invertY ? "ON" : "OFF");
    // So do the HUD and display switches; a damaged value shows (and on a change stores) its default.
    const PreferenceStore& prefs = PreferenceStore::current();
    ShowCaption(btn_LeftHanded, HudHandedness::leftHanded(prefs) ? "ON" : "OFF");
    const FrameRateSettings frames = FrameRateSettings::read(prefs);
    ShowCaption(btn_FrameRate, frameRateCaption(frames.cap));
    ShowCaption(btn_Vsync, frames.vsync ? "ON" : "OFF");
}

void UISetting::OnInvertYToggle() {
    const bool inverted = LookSettings::read(PreferenceStore::current()).invertY;
    LookSettings::storeInvertY(PreferenceStore::current(), !inverted);
    // inverted is the value before the click, so the caption shows its opposite, the one just
    // stored.
    ShowCaption(btn_InvertY, !inverted ? "ON" : "OFF");
    GameConfiguration::PlayButtonSound();
}

void UISetting::OnLeftHandedToggle() {
    PreferenceStore& prefs = PreferenceStore::current();
    const bool left = !HudHandedness::leftHanded(prefs);
    HudHandedness::storeLeftHanded(prefs, left);
    ShowCaption(btn_LeftHanded, left ? "ON" : "OFF");
    GameConfiguration::PlayButtonSound();
}

void UISetting::OnFrameRate() {
    FrameRateSettings frames = FrameRateSettings::read(PreferenceStore::current());
    frames.cap = FrameRateSettings::nextCap(frames.cap);
    ApplyFrameRate(frames);
}

void UISetting::OnVsyncToggle() {
    FrameRateSettings frames = FrameRateSettings::read(PreferenceStore::current());
    frames.vsync = !frames.vsync;
    ApplyFrameRate(frames);
}

// Both frame-rate buttons end here with a full pair of choices: the handler read both and changed
// one, and both are stored and shown again.
void UISetting::ApplyFrameRate(const FrameRateSettings& frames) {
    frames.store(PreferenceStore::current());
    FrameRateControl::applyTo(engine(), frames);
    ShowCaption(btn_FrameRate, frameRateCaption(frames.cap));
    ShowCaption(btn_Vsync, frames.vsync ? "ON" : "OFF");
    GameConfiguration::PlayButtonSound();
}

// Returns string literals, so the caller need not keep or free them; a cap outside the four listed
// shows a question mark.
const char* UISetting::frameRateCaption(int cap) {
    switch (cap) {
    case 0:
        return "OFF";
    case 30:
        return "30";
    case 60:
        return "60";
    case 120:
        return "120";
    default:
        return "?";
    }
}

void UISetting::ShowCaption(const Ref<Button>& button, const char* caption) {
    Button* b = button.get();
    // The caption sits on the first child, so a button without children is left alone before
    // child(0) is asked for.
    if (!b || b->transform().childCount() == 0) return;
    if (Text* text = b->transform().child(0)->gameObject().getComponent<Text>()) text->setText(caption);
}

void UISetting::UpdateSprite() {
    // The stored number is reversed: 0 means sound on and gives setMute(false), 1 gives
    // setMute(true).
    const bool on = GameConfiguration::GetIntegerGameKeyValue(GameConfiguration::gameSoundKey) == 0;
    if (Button* sound = btn_Sound.get())
        if (Image* picture = sound->gameObject().getComponent<Image>())
            picture->setSprite(on ? spr_On : spr_Off);
    if (GameObject* camera = scene().findWithTag(kMusicTag))
        if (AudioSource* music = camera->getComponent<AudioSource>()) music->setMute(!on);
}

void UISetting::OnSoundToggle() {
    const bool wasOn = GameConfiguration::GetIntegerGameKeyValue(GameConfiguration::gameSoundKey) == 0;
    GameConfiguration::SetIntegerGameKeyValue(GameConfiguration::gameSoundKey, wasOn ? 1 : 0);
    // UpdateSprite reads the key again, so the new value has to be stored before this call.
    UpdateSprite();
    GameConfiguration::PlayButtonSound();
}

void UISetting::OnSensitivity(float value) {
    GameConfiguration::SetFloatGameKeyValue(GameConfiguration::sensitivityKey, value);
}

void UISetting::OnDone() {
    if (UIManager* manager = UIManager::Instance()) manager->GoBack();
    GameConfiguration::PlayButtonSound();
}

} // namespace strike
