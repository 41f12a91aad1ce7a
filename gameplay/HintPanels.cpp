// HintPanels: the hint offer and details, and the flash-bang instructions.

#include "gameplay/HintPanels.h"

#include "gameplay/HudWidgets.h"
#include "gameplay/UIController.h"

namespace strike {

// Swaps whole groups of HUD objects by showing and hiding them, keeping no state of its own; the
// objects belong to the controller passed in.
void HintPanels::showHintAndTimer(UIController& ui) {
    HudWidgets::setShown(ui.hintMenuParent, true);
    HudWidgets::setShown(ui.hudParent, false);
    HudWidgets::setShown(ui.timerObj, true);
}

void HintPanels::showHintDetails(UIController& ui, std::string hintText) {
    // The text is set before the panel appears, so an earlier hint is not shown.
    HudWidgets::setLabel(ui.hintDetailText, std::move(hintText));
    HudWidgets::setShown(ui.hintBtnObj, false);
    HudWidgets::setShown(ui.hintDeatilObj, true);
}

void HintPanels::showFlashBangInstructions(UIController& ui) {
    HudWidgets::setShown(ui.hudParent, false);
    HudWidgets::setShown(ui.flashBangInstructionPopup, true);
}

// Undoes showFlashBangInstructions and also reveals the flash-bang button.
void HintPanels::gotFlashBangInstructions(UIController& ui) {
    HudWidgets::setShown(ui.hudParent, true);
    HudWidgets::setShown(ui.flashBangInstructionPopup, false);
    HudWidgets::setShown(ui.flashbangBtn, true);
}

} // namespace strike
