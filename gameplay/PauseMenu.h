#pragma once
// PauseMenu: the pause menu over the HUD, its sound switch ("Sound": 1 on, 0 off; the listener
// volume follows) and its look-sensitivity slider ("Sensitivity" and "MySliderValue", which the
// kit's look component re-reads), and the finer look settings (LookSettings: invert, vertical
// factor, factor while aiming), which it shows as stored and stores on a player's change.

namespace strike {

class UIController;

struct PauseMenu {
    // The menu opens on the stored sensitivity and sound state.
    static void showPauseMenu(UIController& ui);
    static void hidePauseMenu(UIController& ui);
    static void soundsBtnOnClick(UIController& ui);
    // The switch's picture and the listener volume from "Sound".
    static void setUpSound(UIController& ui);
    static void sensitivitySliderOnClick(UIController& ui);
    static void invertYBtnOnClick(UIController& ui);
    static void lookSensitivityYSliderOnClick(UIController& ui);
    static void aimSensitivitySliderOnClick(UIController& ui);
    // "MySliderValue" and "Sensitivity" when absent.
    static constexpr float kDefaultSlider = 0.5f;
};

} // namespace strike
