// HostageObjective: the hostages reached or lost.

#include "gameplay/HostageObjective.h"

#include "gameplay/GameController.h"
#include "gameplay/MissionOutcome.h"
#include "gameplay/UIController.h"
#include "platform/core/Clock.h"
#include "platform/core/Engine.h"

namespace strike {

void HostageObjective::setHostageLevelCompleted(GameController& gc, MissionOutcome& outcome) {
    // Nothing below runs when the outcome refuses the completion, so a repeated call cannot freeze
    // the clock or show the panel again.
    if (!outcome.completeUnpaid()) return;
    saved_ = true;
    gc.engine().clock().setTimeScale(0.f);
    if (UIController* hud = gc.ui.get()) {
        // The figures are filled in before the panel opens.
        hud->showMissionFigures(gc.missionFigures());
        hud->showHostageLevelComplete();
    }
}

void HostageObjective::hostagesBurnt(GameController& gc) { gc.setGameOver(); }

} // namespace strike
