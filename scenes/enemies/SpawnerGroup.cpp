/*
 * Builds a level's enemy spawning as a tree of objects under the level. buildSpawnerGroup creates
 * the controller, then the patrol routes, then the spawners, in that order because a spawner names
 * its route by index into the list of routes already built. configureSpawner copies the record's
 * values and resolves its two references, the route and the enemy template. A reference that
 * cannot be resolved is logged and left unset, so one bad entry does not stop the rest of the
 * level from being built.
 */
#include "scenes/enemies/SpawnerGroup.h"

#include "gameplay/EnemySpawner.h"
#include "gameplay/EnemySpawnersController.h"
#include "gameplay/LevelController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Scene.h"
#include "platform/kit/KitPatrolRoute.h"
#include "scenes/content/LevelRecord.h"

#include <string>
#include <vector>

namespace strike::gameplay_scene {

namespace {

constexpr const char* kWaypointMarkerName = "Waypoint Marker";

// Looks the marker up by name and creates it on the first call, so all levels built in one scene
// share a single marker in the template scene.
GameObject& waypointMarkerTemplate(Scene& scene) {
    Scene& templates = scene.templates();
    if (GameObject* marker = templates.findIncludingInactive(kWaypointMarkerName)) return *marker;
    return templates.createObject(kWaypointMarkerName);
}

KitPatrolRoute& buildPatrolRoute(Scene& scene, Transform& parent, const WaypointGroupRecord& record,
                                 std::size_t index) {
    // A group without a name is called after its index, so the first unnamed one at index 0
    // becomes "Waypoints 0".
    GameObject& group =
        scene.createObject(record.name.empty() ? "Waypoints " + std::to_string(index) : record.name, &parent);
    KitPatrolRoute& route = group.addComponent<KitPatrolRoute>();
    for (std::size_t j = 0; j < record.points.size(); ++j) {
        GameObject& point = scene.createObject("Waypoint " + std::to_string(j), &group.transform());
        point.transform().setPosition(record.points[j]);
        // Points are added in record order, and that order is the patrol order.
        route.add(point.transform());
    }
    return route;
}

// Names must match exactly, case included. Null entries are skipped, the first match wins when two
// templates share a name, and null means there was none.
GameObject* findEnemyTemplate(std::span<GameObject* const> templates, const std::string& name) {
    for (GameObject* t : templates)
        if (t && t->name() == name) return t;
    return nullptr;
}

void configureSpawner(EnemySpawner& spawner, const SpawnerRecord& r, GameObject& marker,
                      const std::vector<KitPatrolRoute*>& routes, std::span<GameObject* const> templates,
                      const LevelRecord& level, std::size_t index) {
    spawner.itemPoint = &marker;
    spawner.min_PointOffset = r.minPointOffset;
    spawner.max_PointOffset = r.maxPointOffset;
    spawner.waypointsCount = r.randomWaypoints;
    // The sign is tested before the cast, because a negative index cast to an unsigned type would
    // become a huge number. With two routes, 0 and 1 are valid, 2 logs an error and leaves the
    // spawner without a route, and -1 means no route and logs nothing.
    if (r.waypointGroup >= 0 && static_cast<std::size_t>(r.waypointGroup) < routes.size())
        spawner.wayPointGroup = routes[static_cast<std::size_t>(r.waypointGroup)];
    else if (r.waypointGroup >= 0)
        Log::error("buildSpawnerGroup: level ", level.number, " spawner ", index, " names waypoint group ",
                   r.waypointGroup, " of ", routes.size(), "; it has none");
    spawner.walkOnPatrol = r.walkOnPatrol;
    spawner.standWatch = r.standWatch;
    spawner.huntPlayer = r.huntPlayer;
    spawner.patrolOnce = r.patrolOnce;
    spawner.hitPoints = r.hitPoints;
    spawner.damage = r.damage;
    // Tuning belongs to the level, so each of its spawners gets the same values, while hit points
    // and damage are set per spawner.
    spawner.tuning = level.enemyTuning;
    // A random spawner leaves here with enemyTemplate untouched, so settings meant for every
    // spawner have to be assigned above this line.
    if (r.isRandomEnemy()) return;
    spawner.enemyTemplate = findEnemyTemplate(templates, r.enemy);
    if (!spawner.enemyTemplate)
        Log::error("buildSpawnerGroup: level ", level.number, " spawner ", index, " names enemy template '",
                   r.enemy, "', which does not exist; it spawns a random one");
}

} // namespace

EnemySpawnersController& buildSpawnerGroup(GameObject& level, const LevelRecord& record,
                                           std::span<GameObject* const> templates) {
    Scene& scene = level.scene();
    const SpawnerGroupRecord& group = record.levelEnemies;
    GameObject& root = scene.createObject("Enemies", &level.transform());
    EnemySpawnersController& controller = root.addComponent<EnemySpawnersController>();
    controller.timeOffset = group.timeOffset;

    // Holds one entry per waypoint group at the same index as in the record; skipping a group here
    // would shift the routes of the spawners that name later ones.
    std::vector<KitPatrolRoute*> routes;
    for (std::size_t i = 0; i < group.waypointGroups.size(); ++i)
        routes.push_back(&buildPatrolRoute(scene, root.transform(), group.waypointGroups[i], i));

    GameObject& marker = waypointMarkerTemplate(scene);
    for (std::size_t i = 0; i < group.spawners.size(); ++i) {
        const SpawnerRecord& r = group.spawners[i];
        GameObject& object = scene.createObject("Spawner " + std::to_string(i), &root.transform());
        object.transform().setPositionAndRotation(r.position, math::fromEuler(r.rotation));
        EnemySpawner& spawner = object.addComponent<EnemySpawner>();
        configureSpawner(spawner, r, marker, routes, templates, record, i);
        // Spawners join the controller in record order, which is the order of its list.
        controller.spawners.emplace_back(spawner);
    }
    // A level object without a LevelController is accepted; the group is still built and returned.
    if (LevelController* lc = level.getComponent<LevelController>()) lc->levelEnemies = &controller;
    return controller;
}

} // namespace strike::gameplay_scene
