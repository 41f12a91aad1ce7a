#pragma once
// EnemySpawner: one spawn point of a level's enemy group. When it first becomes active it can
// scatter `waypointsCount` random patrol waypoints over the navigation mesh around itself, each
// 5 to 9 units (with the editor's bounds) from the previous one, and append them to its waypoint
// group. When the group asks, it clones an enemy template at its own position and hands the new
// enemy its behaviour switches, hit points and damage through AI::SetMyReady.

#include "gameplay/EnemyTuning.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <glm/vec3.hpp>
#include <vector>

namespace strike {

class GameObject;
class KitPatrolRoute;
class Transform;

class EnemySpawner : public Component {
public:
    static constexpr const char* kMissingGroupError =
        "Enemy Type is patrolling so you should assign Waypoints group.";

    EnemySpawner() = default;
    EnemySpawner(const EnemySpawner& other) = default;

    // --- editor-set ---
    Ref<GameObject> itemPoint; // template of a waypoint marker
    // Random distance of a new waypoint from its centre: [min_PointOffset, max_PointOffset),
    // exactly min_PointOffset when the bounds are equal.
    int min_PointOffset = 5;
    int max_PointOffset = 10;
    int waypointsCount = 0; // random waypoints still to make; 0 once they are made
    Ref<KitPatrolRoute> wayPointGroup;
    bool walkOnPatrol = false, standWatch = false, huntPlayer = false, patrolOnce = false;
    float hitPoints = 100.f;
    float damage = 10.f;
    EnemyTuning tuning; // the level's difficulty, applied to each clone
    // A template this spawner always clones (content that names one); empty: the group hands it
    // the mission controller's random pick.
    Ref<GameObject> enemyTemplate;

    // --- run time ---
    std::vector<glm::vec3> randomPoints; // the waypoints made so far, in order

    // Spawns one enemy from `enemy` (a template); returns the clone, or null when nothing was
    // spawned. A patrolling spawner without a waypoint group logs kMissingGroupError, destroys its
    // own object and spawns nothing.
    GameObject* InstanitateEnemy(GameObject* enemy);
    // Makes the random waypoints around `trans` (the spawner's own transform) and appends them to
    // the waypoint group as markers named WayPoint0, WayPoint1, ... under the group's object.
    void MakeRandomWayPoints(Transform& trans);
    // The nearest walkable mesh point (area mask 1) within `radius` of a random point inside the
    // sphere of `radius` around `pos`; (0, 0, 0) when there is none.
    glm::vec3 RandomNavmeshLocation(float radius, const glm::vec3& pos);

protected:
    // The spawner's first activation.
    void awake() override;
};

} // namespace strike
