#pragma once
// UISetting: the settings screen. The sound toggle switches the menu sounds ("sound": 0 on, 1 off)
// and mutes or unmutes the menu music, which plays on the object tagged "MainCamera"; its picture
// shows the state. The slider stores every value it takes as the look sensitivity
// ("Sensitivity", read by the next mission), including the value it settles on at scene start
// (an absent key reads 0, so the slider goes to its lowest value). Beside it the finer look
// settings (LookSettings): the invert switch, whose caption says ON or OFF, and the sliders of the
// vertical factor and of the factor while aiming down the sights, each stored as it changes.
// Done goes back.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/Sprite.h"

#include <memory>

namespace strike {

class Button;
class Slider;

class UISetting : public Behaviour {
public:
    static constexpr const char* kMusicTag = "MainCamera";

    UISetting() = default;
    UISetting(const UISetting& other) = default;

    // --- set by the scene builder ---
    Ref<Button> btn_Sound; // its Image shows spr_On or spr_Off
    Ref<Button> btn_Done;
    Ref<Slider> slider_Sensitivity; // its range is scene content
    std::shared_ptr<const Sprite> spr_On;
    std::shared_ptr<const Sprite> spr_Off;
    Ref<Button> btn_InvertY;             // its first child's Text shows "ON" or "OFF"
    Ref<Slider> slider_LookSensitivityY; // range LookSettings' factor limits
    Ref<Slider> slider_AimSensitivity;

protected:
    void awake() override;
    void start() override;

private:
    void OnSoundToggle();
    void OnSensitivity(float value);
    void OnDone();
    void UpdateSprite();
    void OnInvertYToggle();
    void UpdateInvertCaption(bool inverted);
};

} // namespace strike
