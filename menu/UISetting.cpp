#include "menu/UISetting.h"

#include "menu/UIManager.h"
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

namespace strike {

void UISetting::awake() {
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
    if (Slider* slider = slider_LookSensitivityY.get())
        slider->onValueChanged().addListener(
            [](float value) { LookSettings::storeVerticalFactor(PreferenceStore::current(), value); });
    if (Slider* slider = slider_AimSensitivity.get())
        slider->onValueChanged().addListener(
            [](float value) { LookSettings::storeAimFactor(PreferenceStore::current(), value); });
}

void UISetting::start() {
    if (Slider* slider = slider_Sensitivity.get())
        slider->setValue(GameConfiguration::GetFloatGameKeyValue(GameConfiguration::sensitivityKey));
    // The finer look settings show what is stored without writing it back.
    const LookSettings look = LookSettings::read(PreferenceStore::current());
    if (Slider* slider = slider_LookSensitivityY.get()) slider->setValueWithoutNotify(look.verticalFactor);
    if (Slider* slider = slider_AimSensitivity.get()) slider->setValueWithoutNotify(look.aimFactor);
    UpdateSprite();
    UpdateInvertCaption(look.invertY);
}

void UISetting::OnInvertYToggle() {
    const bool inverted = LookSettings::read(PreferenceStore::current()).invertY;
    LookSettings::storeInvertY(PreferenceStore::current(), !inverted);
    UpdateInvertCaption(!inverted);
    GameConfiguration::PlayButtonSound();
}

void UISetting::UpdateInvertCaption(bool inverted) {
    Button* invert = btn_InvertY.get();
    if (!invert || invert->transform().childCount() == 0) return;
    if (Text* caption = invert->transform().child(0)->gameObject().getComponent<Text>())
        caption->setText(inverted ? "ON" : "OFF");
}

void UISetting::UpdateSprite() {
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
