/*
 * Turns member functions of the mission controller into the plain callbacks stored in a
 * HudActions. Each callback copies the shared pointer to the slot, not the Ref inside it, so a
 * controller put there after missionActions returns is seen by the callbacks already handed out.
 * The shared pointer itself is used without a check, so it must be non-null even while the Ref it
 * holds is still empty.
 */
#include "scenes/gameplay/HudWiring.h"

#include "ads/AdsManager.h"
#include "gameplay/GameController.h"

#include <functional>

namespace strike::gameplay_scene {

namespace {

// The controller is looked up at each press, not while binding. The type of `op` picks between
// this overload and the two below.
std::function<void()> bind(const ControllerSlot& slot, void (GameController::*op)()) {
    return [slot, op] {
        if (GameController* gc = slot->get()) (gc->*op)();
    };
}

std::function<void(bool)> bind(const ControllerSlot& slot, void (GameController::*op)(bool)) {
    return [slot, op](bool down) {
        if (GameController* gc = slot->get()) (gc->*op)(down);
    };
}

// Fixes `argument` at binding time, which turns a one-argument operation into the no-argument
// callback a button needs.
std::function<void()> bind(const ControllerSlot& slot, void (GameController::*op)(int), int argument) {
    return [slot, op, argument] {
        if (GameController* gc = slot->get()) (gc->*op)(argument);
    };
}

// The fire button is one hold control for two operations.
std::function<void(bool)> bindFire(const ControllerSlot& slot) {
    return [slot](bool down) {
        GameController* gc = slot->get();
        if (!gc) return;
        if (down)
            gc->onFireBtnDown();
        else
            gc->onFireBtnUp();
    };
}

// The result panel's double-reward button asks for a rewarded video; its reward doubles the
// mission's reward through the controller.
std::function<void()> askForDoubleReward(const ControllerSlot& slot) {
    return [slot] {
        if (GameController* gc = slot->get()) gc->doubleRewardOnClick();
        AdsManager* ads = AdsManager::Instance.get();
        // With no rewarded video ready the press ends here, and addRewardAfterWatchingAd is not
        // reached.
        if (!ads || !ads->HasRewardedVideo()) return;
        // The reward callback copies the slot and looks the controller up again, since `gc` from
        // the press may be gone by the time the ad calls back.
        ads->ShowRewardedAd([slot] {
            if (GameController* gc = slot->get()) gc->addRewardAfterWatchingAd(0, "DoubleReward");
        });
    };
}

} // namespace

HudActions missionActions(const ControllerSlot& slot) {
    HudActions a;
    a.startMission = bind(slot, &GameController::startMissionOnClick);
    a.fire = bindFire(slot);
    a.selectMainGun = bind(slot, &GameController::selectMainGun);
    a.selectSecondaryGun = bind(slot, &GameController::selectSecondaryGun);
    // selectBomb serves both throwables, told apart by its argument: 1 from the grenade button, 2
    // from the flash bang button.
    a.selectGrenade = bind(slot, &GameController::selectBomb, 1);
    a.selectFlashBang = bind(slot, &GameController::selectBomb, 2);
    a.throwGrenade = bind(slot, &GameController::throughGrenade);
    a.reload = bind(slot, &GameController::reloadWeapon);
    a.aim = bind(slot, &GameController::Zooming);
    a.crouch = bind(slot, &GameController::Crouch);
    a.jump = bind(slot, &GameController::Jump);
    a.autoShoot = bind(slot, &GameController::OnAutoShoot);
    a.showHint = bind(slot, &GameController::showHintOnClick);
    a.hintGotIt = bind(slot, &GameController::hintGotItOnClick);
    a.pause = bind(slot, &GameController::pauseGameOnClick);
    a.resume = bind(slot, &GameController::resumeGameOnclick);
    a.plantBomb = bind(slot, &GameController::plantBombOnClick);
    a.doubleReward = askForDoubleReward(slot);
    return a;
}

} // namespace strike::gameplay_scene
