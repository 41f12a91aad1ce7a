#pragma once
// HudButtons: the in-mission HUD's buttons that come and go — the bomb button (shown, then made
// pressable, then hidden once planted), the throwable buttons, and the auto-aim switch that
// trades the fire button for the automatic-fire button.

namespace strike {

class UIController;

struct HudButtons {
    // Shown, not pressable: the bomb is carried but not at its place yet.
    static void showBombBtn(UIController& ui);
    static void enableBombBtn(UIController& ui);
    static void hideBombBtn(UIController& ui);
    static void showGrenadeBtns(UIController& ui);
    static void hideGrenadeBtns(UIController& ui);
    // Stores "YES" or "NO" under "isManualShoot" and flushes it at once.
    static void AutoAimPress(UIController& ui, bool isAutoShoot);
};

} // namespace strike
