// GameController: the scene-start sequence, the per-frame HUD refresh, the spawning, the briefing's
// start button and the named operations. The other operations forward to the parts.

#include "gameplay/GameController.h"

#include "gameplay/EnemySpawnersController.h"
#include "gameplay/LevelController.h"
#include "gameplay/MissionLinks.h"
#include "gameplay/MissionMusic.h"
#include "gameplay/SceneTimer.h"
#include "gameplay/UIController.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/kit/KitPlayer.h"
#include "platform/kit/KitWeapon.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace strike {

namespace {
PreferenceStore& prefs() { return PreferenceStore::current(); }
} // namespace

void GameController::awake() {
    // Operations are registered before anything else because the timed call at the end of awake
    // finds DelayMy by its name.
    defineOperations();
    InitAutoShoot();
    // Every level is switched off first, so whichever ones the scene was saved with, only the one
    // activateLevel picks ends up active.
    for (const Ref<GameObject>& object : levels)
        if (GameObject* o = object.get()) o->setActive(false);
    guns_.chooseWeapon(*this);
    throwables_.loadAtStart(*this);
    // Pausing and freezeGame set the engine clock's scale to 0. Setting it back here lets a scene
    // that follows a frozen one run, along with its fades and timed calls.
    engine().clock().setTimeScale(1.f);
    // This sets `level`, which placePlayer and the briefing below read; run later, it would leave
    // the player unplaced and the briefing unshown.
    activateLevel();
    placePlayer();
    UIController* hud = ui.get();
    if (hud && level)
        startRoutine("showLevelStartDetails", hud->showLevelStartDetails(level->missionDetails));
    updateAmmoInfo();
    // Sound is on when the preference is absent; a stored value other than 1 mutes the listener.
    AudioListener::setVolume(prefs().getInt("Sound", 1) == 1 ? 1.f : 0.f);
    startRoutine("fadeInMusic", fadeInMusic());
    // A live controller keeps its place. The reference reads as null once its scene has unloaded,
    // which lets the next scene's controller register itself.
    if (!instance) instance = this;
    invoke("DelayMy", 1.f);
}

// "SelectedLevel" is 1-based; a value outside the level list (0 when absent) plays level 1.
void GameController::activateLevel() {
    // The default 0 lies outside the list on purpose, so an absent preference takes the same
    // warning and fallback as a bad one. With 3 levels, 0 and 4 both become 1, while 3 selects
    // levels[2]. Only the local n is corrected; the stored preference stays as it was.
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
    // n is within 1..count here, so the subscript is in range. An empty slot does not fall back to
    // level 1: `level` stays unset and the code that depends on it skips its work.
    GameObject* object = levels[static_cast<std::size_t>(n - 1)].get();
    if (!object) {
        Log::error("GameController::awake: level object ", n, " is missing");
        return;
    }
    object->setActive(true);
    // When the component is missing, `level` becomes null while the object stays active, so its
    // scenery shows but no briefing, placement or spawning follows.
    level = object->getComponent<LevelController>();
    if (!level) {
        Log::error("GameController::awake: level object '", object->name(), "' has no LevelController");
        return;
    }
    // The link back lets the level's controller call this one; it is set before the player is
    // placed and the briefing starts.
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
    // The rotation comes from the level itself and not from the start point, so it is applied even
    // when the start point is missing and the position stays unchanged.
    player->setEulerAngles(lc->startRotationAngles);
}

void GameController::update() {
    updateAmmoInfo();
    UIController* hud = ui.get();
    if (hud) hud->updateGrenadeCounter(throwableCount(1));
    if (hud) hud->updateFlashCounter(throwableCount(2));
    // The enemy counter is reached through UIController::instanse instead of `ui`, so it is
    // refreshed independently of the `hud` checks around it. It shows enemies left: 5 in total
    // with 3 killed gives 2.
    if (UIController* shown = UIController::instanse.get(); shown && level)
        if (Text* counter = shown->enemyCount.get())
            counter->setText(std::to_string(level->totalEnemiesCount - level->enemiesKilled));
    // The kit's health is copied before the HUD reads playerHP, so the display follows in the same
    // frame. Fractions are dropped, so 99.7 shows as 99. Without a player the last copied value
    // stays.
    if (const KitPlayer* player = _player.get())
        outcome_.showHealth(static_cast<int>(std::trunc(player->hitPoints)));
    if (hud) hud->updateHealth(outcome_.playerHP());
    if (hud) {
        const SceneTimer* deadline = SceneTimer::runningDeadline();
        // The HUD gets -1 when no deadline is running or the mission is no longer in play, so a
        // deadline still counting after the end is not passed on.
        hud->updateTimer(deadline && outcome_.playing() ? deadline->remaining() : -1.f);
    }
}

