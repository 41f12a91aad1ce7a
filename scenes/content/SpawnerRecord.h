#pragma once
// SpawnerRecord: one enemy spawn point of a level's spawner group. Its switches and values are
// handed to the spawned enemy in one set-up call; the enemy is cloned at `position`.

#include <glm/vec3.hpp>
#include <string>

namespace strike {

struct SpawnerRecord {
    static inline const std::string kRandomEnemy = "random";

    glm::vec3 position{0.f};          // on walkable floor
    glm::vec3 rotation{0.f};          // Euler degrees (pitch, yaw, roll) of the spawner object
    std::string enemy = kRandomEnemy; // an enemy template name, or "random": the mission controller picks
    int waypointGroup = -1;           // index into the level's waypoint groups; -1 none
    bool walkOnPatrol = false;        // patrol the group's waypoints at walking pace
    bool standWatch = false;          // guard the spawn point
    bool huntPlayer = false;          // chase the player across the map from the start
    bool patrolOnce = false;          // one pass over the waypoints, then guard the last
    float hitPoints = 100.f;          // [> 0] the enemy's health
    float damage = 10.f;              // [>= 0] damage per shot the enemy deals
    int randomWaypoints = 0;          // [>= 0] waypoints scattered on the mesh and appended to the group
    int minPointOffset = 5;           // [> 0] random waypoint distance from its centre, inclusive lower bound
    int maxPointOffset = 10; // [>= minPointOffset] exclusive upper bound (equal bounds: exactly that)

    bool isRandomEnemy() const { return enemy == kRandomEnemy; }
    bool patrols() const { return walkOnPatrol || patrolOnce; }
};

} // namespace strike
