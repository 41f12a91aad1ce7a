// HudButtons: the bomb button's states, the throwable buttons and the auto-aim switch.

#include "gameplay/HudButtons.h"

#include "gameplay/HudWidgets.h"
#include "gameplay/UIController.h"
#include "platform/core/GameObject.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Button.h"

namespace strike {

void HudButtons::showBombBtn(UIController& ui) {
    HudWidgets::setShown(ui.bombBtn, true);
    if (GameObject* o = ui.bombBtn.get())
        if (Button* b = o->getComponent<Button>()) b->setInteractable(false);
}

void HudButtons::enableBombBtn(UIController& ui) {
    if (GameObject* o = ui.bombBtn.get())
        if (Button* b = o->getComponent<Button>()) b->setInteractable(true);
}

void HudButtons::hideBombBtn(UIController& ui) { HudWidgets::setShown(ui.bombBtn, false); }

void HudButtons::showGrenadeBtns(UIController& ui) {
    HudWidgets::setShown(ui.grenadeBtn, true);
    HudWidgets::setShown(ui.flashbangBtn, true);
}

void HudButtons::hideGrenadeBtns(UIController& ui) {
    HudWidgets::setShown(ui.grenadeBtn, false);
    HudWidgets::setShown(ui.flashbangBtn, false);
}

void HudButtons::AutoAimPress(UIController& ui, bool isAutoShoot) {
    PreferenceStore& prefs = PreferenceStore::current();
    prefs.setString("isManualShoot", isAutoShoot ? "YES" : "NO");
    HudWidgets::setShown(ui.autoShootBtn, !isAutoShoot);
    HudWidgets::setShown(ui.fireButton, isAutoShoot);
    // The switch is a setting the player expects to survive a crash right after pressing it.
    prefs.flush();
}

} // namespace strike
