/*
 * Spawns a level's enemies one at a time: InitEnemies stores the controller and starts a routine
 * that finds a template for each spawner, its own first and otherwise a random pick, and pauses
 * after each.
 */
#include "gameplay/EnemySpawnersController.h"

#include "gameplay/EnemySpawner.h"
#include "gameplay/GameController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace strike {

void EnemySpawnersController::InitEnemies(GameController* controller) {
    gc = controller;
    if (!controller)
        Log::warning("EnemySpawnersController::InitEnemies: '", gameObject().name(),
                     "' has no mission controller; its spawners get no enemy templates");
    startRoutine(kSpawnRoutine, WaitBeforeInstanitiateEnemy());
}

Routine EnemySpawnersController::WaitBeforeInstanitiateEnemy() {
    // The array as it is now: spawners added later wait for another mission.
    const std::vector<Ref<EnemySpawner>> order = spawners;
    for (const Ref<EnemySpawner>& ref : order) {
        if (EnemySpawner* spawner = ref.get()) {
            GameObject* enemy = spawner->enemyTemplate.get();
            if (!enemy)
                if (GameController* controller = gc.get()) enemy = controller->GetRandomEnemy();
            spawner->InstanitateEnemy(enemy);
        }
        // The wait stands outside the null check, so an empty slot still takes its turn: spawners
        // A, null, B at 1 s apart put B two seconds after A.
        co_await wait(timeOffset);
    }
}

} // namespace strike
