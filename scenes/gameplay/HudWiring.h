#pragma once
// HudWiring: the HUD buttons that belong to the mission controller, bound to it. The HUD is
// built before the controller (so the HUD wakes first), so the bindings hold a slot the builder
// fills once the controller exists; a press with the slot empty or its controller gone does
// nothing. The touch input controller's buttons (walk, run, next grenade) stay unbound until
// that controller exists.

#include "gameplay/GameController.h"
#include "platform/core/Ref.h"
#include "scenes/HudBuilder.h"

#include <functional>
#include <memory>

namespace strike::gameplay_scene {

using ControllerSlot = std::shared_ptr<Ref<GameController>>;

inline std::function<void()> bind(const ControllerSlot& slot, void (GameController::*op)()) {
    return [slot, op] {
        if (GameController* gc = slot->get()) (gc->*op)();
    };
}

inline std::function<void(bool)> bind(const ControllerSlot& slot, void (GameController::*op)(bool)) {
    return [slot, op](bool down) {
        if (GameController* gc = slot->get()) (gc->*op)(down);
    };
}

inline std::function<void()> bind(const ControllerSlot& slot, void (GameController::*op)(int), int argument) {
    return [slot, op, argument] {
        if (GameController* gc = slot->get()) (gc->*op)(argument);
    };
}

// The fire button is one hold control for two operations.
inline std::function<void(bool)> bindFire(const ControllerSlot& slot) {
    return [slot](bool down) {
        GameController* gc = slot->get();
        if (!gc) return;
        if (down)
            gc->onFireBtnDown();
        else
            gc->onFireBtnUp();
    };
}

inline HudActions missionActions(const ControllerSlot& slot) {
    HudActions a;
    a.startMission = bind(slot, &GameController::startMissionOnClick);
    a.fire = bindFire(slot);
    a.selectMainGun = bind(slot, &GameController::selectMainGun);
    a.selectSecondaryGun = bind(slot, &GameController::selectSecondaryGun);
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
    a.doubleReward = bind(slot, &GameController::doubleRewardOnClick);
    return a;
}

} // namespace strike::gameplay_scene
