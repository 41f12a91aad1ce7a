// HudReadouts: the HUD's counters.

#include "gameplay/HudReadouts.h"

#include "gameplay/HudWidgets.h"
#include "gameplay/UIController.h"
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace strike {

void HudReadouts::updateAmmoInfo(UIController& ui, int bulletsLeft, int totalBullets) {
    HudWidgets::setLabel(ui.ammoText, std::to_string(bulletsLeft) + "/" + std::to_string(totalBullets));
    // The zero check avoids dividing by zero, and the casts keep the fraction: 7 of 30 fills about
    // 0.23, where integer division would give 0.
    if (Image* fill = ui.ammoFillImage.get())
        fill->setFillAmount(
            totalBullets == 0 ? 0.f : static_cast<float>(bulletsLeft) / static_cast<float>(totalBullets));
}

void HudReadouts::updateHealth(UIController& ui, int health) {
    HudWidgets::setLabel(ui.HPText, std::to_string(health));
}

void HudReadouts::updateGrenadeCounter(UIController& ui, int val) {
    HudWidgets::setLabel(ui.grenadeCountText, std::to_string(val));
}

void HudReadouts::updateFlashCounter(UIController& ui, int val) {
    HudWidgets::setLabel(ui.flashbangCountText, std::to_string(val));
}

void HudReadouts::updateTimer(UIController& ui, float secondsLeft) {
    // Exactly 0 still counts as running, so 00:00 is shown; a negative time hides the timer and
    // leaves its old text in place.
    const bool running = secondsLeft >= 0.f;
    HudWidgets::setShown(ui.timerObj, running);
    if (!running) return;
    // Rounding up keeps 00:01 visible until the time is used up: 89.2 s becomes 90 and reads
    // 01:30.
    const int whole = static_cast<int>(std::ceil(secondsLeft));
    char text[16];
    // Only the minutes are capped, so 6005 s reads 99:05.
    std::snprintf(text, sizeof text, "%02d:%02d", std::min(whole / 60, 99), whole % 60);
    HudWidgets::setLabel(ui.timerText, text);
}

} // namespace strike
