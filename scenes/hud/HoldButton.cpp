/*
 * Tracks one finger by its pointer id, so a second finger neither presses again nor ends the hold.
 */
#include "scenes/hud/HoldButton.h"

#include "platform/ui/Selectable.h"

namespace strike::hud {

void HoldButton::onPointerDown(PointerEventData& data) {
    if (held() || data.button != 0) return;
    if (Selectable* s = getComponent<Selectable>(); s && !s->isInteractable()) return;
    finger_ = data.pointerId;
    if (onHold_) onHold_(true);
}

void HoldButton::onPointerUp(PointerEventData& data) {
    if (data.pointerId == finger_) letGo();
}

void HoldButton::onDisable() { letGo(); }

void HoldButton::letGo() {
    if (!held()) return;
    // Cleared before the callback, so a callback that disables this button does not release twice.
    finger_ = -1;
    if (onHold_) onHold_(false);
}

} // namespace strike::hud