void GameController::updateAmmoInfo() {
    UIController* hud = ui.get();
    const KitWeapon* gun = guns_.gunShown(*this);
    // With no gun to show, the HUD keeps the figures it had; nothing is cleared.
    if (hud && gun) hud->updateAmmoInfo(gun->bulletsLeft, gun->bulletsPerClip);
}

// Starts the level's spawning; a level without a spawner group spawns nobody.
void GameController::DelayMy() {
    LevelController* lc = level.get();
    if (!lc) {
        Log::warning("GameController::DelayMy: no active level; no enemies are spawned");
        return;
    }
    EnemySpawnersController* group = lc->levelEnemies.get();
    if (!group) {
        Log::info("GameController::DelayMy: level '", lc->gameObject().name(),
                  "' has no spawner group; no enemies are spawned");
        return;
    }
    // The group keeps this pointer and calls GetRandomEnemy on it for each spawner that names no
    // template of its own.
    group->InitEnemies(this);
}

GameObject* GameController::GetRandomEnemy() {
    // Checked before the draw because the random range and the subscript both need at least one
    // template.
    if (enemies.empty()) {
        Log::error("GameController::GetRandomEnemy: the scene has no enemy templates");
        return nullptr;
    }
    // Each call draws afresh, so templates can repeat. With 3 templates the index is 0, 1 or 2.
    const int pick = random().range(0, static_cast<int>(enemies.size()));
    GameObject* enemy = enemies[static_cast<std::size_t>(pick)].get();
    // An empty slot is logged but not redrawn; the null goes back to the spawning routine, which
    // passes it on to the spawner.
    if (!enemy) Log::error("GameController::GetRandomEnemy: enemy template ", pick, " is missing");
    return enemy;
}

// The briefing's start button: the HUD replaces the briefing, and the level's mission-start
// timers begin counting.
void GameController::startMissionOnClick() {
    MissionLinks::playClick(*this);
    // missionFigures measures from this moment, so time spent reading the briefing is not counted.
    missionStartedAt_ = time().time();
    if (LevelController* lc = level.get()) lc->ChangePlayerPosition();
    if (UIController* hud = ui.get()) {
        startRoutine("showHud", hud->showHud());
        // Without an active level the objective is set to an empty string.
        hud->showObjective(level ? level->objectiveText : std::string());
    }
    // Only timers marked MissionStart are started here; ones with another start kind are left
    // alone.
    SceneTimer::startAll(scene(), SceneTimer::Start::MissionStart);
}

std::string GameController::missionFigures() const {
    const LevelController* lc = level.get();
    // The cast drops the fraction of a second, and the floor of 0 keeps a negative difference out
    // of the text. Until the start button is pressed missionStartedAt_ is 0, so the figure is the
    // clock's own time.
    const int seconds = std::max(0, static_cast<int>(time().time() - missionStartedAt_));
    // The longest text fits: the fixed words and the time take 43 characters and three 32-bit
    // numbers at most 11 each, 76 in all plus the terminator. Recount when the wording changes.
    char text[96];
    // 83 seconds print as 01:23. Minutes stop at 99 to keep two digits while the seconds go on, so
    // 6125 seconds (102:05) print as 99:05.
    std::snprintf(text, sizeof text, "ENEMIES KILLED %d OF %d\nHEADSHOTS %d   TIME %02d:%02d",
                  lc ? lc->enemiesKilled : 0, lc ? lc->totalEnemiesCount : 0, headShots(),
                  std::min(seconds / 60, 99), seconds % 60);
    return text;
}

// --- the mission's outcome and its music ---

void GameController::AddHeadShot() { outcome_.addHeadShot(*this); }
// The parts keep no pointer to the controller, so each forwarding call hands them `*this` to reach
// the scene references.
void GameController::setMissionCompleted() { outcome_.setMissionCompleted(*this); }
// The amount is ignored; only the type reaches the outcome part.
void GameController::addRewardAfterWatchingAd(int /*Amount*/, std::string type) {
    outcome_.addRewardAfterWatchingAd(*this, type);
}
// The result panel's double-reward button; the rewarded video that pays it comes with the
// advertising manager.
void GameController::doubleRewardOnClick() {}
void GameController::takePlayerDamage(int damageVal) { outcome_.takePlayerDamage(*this, damageVal); }
void GameController::setGameOver() { outcome_.setGameOver(*this); }
// Scaled waits, such as the pause between enemy spawns, stand still until something sets the scale
// back to 1.
void GameController::freezeGame() { engine().clock().setTimeScale(0.f); }
Routine GameController::fadeInMusic() { return MissionMusic::fadeIn(music, time()); }
Routine GameController::fadeOutMusic() { return MissionMusic::fadeOut(music, time()); }

