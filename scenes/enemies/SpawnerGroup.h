#pragma once
// SpawnerGroup: a level's enemy spawning from its LevelRecord, under the level object:
//
//   "Enemies"                 EnemySpawnersController (spawn order, timeOffset); the level
//                             controller's levelEnemies
//     "Waypoints <i>"         KitPatrolRoute (or the group's name), one marker "Waypoint <j>"
//                             per point, in patrol order
//     "Spawner <i>"           EnemySpawner at its position and rotation, with its route,
//                             switches, hit points, damage and random-waypoint settings
//
// The waypoint marker template ("Waypoint Marker", an empty object) lives in the scene's
// template scene. A spawner that names a template clones that one; "random" (the default) takes
// the mission controller's random pick.

#include <span>

namespace strike {
class EnemySpawnersController;
class GameObject;
struct LevelRecord;
} // namespace strike

namespace strike::gameplay_scene {

// The level's spawner group under `level`; `templates` are the enemy templates (for spawners
// that name one). Sets the level controller's levelEnemies when the level has one.
EnemySpawnersController& buildSpawnerGroup(GameObject& level, const LevelRecord& record,
                                           std::span<GameObject* const> templates = {});

} // namespace strike::gameplay_scene
