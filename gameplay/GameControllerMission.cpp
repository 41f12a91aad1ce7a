// GameController: spawning, head shots, the mission's two outcomes (complete with its reward, game
// over with the frozen clock) and the music fades.

#include "gameplay/GameController.h"

#include "gameplay/EnemySpawnersController.h"
#include "gameplay/LevelController.h"
#include "gameplay/UIController.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Random.h"
#include "platform/kit/KitInput.h"

#include <algorithm>

namespace strike {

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
    group->InitEnemies(this);
}

GameObject* GameController::GetRandomEnemy() {
    if (enemies.empty()) {
        Log::error("GameController::GetRandomEnemy: the scene has no enemy templates");
        return nullptr;
    }
    const int pick = random().range(0, static_cast<int>(enemies.size()));
    GameObject* enemy = enemies[static_cast<std::size_t>(pick)].get();
    if (!enemy) Log::error("GameController::GetRandomEnemy: enemy template ", pick, " is missing");
    return enemy;
}

void GameController::AddHeadShot() {
    if (UIController* hud = ui.get())
        if (GameObject* effect = hud->headShotEffect.get()) effect->setActive(true);
    headShots += 1;
}

// Pays once: kills after the total still count on the enemy counter, but a completed mission
// is not paid or shown again, and a mission that ended in game over is not completed.
void GameController::setMissionCompleted() {
    if (outcome_ != Outcome::Playing) return;
    outcome_ = Outcome::Completed;
    if (KitInput* in = kitInput()) in->fireHold = false;
    stopRoutines("fadeInMusic");
    startRoutine("fadeOutMusic", fadeOutMusic());
    const int kills = level ? level->enemiesKilled : 0;
    const int enemiesReward = kills * 100;
    const int headshotsReward = headShots * 50;
    const int healthBonusReward = static_cast<int>(static_cast<float>(playerHP) * 0.5f);
    if (UIController* hud = ui.get())
        hud->showMissionCompleteUI(kills, enemiesReward, headShots, headshotsReward, playerHP,
                                   healthBonusReward);
    else
        Log::error("GameController::setMissionCompleted: no HUD is set; the reward of ", kills,
                   " kills is not paid");
}

// The double-reward video's completion.
void GameController::addRewardAfterWatchingAd(int /*Amount*/, std::string type) {
    if (type != "DoubleReward") return;
    if (UIController* hud = ui.get()) hud->doubleReward();
}

// The result panel's double-reward button; the rewarded video that pays it comes with the
// advertising manager.
void GameController::doubleRewardOnClick() {}

// The shown health only; the next frame copies the kit's hit points again.
void GameController::takePlayerDamage(int damageVal) {
    playerHP = std::clamp(playerHP - damageVal, 0, 100);
    if (UIController* hud = ui.get()) hud->updateHealth(playerHP);
    if (playerHP == 0) setGameOver();
}

void GameController::setGameOver() {
    if (outcome_ != Outcome::Playing) return;
    outcome_ = Outcome::GameOver;
    stopRoutines("fadeInMusic");
    stopRoutines("fadeOutMusic");
    if (AudioSource* source = music.get()) source->setVolume(0.f);
    invoke("freezeGame", 1.5f);
    if (UIController* hud = ui.get()) hud->showGameOver();
}

void GameController::freezeGame() { engine().clock().setTimeScale(0.f); }

// Steps once per frame on scaled time: 0 to 0.4 in 0.8 s, and halts while the clock is frozen.
Routine GameController::fadeInMusic() {
    AudioSource* source = music.get();
    if (!source) co_return;
    source->setVolume(0.f);
    source->play();
    while (music && music->volume() != kMusicVolume) {
        co_await nextFrame();
        if (AudioSource* s = music.get())
            s->setVolume(math::moveTowards(s->volume(), kMusicVolume, time().deltaTime() * kMusicFadeRate));
    }
}

Routine GameController::fadeOutMusic() {
    while (AudioSource* s = music.get()) {
        if (s->volume() <= 0.f) break;
        s->setVolume(math::moveTowards(s->volume(), 0.f, time().deltaTime() * kMusicFadeRate));
        co_await nextFrame();
    }
}

} // namespace strike
