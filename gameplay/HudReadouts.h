#pragma once
// HudReadouts: the in-mission HUD's counters — ammunition as text and as a filled bar, health,
// the grenade and flash-bang counts, and the mission timer. The mission controller writes them
// every frame.

namespace strike {

class UIController;

struct HudReadouts {
    // "7/30" and a bar filled to 7 / 30 (empty when a clip holds nothing).
    static void updateAmmoInfo(UIController& ui, int bulletsLeft, int totalBullets);
    static void updateHealth(UIController& ui, int health);
    static void updateGrenadeCounter(UIController& ui, int val);
    static void updateFlashCounter(UIController& ui, int val);
    // The mission timer: shown as "MM:SS" while a countdown runs (`secondsLeft` >= 0, rounded
    // up to the whole second), hidden otherwise.
    static void updateTimer(UIController& ui, float secondsLeft);
};

} // namespace strike
