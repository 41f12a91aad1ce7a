/*
 * Sets up a small live world in which enemies can be spawned, walk and shoot, and offers helpers
 * that make spawners, routes and a mission controller in it. SetUp bakes the navigation mesh
 * first, then adds floor, player and templates, and ends with one tick so that start-up code has
 * run before a test begins. Tests advance time through tick() and look for results through
 * enemies().
 */
#pragma once
// Fixture for enemy spawning: a 30 x 30 floor (top at y = 0) baked into a navigation mesh and
// present as a collider on layer 0; a player (walker, kit player, a rifle under its weapon
// object) at kPlayerAt; the Soldier and Dog templates built from records by the real template
// builder (which also makes the "NPC Manager" roster); and spawners made in code.

#include "gameplay/AI.h"
#include "gameplay/EnemySpawner.h"
#include "gameplay/EnemySpawnersController.h"
#include "gameplay/GameController.h"
#include "gameplay/LevelController.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/MathUtil.h"
#include "platform/kit/KitInput.h"
#include "platform/kit/KitLook.h"
#include "platform/kit/KitMover.h"
#include "platform/kit/KitNpcGun.h"
#include "platform/kit/KitNpcHealth.h"
#include "platform/kit/KitNpcRoster.h"
#include "platform/kit/KitPatrolRoute.h"
#include "platform/kit/KitPlayer.h"
#include "platform/kit/KitWeapon.h"
#include "platform/kit/KitWeaponRack.h"
#include "platform/nav/NavMesh.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Layers.h"
#include "platform/prefs/PreferenceStore.h"
#include "scenes/content/GameContent.h"
#include "scenes/enemies/EnemyTemplates.h"
#include "scenes/enemies/SpawnerGroup.h"
#include "tests/support/CurrentPreferenceStore.h"
#include "tests/support/DefaultLayerNames.h"
#include "tests/support/FixedStep.h"
#include "tests/support/QuietLog.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace strike::test::enemies {

inline constexpr float kFrame = kFixedStep;
inline constexpr float kFloorHalf = 15.f;
// Three units in from two edges of the floor, about 17 units from its centre, where the tests
// place most of their spawners near.
inline const glm::vec3 kPlayerAt(-12.f, 0.f, -12.f);

inline EnemyTemplateRecord soldierRecord() {
    EnemyTemplateRecord r;
    r.name = "Soldier";
    r.enemyType = EnemyTemplateRecord::Type::Soldier;
    r.hitPoints = 100.f;
    r.bodyRadius = 0.4f;
    r.bodyHeight = 1.8f;
    r.eyeHeight = 1.6f;
    r.factionNum = 2;
    r.runSpeed = 5.f;
    r.walkSpeed = 1.5f;
    r.pickNextDestDist = 2.25f;
    r.shootRange = 18.f;
    r.attackRange = 32.f;
    r.listenRange = 28.f;
    r.sneakRangeMod = 0.45f;
    r.delayShootTime = 0.3f;
    r.shotDuration = 0.2f;
    r.damage = 6.f;
    r.burstLength = 3;
    r.fireRate = 8.f;
    // No scatter, so a soldier's shots do not stray at random from where it aims.
    r.spread = 0.f;
    r.tauntDelay = 4.f;
    r.tauntChance = 0.3f;
    r.walkStepTime = 0.55f;
    r.runStepTime = 0.32f;
    r.idleYaw = 5.f;
    r.movingYaw = 10.f;
    return r;
}

// Fields not set here keep the record's defaults. The template test compares against the record
// itself, so those defaults are checked as well.
inline EnemyTemplateRecord dogRecord() {
    EnemyTemplateRecord r;
    r.name = "Dog";
    r.enemyType = EnemyTemplateRecord::Type::Dog;
    r.hitPoints = 60.f;
    r.bodyRadius = 0.35f;
    r.bodyHeight = 0.9f;
    r.eyeHeight = 0.6f;
    r.factionNum = 3;
    r.runSpeed = 8.f;
    r.walkSpeed = 2.f;
    r.shootRange = 1.8f;
    r.attackRange = 26.f;
    r.damage = 12.f;
    r.burstLength = 1;
    r.fireRate = 2.f;
    // Makes the template builder turn the shoot range above into the gun's melee range and leave
    // out the muzzle flash.
    r.melee = true;
    r.ignoreFriendlyFire = true;
    r.animator = {"Sit", "Trot", "Sprint", "Bite", "Attack"};
    return r;
}

