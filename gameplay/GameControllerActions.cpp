// GameController: the player's buttons — start, fire, gun switch, reload, aim, stance, the
// automatic-fire switch, hints, taking control away, and pause. Most press or release a virtual
// button of the kit's input, or show and hide HUD elements.

#include "gameplay/GameController.h"

#include "gameplay/LevelController.h"
#include "gameplay/MobleInputController.h"
#include "gameplay/SceneTimer.h"
#include "gameplay/UIController.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/kit/KitAimBob.h"
#include "platform/kit/KitInput.h"
#include "platform/kit/KitPlayer.h"
#include "platform/kit/KitWeapon.h"
#include "platform/kit/KitWeaponRack.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace strike {

namespace {
void setShown(const Ref<GameObject>& object, bool shown) {
    if (GameObject* o = object.get()) o->setActive(shown);
}
} // namespace

void GameController::playClick() {
    if (UIController* hud = ui.get())
        if (AudioSource* click = hud->btnClick.get()) click->play();
}

MobleInputController* GameController::inputController() {
    if (!input) input = scene().findObjectOfType<MobleInputController>(true);
    return input.get();
}

void GameController::setGrenadeHold(bool hold) {
    if (MobleInputController* controller = inputController()) {
        hold ? controller->selectGrenade() : controller->deselectGrenade();
        if (controller->input) return;
    }
    if (KitInput* in = kitInput()) in->grenadeHold = hold;
}

KitAimBob* GameController::aimBob() const {
    const KitPlayer* player = _player.get();
    if (!player) return nullptr;
    if (KitAimBob* bob = player->aimBob.get()) return bob;
    return player->getComponent<KitAimBob>();
}

bool GameController::drawGun(int weaponNumber, std::string_view caller) {
    KitWeaponRack* rack = weaponRack.get();
    if (!rack) {
        Log::error("GameController::", caller, ": no weapon rack is set; the gun is not changed");
        return false;
    }
    const KitWeapon* gun = rack->weapon(weaponNumber);
    if (!gun || gun->isGrenade) {
        Log::error("GameController::", caller, ": kit weapon ", weaponNumber,
                   gun ? " is a grenade" : " does not exist", "; the gun is not changed");
        return false;
    }
    isGrenadeSelected = false;
    setGrenadeHold(false);
    rack->startSelectWeapon(weaponNumber, false, false);
    return true;
}

// The game-over screen and the hostage panel keep the clock frozen whatever menu closes.
bool GameController::endedFrozen() const { return outcome_ == Outcome::GameOver || hostagesSaved_; }

// The briefing's start button: the HUD replaces the briefing, and the level's mission-start
// timers begin counting.
void GameController::startMissionOnClick() {
    playClick();
    if (LevelController* lc = level.get()) lc->ChangePlayerPosition();
    if (UIController* hud = ui.get()) startRoutine("showHud", hud->showHud());
    SceneTimer::startAll(scene(), SceneTimer::Start::MissionStart);
}

// With a grenade in hand the first press puts it away for the main gun and fires nothing.
void GameController::onFireBtnDown() {
    if (isGrenadeSelected) {
        drawGun(mainGunIndex + 1, "onFireBtnDown");
        return;
    }
    if (KitInput* in = kitInput()) in->fireHold = true;
    updateAmmoInfo();
}

void GameController::onFireBtnUp() {
    if (KitInput* in = kitInput()) in->fireHold = false;
}

void GameController::selectMainGun() {
    if (!drawGun(mainGunIndex + 1, "selectMainGun")) return;
    setShown(seceondryGunButton, true);
    setShown(mainGunBottun, false);
}

// "SecondaryWeapon" is a store index like "selectedWeapon": kit weapon 6 when absent.
void GameController::selectSecondaryGun() {
    const int secondary = PreferenceStore::current().getInt("SecondaryWeapon", kDefaultSecondaryWeapon);
    if (!drawGun(secondary + 1, "selectSecondaryGun")) return;
    setShown(seceondryGunButton, false);
    setShown(mainGunBottun, true);
}

// A tap holds the reload button for kReloadPressSeconds; each tap schedules its own release.
// While a reload runs the tap only clicks.
void GameController::reloadWeapon() {
    playClick();
    if (const KitAimBob* bob = aimBob(); bob && bob->reloading) return;
    KitInput* in = kitInput();
    if (!in) return;
    in->reloadPress = true;
    invoke("stopReload", kReloadPressSeconds);
}

void GameController::stopReload() {
    if (KitInput* in = kitInput()) in->reloadPress = false;
}

void GameController::Zooming() {
    if (const KitAimBob* bob = aimBob(); bob && bob->reloading) return;
    if (KitInput* in = kitInput()) in->zoomHold = !in->zoomHold;
}

void GameController::Crouch(bool status) {
    if (KitInput* in = kitInput()) in->crouch(status);
}

void GameController::Jump(bool status) {
    if (KitInput* in = kitInput()) in->jumpPress = status;
}

// "isManualShoot" 1 means the kit fires by itself; any other value (the HUD's strings too)
// reads as off, so the first press always turns it on.
void GameController::OnAutoShoot() {
    PreferenceStore& prefs = PreferenceStore::current();
    prefs.setInt("isManualShoot", prefs.getInt("isManualShoot", 0) == 1 ? 0 : 1);
    InitAutoShoot();
}

void GameController::InitAutoShoot() {
    const bool automatic = PreferenceStore::current().getInt("isManualShoot", 0) == 1;
    setShown(shootBtn, !automatic);
    if (Button* toggle = btn_AutoShoot.get())
        if (Image* picture = toggle->getComponent<Image>()) picture->setSprite(automatic ? spr_autoOn : spr_autoOff);
}

void GameController::showHintMenu() {
    if (UIController* hud = ui.get()) hud->showHintAndTimer();
}

// The hint is read with the clock stopped.
void GameController::showHintOnClick() {
    playClick();
    if (outcome_ != Outcome::Playing) return;
    engine().clock().setTimeScale(0.f);
    if (UIController* hud = ui.get()) hud->showHintDetails(level ? level->hintText : std::string());
}

void GameController::hintGotItOnClick() {
    if (!endedFrozen()) engine().clock().setTimeScale(1.f);
    UIController* hud = ui.get();
    if (!hud) return;
    setShown(hud->hintMenuParent, false);
    if (outcome_ == Outcome::Playing) setShown(hud->hudParent, true);
}

// A scripted moment: the player stops and the HUD goes away.
void GameController::takePlayerInput() {
    if (MobleInputController* controller = inputController()) {
        controller->walkBtnUnPressed();
        controller->runBtnUnPressed();
    } else if (KitInput* in = kitInput()) {
        in->moveY = 0.f;
        in->sprintHold = false;
    }
    if (UIController* hud = ui.get()) setShown(hud->hudParent, false);
}

// Pausing an ended mission would let resume thaw a frozen end screen, so only a mission in
// play pauses.
void GameController::pauseGameOnClick() {
    playClick();
    if (outcome_ != Outcome::Playing) return;
    engine().clock().setTimeScale(0.f);
    if (UIController* hud = ui.get()) hud->showPauseMenu();
}

void GameController::resumeGameOnclick() {
    playClick();
    if (!endedFrozen()) engine().clock().setTimeScale(1.f);
    if (UIController* hud = ui.get()) hud->hidePauseMenu();
}

} // namespace strike
