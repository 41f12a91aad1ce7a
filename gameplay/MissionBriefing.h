#pragma once
// MissionBriefing: the briefing panel before a mission and the hand-over to the in-mission HUD.
// Both are waiting routines the mission controller starts on itself, so they check after each
// wait that the HUD is still there.

#include "platform/core/Routine.h"

#include <string>

namespace strike {

class UIController;

struct MissionBriefing {
    // The mission's text at once, the panel 1.5 s later, its start button 0.5 s after that.
    static Routine showLevelStartDetails(UIController& ui, std::string message);
    // The briefing goes, the HUD comes; ends one frame later.
    static Routine showHud(UIController& ui);
};

} // namespace strike