class EnemyTestScene : public ::testing::Test {
protected:
    void SetUp() override {
        // The player source is static and outlives a single test, so it is cleared both before and
        // after each one.
        AI::setPlayerSource(nullptr);
        NavGeometry g;
        // The mesh box takes half extents while the collider below takes full sizes: 15 and 0.25
        // here match 30 and 0.5 there. Centred at -0.25 with a half height of 0.25, both have
        // their top at 0.
        g.addBox({0.f, -0.25f, 0.f}, {kFloorHalf, 0.25f, kFloorHalf});
        ASSERT_TRUE(NavMesh::of(scene()).bake(g));
        GameObject& floor = scene().createObject("Floor");
        floor.transform().setPosition({0.f, -0.25f, 0.f});
        floor.addComponent<BoxCollider>(glm::vec3(2.f * kFloorHalf, 0.5f, 2.f * kFloorHalf));
        buildPlayer();
        content.enemies = {soldierRecord(), dogRecord()};
        // Templates come back in the order of content.enemies, which soldier() and dog() rely on.
        // A failed size check ends SetUp, and the test body is then skipped.
        templates = gameplay_scene::buildEnemyTemplates(scene(), content);
        ASSERT_EQ(templates.size(), 2u);
        tick(1);
    }
    void TearDown() override { AI::setPlayerSource(nullptr); }

    Scene& scene() { return engine.scene(); }
    GameObject& soldier() { return *templates[0]; }
    GameObject& dog() { return *templates[1]; }

    void buildPlayer() {
        GameObject& p = scene().createObject("Player");
        p.transform().setPosition(kPlayerAt);
        p.addComponent<KitInput>();
        mover = &p.addComponent<KitMover>();
        player = &p.addComponent<KitPlayer>();
        GameObject& view = scene().createObject("View");
        // The view is a root object and not a child of the player, so it needs its own position,
        // 1.6 above the player's feet.
        view.transform().setPosition(kPlayerAt + glm::vec3(0.f, 1.6f, 0.f));
        view.addComponent<KitLook>();
        GameObject& weapons = scene().createObject("Weapons", &view.transform());
        weapons.addComponent<KitWeaponRack>();
        player->weaponObject = &weapons;
        KitWeapon& rifle = scene().createObject("Rifle", &weapons.transform()).addComponent<KitWeapon>();
        rifle.weaponNumber = 1;
    }

    // A spawner at `at` (yaw 90, so a clone's identity rotation shows) that stands watch.
    EnemySpawner& spawner(const glm::vec3& at, const std::string& name = "Spawner") {
        GameObject& o = scene().createObject(name);
        o.transform().setPositionAndRotation(at, math::fromEuler({0.f, 90.f, 0.f}));
        // The component joins an object that is already active, so fields set by the caller come
        // after first activation. A test that wants random waypoints has to build its own inactive
        // spawner.
        EnemySpawner& s = o.addComponent<EnemySpawner>();
        s.standWatch = true;
        return s;
    }

    KitPatrolRoute& route(const std::vector<glm::vec3>& points, const std::string& name = "Waypoints") {
        KitPatrolRoute& r = scene().createObject(name).addComponent<KitPatrolRoute>();
        for (std::size_t i = 0; i < points.size(); ++i) {
            GameObject& w = scene().createObject("Point" + std::to_string(i), &r.transform());
            w.transform().setPosition(points[i]);
            // Points are added in the order given, so index i of the route is points[i].
            r.add(w.transform());
        }
        return r;
    }

    // The mission controller the group asks for templates; its own start sequence has nothing to
    // act on here, and its one-second spawning call is cancelled so the tests start the group.
    GameController& missionController() {
        GameController& gc = scene().createObject("GameController").addComponent<GameController>();
        // Without this the controller would start spawning by itself after a second and disturb
        // the frame counts.
        gc.cancelInvoke("DelayMy");
        for (GameObject* t : templates)
            gc.enemies.emplace_back(t);
        return gc;
    }

    // Spawned enemies: live objects carrying an AI.
    std::vector<AI*> enemies() {
        std::vector<AI*> out;
        // Skips objects that are marked for destruction but not yet removed. The templates do not
        // appear because they belong to another scene. The vector is a snapshot, so a later spawn
        // needs a new call.
        for (const auto& o : engine.scene().objects())
            if (AI* ai = o->getComponent<AI>(); ai && !o->destroyPending()) out.push_back(ai);
        return out;
    }

    void tick(int frames = 1) { tickFrames(engine, frames); }

    QuietLog quiet;
    DefaultLayerNames layerNames;
    // Members are destroyed in reverse order, so the quiet log and the layer names above are in
    // place before the engine is built and outlast it.
    Engine engine{7};
    std::unique_ptr<PreferenceStore> prefs = PreferenceStore::inMemory();
    // Has to follow prefs, whose raw pointer it takes; in reverse order it is gone before the
    // store is freed.
    CurrentPreferenceStore currentPrefs{prefs.get()};
    GameContent content;
    // Plain pointers to objects that the engine's template scene holds; they are valid as long as
    // the engine is.
    std::vector<GameObject*> templates;
    KitMover* mover = nullptr;
    KitPlayer* player = nullptr;
};

} // namespace strike::test::enemies
