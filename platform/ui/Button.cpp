/*
 * Raises onClick for clicks of button 0 while the button is interactable.
 */
#include "platform/ui/Button.h"

namespace strike {

void Button::onPointerClick(PointerEventData& data) {
    if (data.button != 0 || !isInteractable()) return;
    onClick_.invoke();
}

} // namespace strike
