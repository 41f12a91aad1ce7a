// PauseAndHints: pause and resume, the hint offer and details, and taking control away.

#include "gameplay/PauseAndHints.h"

#include "gameplay/GameController.h"
#include "gameplay/LevelController.h"
#include "gameplay/MissionLinks.h"
#include "gameplay/MobleInputController.h"
#include "gameplay/UIController.h"
#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/kit/KitInput.h"

#include <string>

namespace strike {

// The offer hides the HUD, so the clock stops with it: nobody shoots a player who cannot
// answer. Closing the offer (either button) starts the clock again.
void PauseAndHints::showHintMenu(GameController& gc, bool playing) {
    if (!playing) return;
    gc.engine().clock().setTimeScale(0.f);
    if (UIController* hud = gc.ui.get()) hud->showHintAndTimer();
}

// The hint is read with the clock stopped.
void PauseAndHints::showHintOnClick(GameController& gc, bool playing) {
    MissionLinks::playClick(gc);
    if (!playing) return;
    gc.engine().clock().setTimeScale(0.f);
    if (UIController* hud = gc.ui.get()) hud->showHintDetails(gc.level ? gc.level->hintText : std::string());
}

void PauseAndHints::hintGotItOnClick(GameController& gc, bool playing, bool endedFrozen) {
    if (!endedFrozen) gc.engine().clock().setTimeScale(1.f);
    UIController* hud = gc.ui.get();
    if (!hud) return;
    MissionLinks::setShown(hud->hintMenuParent, false);
    if (playing) MissionLinks::setShown(hud->hudParent, true);
}

// A scripted moment: the player stops and the HUD goes away.
void PauseAndHints::takePlayerInput(GameController& gc) {
    if (MobleInputController* controller = MissionLinks::inputController(gc)) {
        controller->walkBtnUnPressed();
        controller->runBtnUnPressed();
    } else if (KitInput* in = MissionLinks::kitInput(gc)) {
        in->moveY = 0.f;
        in->sprintHold = false;
    }
    if (UIController* hud = gc.ui.get()) MissionLinks::setShown(hud->hudParent, false);
}

void PauseAndHints::pauseGameOnClick(GameController& gc, bool playing) {
    MissionLinks::playClick(gc);
    if (!playing) return;
    gc.engine().clock().setTimeScale(0.f);
    if (UIController* hud = gc.ui.get()) hud->showPauseMenu();
}

void PauseAndHints::resumeGameOnclick(GameController& gc, bool endedFrozen) {
    MissionLinks::playClick(gc);
    if (!endedFrozen) gc.engine().clock().setTimeScale(1.f);
    if (UIController* hud = gc.ui.get()) hud->hidePauseMenu();
}

} // namespace strike
