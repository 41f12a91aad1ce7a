#pragma once
// EnemySpawnersController: a level's enemy group (the level controller's levelEnemies). Once per
// mission, 1 s after the gameplay scene starts, the mission controller calls InitEnemies; the
// group then walks its spawners in order, each spawning one enemy (the controller's random pick
// of its templates), and waits `timeOffset` seconds of scaled time after each spawn. Nothing
// respawns. A time scale of 0 halts the spawning.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

#include <vector>

namespace strike {

class EnemySpawner;
class GameController;

class EnemySpawnersController : public Behaviour {
public:
    static constexpr const char* kSpawnRoutine = "WaitBeforeInstanitiateEnemy";

    EnemySpawnersController() = default;
    EnemySpawnersController(const EnemySpawnersController& other) = default;

    std::vector<Ref<EnemySpawner>> spawners; // spawn order (editor)
    float timeOffset = 1.f;                  // seconds waited after each spawn (editor)
    Ref<GameController> gc;                  // set by InitEnemies

    // Stores the mission controller and starts the spawning routine.
    void InitEnemies(GameController* controller);
    // The spawning: one spawner per step, `timeOffset` seconds apart; ends after the wait that
    // follows the last spawner.
    Routine WaitBeforeInstanitiateEnemy();
};

} // namespace strike
