#include "menu/UISetting.h"

#include "menu/UIManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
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
}

void UISetting::start() {
    if (Slider* slider = slider_Sensitivity.get())
        slider->setValue(GameConfiguration::GetFloatGameKeyValue(GameConfiguration::sensitivityKey));
    UpdateSprite();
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
