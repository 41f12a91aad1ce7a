// GameController: the hostage and bomb objectives. Reaching the hostages completes the mission
// with time frozen and no reward; their timer running out is game over. The bomb is picked up
// (its button shows, not pressable), carried to the planting place (pressable), planted (the
// level's bomb timers start), and its explosion hurts the player when close, else every enemy;
// two seconds later the bomb level's panel shows and the mission counts as completed.

#include "gameplay/GameController.h"

#include "gameplay/AI.h"
#include "gameplay/LevelController.h"
#include "gameplay/SceneTimer.h"
#include "gameplay/UIController.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/kit/KitNpcHealth.h"
#include "platform/kit/KitPlayer.h"
#include "platform/ui/Button.h"

#include <glm/geometric.hpp>

namespace strike {

void GameController::setHostageLevelCompleted() {
    if (outcome_ != Outcome::Playing) return;
    outcome_ = Outcome::Completed;
    hostagesSaved_ = true;
    engine().clock().setTimeScale(0.f);
    if (UIController* hud = ui.get()) hud->showHostageLevelComplete();
}

void GameController::hostagesBurnt() { setGameOver(); }

void GameController::showBombBtn() {
    if (UIController* hud = ui.get()) hud->showBombBtn();
}

void GameController::enablePlantBomb() {
    if (UIController* hud = ui.get()) hud->enableBombBtn();
}

// Plants once, and only through a bomb button that is shown and pressable (a key mapped onto
// the button must not plant a bomb the player never carried to the place).
void GameController::plantBombOnClick() {
    playClick();
    UIController* hud = ui.get();
    LevelController* lc = level.get();
    if (bombPlanted_ || !hud || !lc) return;
    GameObject* bombButton = hud->bombBtn.get();
    const Button* button = bombButton ? bombButton->getComponent<Button>() : nullptr;
    if (!bombButton || !bombButton->activeInHierarchy() || !button || !button->interactable()) return;
    bombPlanted_ = true;
    if (GameObject* hp = hud->hpParent.get()) hp->setActive(false);
    hud->hideBombBtn();
    if (GameObject* bomb = lc->plantedBomb.get())
        bomb->setActive(true);
    else
        Log::error("GameController::plantBombOnClick: level '", lc->gameObject().name(), "' has no planted bomb");
    hud->showBombTimer();
    SceneTimer::startAll(scene(), SceneTimer::Start::BombPlanted);
    invoke("ChangePlayerPosition", kBombFollowUpSeconds);
}

void GameController::ChangePlayerPosition() {
    if (LevelController* lc = level.get()) lc->ChangePlayerPosition();
}

void GameController::detotanteBomb() {
    UIController* hud = ui.get();
    LevelController* lc = level.get();
    if (hud)
        if (GameObject* timer = hud->timerObj.get()) timer->setActive(false);
    if (!lc) {
        Log::error("GameController::detotanteBomb: no active level; nothing explodes");
        return;
    }
    const GameObject* bomb = lc->plantedBomb.get();
    const Transform* body = playerBody.get();
    if (!bomb || !body) {
        Log::error("GameController::detotanteBomb: level '", lc->gameObject().name(), "' has no ",
                   bomb ? "player body" : "planted bomb", "; the blast reaches no one");
        return;
    }
    const float distance = glm::distance(body->position(), bomb->transform().position());
    if (GameObject* fire = lc->bombParticles.get()) fire->setActive(true);
    if (AudioSource* blast = lc->getComponent<AudioSource>()) blast->play();
    if (distance < kBombBlastRadius) {
        if (KitPlayer* player = _player.get()) player->applyDamage(kBombPlayerDamage, nullptr, false);
        return;
    }
    // Collected first: each death reports a kill, which may complete the mission mid-loop.
    blastTargets_.clear();
    for (const auto& object : scene().objects())
        if (object->activeInHierarchy() && object->getComponent<AI>())
            if (KitNpcHealth* health = object->getComponent<KitNpcHealth>()) blastTargets_.emplace_back(health);
    const glm::vec3 from = body->position();
    Transform* attacker = playerBody.get();
    for (const Ref<KitNpcHealth>& target : blastTargets_)
        if (KitNpcHealth* health = target.get())
            health->applyDamage(kBombEnemyDamage, from, from, attacker, true, true, nullptr, 0.f);
    blastTargets_.clear();
    invoke("clearBombLevel", kBombFollowUpSeconds);
}

void GameController::clearBombLevel() {
    if (outcome_ == Outcome::GameOver) return;
    outcome_ = Outcome::Completed;
    if (UIController* hud = ui.get())
        if (GameObject* panel = hud->plantBombCompletedParent.get()) panel->setActive(true);
}

} // namespace strike
