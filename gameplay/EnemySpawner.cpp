/*
 * Builds a random patrol route when the spawner awakes, then clones enemies at the spawner's
 * position on request. The two halves meet in wayPointGroup: awake appends markers to it, and
 * InstanitateEnemy passes it to each clone's AI along with the spawner's settings. Enemies should
 * therefore be requested after awake if they are to receive the generated points.
 */
#include "gameplay/EnemySpawner.h"

#include "gameplay/AI.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/kit/KitPatrolRoute.h"
#include "platform/nav/NavArea.h"
#include "platform/nav/NavMesh.h"

#include <glm/gtc/quaternion.hpp>
#include <string>

namespace strike {

namespace {
// The glm constructor takes w first, so this is no rotation.
const glm::quat kIdentity(1.f, 0.f, 0.f, 0.f);
} // namespace

void EnemySpawner::awake() { MakeRandomWayPoints(transform()); }

GameObject* EnemySpawner::InstanitateEnemy(GameObject* enemy) {
    // Both patrol modes need a route. Without one the spawner destroys its own object as well as
    // returning null, so a caller must not go on using it.
    if ((patrolOnce || walkOnPatrol) && !wayPointGroup) {
        Log::error(kMissingGroupError);
        scene().destroy(gameObject());
        return nullptr;
    }
    if (!enemy) {
        Log::error("EnemySpawner::InstanitateEnemy: spawner '", gameObject().name(),
                   "' was given no enemy template");
        return nullptr;
    }
    GameObject& clone = scene().instantiate(*enemy, transform().position(), kIdentity);
    // A template without an AI is still cloned, tuned and returned.
    if (AI* ai = clone.getComponent<AI>())
        ai->SetMyReady(wayPointGroup.get(), walkOnPatrol, standWatch, huntPlayer, patrolOnce, hitPoints,
                       damage);
    tuning.applyTo(clone);
    return &clone;
}

// Counts waypointsCount down to zero, so a second call adds no points.
void EnemySpawner::MakeRandomWayPoints(Transform& trans) {
    if (waypointsCount < 1) return;
    KitPatrolRoute* group = wayPointGroup.get();
    if (!group) return; // nothing to append to: the waypoints stay unmade
    int i = 0;
    while (waypointsCount > 0) {
        --waypointsCount;
        const int radius = random().range(min_PointOffset, max_PointOffset);
        // The first point is picked around the spawner and each later one around the point before
        // it, so the route wanders: point 2 is centred on point 1.
        const glm::vec3 centre = i == 0 ? trans.position() : randomPoints[static_cast<std::size_t>(i - 1)];
        const glm::vec3 p = RandomNavmeshLocation(static_cast<float>(radius), centre);
        randomPoints.push_back(p);
        Transform* parent = &group->transform();
        const std::string name = "WayPoint" + std::to_string(i);
        GameObject* marker = nullptr;
        if (const GameObject* item = itemPoint.get()) {
            marker = &scene().instantiate(*item, p, kIdentity, parent);
        } else {
            Log::warning("EnemySpawner::MakeRandomWayPoints: spawner '", gameObject().name(),
                         "' has no waypoint marker template; ", name, " is an empty object");
            marker = &scene().createObject(name, parent);
            marker->transform().setPosition(p);
        }
        marker->setName(name);
        group->add(marker->transform());
        ++i;
    }
}

// The radius serves twice, for the random offset and for the navmesh search around it. The world
// origin is returned when there is no mesh or no walkable spot is found.
glm::vec3 EnemySpawner::RandomNavmeshLocation(float radius, const glm::vec3& pos) {
    const glm::vec3 candidate = pos + random().insideUnitSphere() * radius;
    const NavMesh* mesh = scene().findService<NavMesh>();
    if (!mesh) return glm::vec3(0.f);
    if (const std::optional<NavHit> hit = mesh->samplePosition(candidate, radius, kWalkableAreaMask))
        return hit->position;
    return glm::vec3(0.f);
}

} // namespace strike