// --- the player's buttons ---

void GameController::onFireBtnDown() { guns_.onFireBtnDown(*this, throwables_); }
void GameController::onFireBtnUp() { guns_.onFireBtnUp(*this); }
// Switching guns also concerns a throwable in hand, so this part receives throwables_ as an
// argument, as it does for the fire press and the secondary gun.
void GameController::selectMainGun() { guns_.selectMainGun(*this, throwables_); }
void GameController::selectSecondaryGun() { guns_.selectSecondaryGun(*this, throwables_); }
void GameController::reloadWeapon() { guns_.reloadWeapon(*this); }
void GameController::stopReload() { guns_.stopReload(*this); }
void GameController::Zooming() { guns_.Zooming(*this); }
void GameController::Crouch(bool status) { guns_.Crouch(*this, status); }
void GameController::Jump(bool status) { guns_.Jump(*this, status); }
void GameController::OnAutoShoot() { guns_.OnAutoShoot(*this); }
void GameController::InitAutoShoot() { guns_.InitAutoShoot(*this); }

void GameController::selectBomb(int index) { throwables_.selectBomb(*this, index); }
void GameController::throughGrenade(bool status) { throwables_.throughGrenade(*this, status); }
void GameController::CustomFlashBang() { throwables_.CustomFlashBang(*this); }
void GameController::showFlashEffect() { throwables_.showFlashEffect(*this); }
void GameController::flashBangBurst(const glm::vec3& at, float radius) {
    throwables_.flashBangBurst(*this, at, radius);
}
// Needs no controller state, which is why it can be static; update calls it every frame for both
// counters.
int GameController::throwableCount(int index) { return ThrowableButtons::count(index); }

// --- hints, control and pause ---

void GameController::showHintMenu() { pause_.showHintMenu(*this, outcome_.playing()); }
void GameController::showHintOnClick() { pause_.showHintOnClick(*this, outcome_.playing()); }
// Two separate facts are passed because they are not opposites: endedFrozen covers only game over
// and saved hostages, and decides whether the clock may run again when the hint closes.
void GameController::hintGotItOnClick() { pause_.hintGotItOnClick(*this, outcome_.playing(), endedFrozen()); }
void GameController::takePlayerInput() { pause_.takePlayerInput(*this); }
void GameController::pauseGameOnClick() { pause_.pauseGameOnClick(*this, outcome_.playing()); }
// endedFrozen is read at the moment of the press, so closing the pause menu cannot restart the
// clock behind a game-over screen or the hostage panel.
void GameController::resumeGameOnclick() { pause_.resumeGameOnclick(*this, endedFrozen()); }

// --- the objectives ---

void GameController::setHostageLevelCompleted() { hostages_.setHostageLevelCompleted(*this, outcome_); }
void GameController::hostagesBurnt() { hostages_.hostagesBurnt(*this); }
void GameController::showBombBtn() { bomb_.showBombBtn(*this); }
void GameController::enablePlantBomb() { bomb_.enablePlantBomb(*this); }
void GameController::plantBombOnClick() { bomb_.plantBombOnClick(*this); }
void GameController::ChangePlayerPosition() { bomb_.ChangePlayerPosition(*this); }
void GameController::detotanteBomb() { bomb_.detotanteBomb(*this); }
// outcome_ is passed along because clearing the bomb level ends the mission, and that state
// belongs to the outcome part.
void GameController::clearBombLevel() { bomb_.clearBombLevel(*this, outcome_); }

// --- named operations ---

bool GameController::callOperation(std::string_view name, int argument) {
    // A new operation with an integer argument needs its own branch here, since the table in
    // defineOperations holds only ones without arguments.
    if (name == "takePlayerDamage") {
        takePlayerDamage(argument);
        return true;
    }
    // This is also reached by names that are registered without an argument: freezeGame with a
    // number is logged and refused, not run with the number dropped.
    Log::error("GameController::callOperation: '", name, "' takes no argument (given ", argument, ")");
    return false;
}

// The operations scene events (triggers, timers) and timed invocations call by name.
void GameController::defineOperations() {
    // The strings are what callers use, so renaming a method must leave its string alone; awake's
    // timed call relies on this one. takePlayerDamage is absent because it needs an argument and
    // goes through callOperation above.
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
