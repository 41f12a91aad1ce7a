// MissionOutcome: completion with its reward, game over with the frozen clock, and the shown
// health and headshots the reward is made of.

#include "gameplay/MissionOutcome.h"

#include "gameplay/GameController.h"
#include "gameplay/LevelController.h"
#include "gameplay/MissionLinks.h"
#include "gameplay/MissionMusic.h"
#include "gameplay/UIController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/kit/KitInput.h"

#include <algorithm>

namespace strike {

MissionOutcome::Reward MissionOutcome::reward(int kills) const {
    Reward r;
    r.kills = kills;
    r.enemiesReward = kills * 100;
    r.headShots = headShots_;
    r.headshotsReward = headShots_ * 50;
    r.health = playerHP_;
    r.healthBonusReward = static_cast<int>(static_cast<float>(playerHP_) * 0.5f);
    return r;
}

void MissionOutcome::addHeadShot(GameController& gc) {
    if (UIController* hud = gc.ui.get())
        if (GameObject* effect = hud->headShotEffect.get()) effect->setActive(true);
    headShots_ += 1;
}

// Kills after the total still count on the enemy counter, but a completed mission is not paid or
// shown again, and a mission that ended in game over is not completed.
void MissionOutcome::setMissionCompleted(GameController& gc) {
    if (state_ != State::Playing) return;
    state_ = State::Completed;
    if (KitInput* in = MissionLinks::kitInput(gc)) in->fireHold = false;
    gc.stopRoutines("fadeInMusic");
    gc.startRoutine("fadeOutMusic", gc.fadeOutMusic());
    const Reward r = reward(gc.level ? gc.level->enemiesKilled : 0);
    if (UIController* hud = gc.ui.get())
        hud->showMissionCompleteUI(r.kills, r.enemiesReward, r.headShots, r.headshotsReward, r.health,
                                   r.healthBonusReward);
    else
        Log::error("GameController::setMissionCompleted: no HUD is set; the reward of ", r.kills,
                   " kills is not paid");
}

void MissionOutcome::setGameOver(GameController& gc) {
    if (state_ != State::Playing) return;
    state_ = State::GameOver;
    MissionMusic::silence(gc);
    gc.invoke("freezeGame", 1.5f);
    if (UIController* hud = gc.ui.get()) {
        hud->showMissionFigures(gc.missionFigures());
        hud->showGameOver();
    }
}

// The shown health only; the next frame copies the kit's hit points again.
void MissionOutcome::takePlayerDamage(GameController& gc, int damageVal) {
    playerHP_ = std::clamp(playerHP_ - damageVal, 0, 100);
    if (UIController* hud = gc.ui.get()) hud->updateHealth(playerHP_);
    if (playerHP_ == 0) gc.setGameOver();
}

void MissionOutcome::addRewardAfterWatchingAd(GameController& gc, const std::string& type) {
    if (type != "DoubleReward") return;
    if (UIController* hud = gc.ui.get()) hud->doubleReward();
}

bool MissionOutcome::completeUnpaid() {
    if (state_ != State::Playing) return false;
    state_ = State::Completed;
    return true;
}

bool MissionOutcome::completeUnlessLost() {
    if (state_ == State::GameOver) return false;
    state_ = State::Completed;
    return true;
}

} // namespace strike
