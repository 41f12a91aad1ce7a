#pragma once
// HintPanels: the panels that stand in front of the HUD for a moment — the hint offer with the
// mission timer, the hint's details, and the flash-bang instructions.

#include <string>

namespace strike {

class UIController;

struct HintPanels {
    static void showHintAndTimer(UIController& ui);
    static void showHintDetails(UIController& ui, std::string hintText);
    static void showFlashBangInstructions(UIController& ui);
    // Closes the instructions; the flash-bang button appears.
    static void gotFlashBangInstructions(UIController& ui);
};

} // namespace strike
