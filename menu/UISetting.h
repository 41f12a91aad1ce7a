#pragma once
// UISetting: the settings screen. The sound toggle switches the menu sounds ("sound": 0 on, 1 off)
// and mutes or unmutes the menu music, which plays on the object tagged "MainCamera"; its picture
// shows the state. The slider stores every value it takes as the look sensitivity
// ("Sensitivity", read by the next mission), including the value it settles on at scene start
// (an absent key reads 0, so the slider goes to its lowest value). Beside it the finer look
// settings (LookSettings): the invert switch, whose caption says ON or OFF, and the sliders of the
// vertical factor and of the factor while aiming down the sights, each stored as it changes. The
// HUD and display switches: left-handed HUD (HudHandedness, for the next mission), the frame-rate
// cap stepping through 30, 60, 120 and OFF, and vsync (FrameRateSettings); each caption shows
// the stored value, and a frame-rate change is stored and handed to the window at once
// (FrameRateControl; headless there is no window and only the profile changes). Done goes back.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/Sprite.h"

#include <memory>

namespace strike {

class Button;
class Slider;
struct FrameRateSettings;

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
    Ref<Button> btn_LeftHanded; // captions, on their first child's Text: "ON" or "OFF"
    Ref<Button> btn_FrameRate;  // "30", "60", "120" or "OFF"
    Ref<Button> btn_Vsync;      // "ON" or "OFF"

    // The frame-rate button's caption for a cap (0: "OFF").
    static const char* frameRateCaption(int cap);

protected:
    void awake() override;
    void start() override;

private:
    void OnSoundToggle();
    void OnSensitivity(float value);
    void OnDone();
    void UpdateSprite();
    void OnInvertYToggle();
    void OnLeftHandedToggle();
    void OnFrameRate();
    void OnVsyncToggle();
    // Stores the frame-rate choices, hands them to the window and shows them.
    void ApplyFrameRate(const FrameRateSettings& settings);
    static void ShowCaption(const Ref<Button>& button, const char* caption);
};

} // namespace strike
