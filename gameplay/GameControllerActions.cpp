// GameController: the operations the HUD's buttons and the level's scene events call. Starting
// the mission after the briefing is built; the fire, weapon, grenade, reload, aim, stance,
// auto-shoot, hint, bomb, hostage and pause operations are wired to their buttons and events and
// come with the objectives step: until then each logs "<name>: pending" once.

#include "gameplay/GameController.h"

#include "gameplay/LevelController.h"
#include "gameplay/SceneTimer.h"
#include "gameplay/UIController.h"
#include "platform/audio/AudioSource.h"

namespace strike {

void GameController::playClick() {
    if (UIController* hud = ui.get())
        if (AudioSource* click = hud->btnClick.get()) click->play();
}

// The briefing's start button: the HUD replaces the briefing, and the level's mission-start
// timers begin counting.
void GameController::startMissionOnClick() {
    playClick();
    if (LevelController* lc = level.get()) lc->ChangePlayerPosition();
    if (UIController* hud = ui.get()) startRoutine("showHud", hud->showHud());
    SceneTimer::startAll(scene(), SceneTimer::Start::MissionStart);
}

void GameController::onFireBtnDown() { pending("onFireBtnDown"); }
void GameController::onFireBtnUp() { pending("onFireBtnUp"); }
void GameController::selectMainGun() { pending("selectMainGun"); }
void GameController::selectSecondaryGun() { pending("selectSecondaryGun"); }
void GameController::selectBomb(int /*index*/) { pending("selectBomb"); }
void GameController::throughGrenade(bool /*status*/) { pending("throughGrenade"); }
void GameController::CustomFlashBang() { pending("CustomFlashBang"); }
void GameController::showFlashEffect() { pending("showFlashEffect"); }
void GameController::reloadWeapon() { pending("reloadWeapon"); }
void GameController::stopReload() { pending("stopReload"); }
void GameController::Zooming() { pending("Zooming"); }
void GameController::Crouch(bool /*status*/) { pending("Crouch"); }
void GameController::Jump(bool /*status*/) { pending("Jump"); }
void GameController::OnAutoShoot() { pending("OnAutoShoot"); }
void GameController::InitAutoShoot() { pending("InitAutoShoot"); }
void GameController::showHintMenu() { pending("showHintMenu"); }
void GameController::showHintOnClick() { pending("showHintOnClick"); }
void GameController::hintGotItOnClick() { pending("hintGotItOnClick"); }
void GameController::takePlayerInput() { pending("takePlayerInput"); }
void GameController::setHostageLevelCompleted() { pending("setHostageLevelCompleted"); }
void GameController::hostagesBurnt() { pending("hostagesBurnt"); }
void GameController::enablePlantBomb() { pending("enablePlantBomb"); }
void GameController::showBombBtn() { pending("showBombBtn"); }
void GameController::plantBombOnClick() { pending("plantBombOnClick"); }
void GameController::ChangePlayerPosition() { pending("ChangePlayerPosition"); }
void GameController::detotanteBomb() { pending("detotanteBomb"); }
void GameController::clearBombLevel() { pending("clearBombLevel"); }
void GameController::pauseGameOnClick() { pending("pauseGameOnClick"); }
void GameController::resumeGameOnclick() { pending("resumeGameOnclick"); }

} // namespace strike
