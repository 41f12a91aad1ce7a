/*
 * Counts the kills of one level and passes its events on to the mission controller held in `gc`.
 * Scene events reach the methods through the names registered in `awake`, so that must run before
 * a name can be called. A walk-through advances one point at a time: a routine waits, moves
 * `currentPointIndex` on, sends the player there through the kit input and loads that point's kill
 * quota, which later kills are counted against.
 */
#include "gameplay/LevelController.h"

#include "gameplay/GameController.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/kit/KitInput.h"

#include <glm/geometric.hpp>

namespace strike {

void LevelController::awake() {
    if (!instance) instance = this;
    defineOperation("pickupBomb", &LevelController::pickupBomb);
    defineOperation("enablePlantBomb", &LevelController::enablePlantBomb);
    defineOperation("ChangePlayerPosition", &LevelController::ChangePlayerPosition);
    defineOperation("AlertEnemies", &LevelController::AlertEnemies);
    // The method takes an argument, so a lambda supplies null for it; the body never reads it.
    defineOperation("playerEnterInRange",
                    [](Behaviour& self) { static_cast<LevelController&>(self).playerEnterInRange(nullptr); });
    defineOperation("WaitToCallNext", [](Behaviour& self) {
        auto& lc = static_cast<LevelController&>(self);
        lc.startRoutine("WaitToCallNext", lc.WaitToCallNext());
    });
}

void LevelController::EnemyKilled(Transform& enemy) {
    currentWaveEnemiesKilled += 1;
    enemiesKilled += 1;
    // With a quota of 3, the third kill sets the wave count back to 0. Before the first point the
    // quota is still 0, so each kill resets it.
    if (currentWaveEnemiesKilled >= currentPointPlayers) currentWaveEnemiesKilled = 0;
    // Kills past the total pass this test too and report completion again, so the receiver has to
    // tolerate repeats.
    if (enemiesKilled >= totalEnemiesCount) {
        if (GameController* controller = gc.get())
            controller->setMissionCompleted();
        else
            Log::error("LevelController::EnemyKilled: level '", gameObject().name(),
                       "' has no mission controller");
    }
    playDeathSound(enemy);
}

// A far kill sounds farther away: the clip is placed at the player, moved by a tenth of the
// kill's distance along world z.
void LevelController::playDeathSound(const Transform& enemy) {
    const GameController* controller = gc.get();
    if (!controller || controller->deathClips.empty()) return;
    const Transform* player = controller->playerBody.get();
    if (!player) return;
    const glm::vec3 from = player->position();
    const float d = glm::distance(from, enemy.position());
    const int pick = random().range(0, static_cast<int>(controller->deathClips.size()));
    const std::shared_ptr<AudioClip>& clip = controller->deathClips[static_cast<std::size_t>(pick)];
    if (!clip) return;
    // A kill 30 units away sounds 3 units from the player, along z whatever its real direction.
    AudioSource::playClipAtPoint(scene(), clip, from + glm::vec3(0.f, 0.f, d / 10.f));
}

void LevelController::playerEnterInRange(GameObject* /*player*/) {
    allEnemiesActive = true;
    if (GameObject* trigger = activationTrigger.get()) trigger->setActive(false);
}

void LevelController::pickupBomb() {
    if (GameController* controller = gc.get()) controller->showBombBtn();
}

void LevelController::enablePlantBomb() {
    if (GameController* controller = gc.get()) controller->enablePlantBomb();
}

void LevelController::ChangePlayerPosition() {}

Routine LevelController::WaitToCallNext() {
    co_await wait(2.f);
    const int count = static_cast<int>(playerPoints.size());
    // The index starts at -1, so three points are visited as 0, 1, 2 and a fourth call ends here.
    // The count must stay a signed int: against an unsigned size, -1 would turn huge and end the
    // walk at once.
    if (count == 0 || currentPointIndex >= count - 1) co_return;
    currentPointIndex += 1;
    const std::size_t index = static_cast<std::size_t>(currentPointIndex);
    if (KitInput* in = playerInput.get())
        in->moveToPoint(playerPoints[index].get());
    else
        Log::error("LevelController::WaitToCallNext: level '", gameObject().name(), "' has no player input");
    // A point without an entry keeps the previous point's quota.
    if (index < playerIndexWise.size()) currentPointPlayers = playerIndexWise[index];
}

void LevelController::AlertEnemies() { startRoutine("waitToAlert", waitToAlert()); }

// The enemies' own alerting belongs to their behaviour; arriving at a point only holds a second.
Routine LevelController::waitToAlert() { co_await wait(1.f); }

} // namespace strike
