// GameController: the scene-start sequence, the per-frame HUD refresh and the named operations.
// The mission's outcomes live in GameControllerMission.cpp, the player's buttons and the
// objectives in GameControllerActions.cpp.

#include "gameplay/GameController.h"

#include "gameplay/LevelController.h"
#include "gameplay/UIController.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/kit/KitInput.h"
#include "platform/kit/KitPlayer.h"
#include "platform/kit/KitWeapon.h"
#include "platform/kit/KitWeaponRack.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Text.h"

#include <cmath>
#include <string>

namespace strike {

namespace {
PreferenceStore& prefs() { return PreferenceStore::current(); }
} // namespace

void GameController::awake() {
    defineOperations();
    InitAutoShoot();
    for (const Ref<GameObject>& object : levels)
        if (GameObject* o = object.get()) o->setActive(false);
    chooseWeapon();
    engine().clock().setTimeScale(1.f);
    activateLevel();
    placePlayer();
    UIController* hud = ui.get();
    if (hud && level)
        startRoutine("showLevelStartDetails", hud->showLevelStartDetails(level->missionDetails));
    updateAmmoInfo();
    AudioListener::setVolume(prefs().getInt("Sound", 1) == 1 ? 1.f : 0.f);
    startRoutine("fadeInMusic", fadeInMusic());
    if (!instance) instance = this;
    invoke("DelayMy", 1.f);
}

// "selectedWeapon" is a store index; a value outside the weapon list plays weapon 0.
void GameController::chooseWeapon() {
    mainGunIndex = prefs().getInt("selectedWeapon", 0);
    const int count = static_cast<int>(weapons.size());
    if (mainGunIndex < 0 || mainGunIndex >= count) {
        Log::warning("GameController::awake: \"selectedWeapon\" ", mainGunIndex, " is outside the ", count,
                     " weapons of the scene; weapon 0 is equipped");
        mainGunIndex = 0;
    }
    if (KitWeaponRack* rack = weaponRack.get())
        rack->firstWeapon = mainGunIndex + 1;
    else
        Log::error("GameController::awake: no weapon rack is set; the kit draws its own first weapon");
}

// "SelectedLevel" is 1-based; a value outside the level list (0 when absent) plays level 1.
void GameController::activateLevel() {
    int n = prefs().getInt("SelectedLevel", 0);
    const int count = static_cast<int>(levels.size());
    if (count == 0) {
        Log::error("GameController::awake: the scene has no level objects; no mission is played");
        return;
    }
    if (n < 1 || n > count) {
        Log::warning("GameController::awake: \"SelectedLevel\" ", n, " is outside levels 1..", count,
                     "; level 1 is played");
        n = 1;
    }
    GameObject* object = levels[static_cast<std::size_t>(n - 1)].get();
    if (!object) {
        Log::error("GameController::awake: level object ", n, " is missing");
        return;
    }
    object->setActive(true);
    level = object->getComponent<LevelController>();
    if (!level) {
        Log::error("GameController::awake: level object '", object->name(), "' has no LevelController");
        return;
    }
    level->gc = this;
}

void GameController::placePlayer() {
    LevelController* lc = level.get();
    Transform* player = mainPlayer.get();
    if (!lc || !player) return;
    if (const Transform* start = lc->playerStartingPosition.get())
        player->setPosition(start->position());
    else
        Log::error("GameController::awake: level '", lc->gameObject().name(), "' has no player start point");
    player->setEulerAngles(lc->startRotationAngles);
}

void GameController::update() {
    updateAmmoInfo();
    UIController* hud = ui.get();
    if (hud) hud->updateGrenadeCounter(prefs().getInt("Grenades", 0));
    if (hud) hud->updateFlashCounter(prefs().getInt(flashbangsKey, 0));
    if (UIController* shown = UIController::instanse.get(); shown && level)
        if (Text* counter = shown->enemyCount.get())
            counter->setText(std::to_string(level->totalEnemiesCount - level->enemiesKilled));
    if (const KitPlayer* player = _player.get()) playerHP = static_cast<int>(std::trunc(player->hitPoints));
    if (hud) hud->updateHealth(playerHP);
}

KitWeapon* GameController::mainGun() const {
    if (mainGunIndex < 0 || mainGunIndex >= static_cast<int>(weapons.size())) return nullptr;
    return weapons[static_cast<std::size_t>(mainGunIndex)].get();
}

void GameController::updateAmmoInfo() {
    UIController* hud = ui.get();
    const KitWeapon* gun = mainGun();
    if (hud && gun) hud->updateAmmoInfo(gun->bulletsLeft, gun->bulletsPerClip);
}

KitInput* GameController::kitInput() const {
    const KitPlayer* player = _player.get();
    if (!player) return nullptr;
    if (KitInput* in = player->input.get()) return in;
    return player->getComponent<KitInput>();
}

bool GameController::callOperation(std::string_view name, int argument) {
    if (name == "takePlayerDamage") {
        takePlayerDamage(argument);
        return true;
    }
    Log::error("GameController::callOperation: '", name, "' takes no argument (given ", argument, ")");
    return false;
}

// The operations scene events (triggers, timers) and timed invocations call by name.
void GameController::defineOperations() {
    defineOperation("DelayMy", &GameController::DelayMy);
    defineOperation("freezeGame", &GameController::freezeGame);
    defineOperation("setGameOver", &GameController::setGameOver);
    defineOperation("setMissionCompleted", &GameController::setMissionCompleted);
    defineOperation("AddHeadShot", &GameController::AddHeadShot);
    defineOperation("startMissionOnClick", &GameController::startMissionOnClick);
    defineOperation("showHintMenu", &GameController::showHintMenu);
    defineOperation("takePlayerInput", &GameController::takePlayerInput);
    defineOperation("CustomFlashBang", &GameController::CustomFlashBang);
    defineOperation("showFlashEffect", &GameController::showFlashEffect);
    defineOperation("setHostageLevelCompleted", &GameController::setHostageLevelCompleted);
    defineOperation("hostagesBurnt", &GameController::hostagesBurnt);
    defineOperation("detotanteBomb", &GameController::detotanteBomb);
    defineOperation("enablePlantBomb", &GameController::enablePlantBomb);
    defineOperation("showBombBtn", &GameController::showBombBtn);
    defineOperation("stopReload", &GameController::stopReload);
    defineOperation("ChangePlayerPosition", &GameController::ChangePlayerPosition);
    defineOperation("clearBombLevel", &GameController::clearBombLevel);
}

} // namespace strike
