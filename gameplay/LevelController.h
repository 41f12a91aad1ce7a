#pragma once
// LevelController: the mission data of one level object of the gameplay scene, and its kill
// accounting. Only the level the mission controller activates wakes up, so only its controller
// takes part: it counts the kills the enemies report, tells the mission controller once the
// count reaches the level's total, plays a death sound for each kill, relays the bomb triggers,
// and walks the player through the level's points on a walk-through level.
//
// Every reference is set by the scene builder; each is checked before use.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

#include <glm/vec3.hpp>
#include <string>
#include <vector>

namespace strike {

class EnemySpawnersController;
class GameController;
class GameObject;
class KitInput;
class Transform;

class LevelController : public Behaviour {
public:
    // The first live level controller of the scene (the active level's). Reads as null once its
    // scene has unloaded.
    static inline Ref<LevelController> instance;

    LevelController() = default;
    LevelController(const LevelController& other) = default;

    // --- scene references and level data (set by the builder) ---
    Ref<Transform> playerStartingPosition;
    glm::vec3 startRotationAngles{0.f}; // Euler degrees (pitch, yaw, roll)
    std::string missionDetails;         // briefing text
    std::string hintText;
    std::string objectiveText; // the objective line during play; empty: the level shows none
    int totalEnemiesCount = 0; // kills that complete the mission; 0 or less: the first kill does
    // The level's spawner group; empty until the level has one.
    Ref<EnemySpawnersController> levelEnemies;
    Ref<GameObject> activationTrigger;        // deactivated when the player comes in range
    Ref<GameObject> plantedBomb;              // shown once the bomb is planted
    Ref<GameObject> bombParticles;            // the explosion effect
    std::vector<Ref<Transform>> playerPoints; // walk-through points, in order
    std::vector<int> playerIndexWise;         // kills that clear each point
    Ref<KitInput> playerInput;                // walks the player to a point

    // --- run-time state ---
    Ref<GameController> gc; // set by the mission controller at scene start
    int enemiesKilled = 0;
    bool allEnemiesActive = false; // set when the player comes in range; nothing reads it yet
    int currentPointIndex = -1;    // point last moved to; -1 before the first
    int currentPointPlayers = 0;   // kills that clear the current point
    int currentWaveEnemiesKilled = 0;

    // An enemy died (reported once per death by the enemy's health). Counts it, completes the
    // mission at or above the total, and plays a death clip placed by the kill's distance.
    void EnemyKilled(Transform& enemy);
    // A scene trigger of the level saw the player; `player` is not used.
    void playerEnterInRange(GameObject* player);
    void pickupBomb();
    void enablePlantBomb();
    // Mission start and 2 s after planting the bomb; the level has nothing to do then.
    void ChangePlayerPosition();
    // Waits 2 s, then sends the player to the next point (a waiting routine; start it with
    // startRoutine or the "WaitToCallNext" operation).
    Routine WaitToCallNext();
    // The player arrived at a point it was sent to.
    void AlertEnemies();

protected:
    // Registers `instance` and the operations scene events call by name.
    void awake() override;

private:
    Routine waitToAlert();
    void playDeathSound(const Transform& enemy);
};

} // namespace strike
