// BombObjective: the bomb button's states, planting, the explosion and the cleared level.

#include "gameplay/BombObjective.h"

#include "gameplay/AI.h"
#include "gameplay/GameController.h"
#include "gameplay/LevelController.h"
#include "gameplay/MissionLinks.h"
#include "gameplay/MissionOutcome.h"
#include "gameplay/SceneTimer.h"
#include "gameplay/UIController.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/kit/KitNpcHealth.h"
#include "platform/kit/KitPlayer.h"
#include "platform/ui/Button.h"

#include <glm/geometric.hpp>

namespace strike {

// Takes the bomb from its button to the end of the level. A valid click plants it once, starts the
// bomb timers and schedules the player's move. The detonation then either hurts a player who
// stayed too close or kills the enemies and schedules clearBombLevel, which shows the completed
// panel. Follow-ups are invoked by name, so those strings must match the names the controller
// knows.
void BombObjective::showBombBtn(GameController& gc) {
    if (UIController* hud = gc.ui.get()) hud->showBombBtn();
}

void BombObjective::enablePlantBomb(GameController& gc) {
    if (UIController* hud = gc.ui.get()) hud->enableBombBtn();
}

// A key mapped onto the bomb button must not plant a bomb the player never carried to the place.
void BombObjective::plantBombOnClick(GameController& gc) {
    MissionLinks::playClick(gc);
    UIController* hud = gc.ui.get();
    LevelController* lc = gc.level.get();
    if (planted_ || !hud || !lc) return;
    GameObject* bombButton = hud->bombBtn.get();
    const Button* button = bombButton ? bombButton->getComponent<Button>() : nullptr;
    if (!bombButton || !bombButton->activeInHierarchy() || !button || !button->interactable()) return;
    // Set only after every check has passed, so a refused click leaves the bomb plantable, while
    // clicks after this one just play their sound.
    planted_ = true;
    if (GameObject* hp = hud->hpParent.get()) hp->setActive(false);
    hud->hideBombBtn();
    if (GameObject* bomb = lc->plantedBomb.get())
        bomb->setActive(true);
    else
        Log::error("GameController::plantBombOnClick: level '", lc->gameObject().name(),
                   "' has no planted bomb");
    hud->showBombTimer();
    SceneTimer::startAll(gc.scene(), SceneTimer::Start::BombPlanted);
    gc.invoke("ChangePlayerPosition", kFollowUpSeconds);
}

void BombObjective::ChangePlayerPosition(GameController& gc) {
    if (LevelController* lc = gc.level.get()) lc->ChangePlayerPosition();
}

void BombObjective::detotanteBomb(GameController& gc) {
    UIController* hud = gc.ui.get();
    LevelController* lc = gc.level.get();
    if (hud)
        if (GameObject* timer = hud->timerObj.get()) timer->setActive(false);
    if (!lc) {
        Log::error("GameController::detotanteBomb: no active level; nothing explodes");
        return;
    }
    const GameObject* bomb = lc->plantedBomb.get();
    const Transform* body = gc.playerBody.get();
    // Returning here also skips clearBombLevel, so without a bomb or a player body the explosion
    // does not complete the mission.
    if (!bomb || !body) {
        Log::error("GameController::detotanteBomb: level '", lc->gameObject().name(), "' has no ",
                   bomb ? "player body" : "planted bomb", "; the blast reaches no one");
        return;
    }
    const float distance = glm::distance(body->position(), bomb->transform().position());
    if (GameObject* fire = lc->bombParticles.get()) fire->setActive(true);
    if (AudioSource* blast = lc->getComponent<AudioSource>()) blast->play();
    // The distance is the player's, not the enemies'. Inside the radius only the player is damaged
    // and no completion is scheduled; at exactly the radius or beyond, the enemies are hit
    // wherever they stand in the level.
    if (distance < kBlastRadius) {
        if (KitPlayer* player = gc._player.get()) player->applyDamage(kPlayerDamage, nullptr, false);
        return;
    }
    // Collected first: each death reports a kill, which may complete the mission mid-loop.
    blastTargets_.clear();
    // Only active objects with both an AI and a health component are collected.
    for (const auto& object : gc.scene().objects())
        if (object->activeInHierarchy() && object->getComponent<AI>())
            if (KitNpcHealth* health = object->getComponent<KitNpcHealth>())
                blastTargets_.emplace_back(health);
    const glm::vec3 from = body->position();
    Transform* attacker = gc.playerBody.get();
    // Each reference is resolved again when its turn comes, so one that an earlier death has
    // emptied is skipped. The player's position and body are passed along, not the bomb's.
    for (const Ref<KitNpcHealth>& target : blastTargets_)
        if (KitNpcHealth* health = target.get())
            health->applyDamage(kEnemyDamage, from, from, attacker, true, true, nullptr, 0.f);
    blastTargets_.clear();
    gc.invoke("clearBombLevel", kFollowUpSeconds);
}

void BombObjective::clearBombLevel(GameController& gc, MissionOutcome& outcome) {
    // The mission may have been lost during the follow-up delay; then neither the figures nor the
    // completed panel appear.
    if (!outcome.completeUnlessLost()) return;
    if (UIController* hud = gc.ui.get()) {
        hud->showMissionFigures(gc.missionFigures());
        if (GameObject* panel = hud->plantBombCompletedParent.get()) panel->setActive(true);
    }
}

} // namespace strike
