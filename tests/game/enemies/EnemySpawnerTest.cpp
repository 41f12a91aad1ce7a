/*
 * Drives spawners one by one and in timed groups and checks what they leave in the scene: when and
 * where clones appear, which values they carry, and which waypoints a spawner makes. The timing
 * tests start a group through InitEnemies and then step frames, while the configuration tests call
 * InstanitateEnemy directly and need no mission controller. Cases within a test share one scene,
 * so they destroy their clones and tick once before the next case counts enemies.
 */
#include "EnemyTestScene.h"

#include "platform/core/Random.h"
#include "platform/nav/NavArea.h"

#include <glm/geometric.hpp>
#include <optional>

namespace strike::test::enemies {
namespace {

using EnemySpawnerTest = EnemyTestScene;

// Records the frame of each spawn by comparing the enemy count after every tick with the number
// already recorded. At 60 frames per second an offset of 2 s puts the spawns at frames 0, 120 and
// 240, and the routine ends at 360 because the last spawner is followed by a wait too. With no
// offset the routine still yields a frame per spawner, so it ends at 3.
TEST_F(EnemySpawnerTest, GroupWalksItsSpawnersInOrderWaitingTimeOffsetAfterEach) {
    struct Case {
        const char* name;
        float timeOffset;
        std::vector<int> frames; // frames after InitEnemies at which each spawner spawned
        int endFrame;            // the frame the routine ended in (after the last wait)
    } cases[] = {
        {"two seconds apart", 2.f, {0, 120, 240}, 360},
        {"half a second apart", 0.5f, {0, 30, 60}, 90},
        {"no wait: one per frame", 0.f, {0, 1, 2}, 3},
    };
    GameController& gc = missionController();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& groupObject = scene().createObject(std::string("Group ") + c.name);
        EnemySpawnersController& group = groupObject.addComponent<EnemySpawnersController>();
        group.timeOffset = c.timeOffset;
        const glm::vec3 points[] = {{-6.f, 0.f, 4.f}, {0.f, 0.f, 4.f}, {6.f, 0.f, 4.f}};
        for (const glm::vec3& p : points)
            group.spawners.emplace_back(spawner(p));
        tick(1);
        // Enemies are counted relative to this number, so the check does not depend on the scene
        // starting out empty.
        const std::size_t before = enemies().size();

        std::vector<int> frames;
        std::vector<glm::vec3> at;
        int ended = -1;
        group.InitEnemies(&gc);
        EXPECT_EQ(group.gc.get(), &gc);
        // Frame 0 is examined before any tick because the first spawner acts inside InitEnemies
        // itself. The limit of 400 lies above the longest case, 360 frames, so a routine that
        // never ends leaves ended at -1 and fails the comparison instead of hanging the test.
        for (int f = 0; f <= 400 && ended < 0; ++f) {
            if (f > 0) tick(1);
            std::vector<AI*> now = enemies();
            // Enemies up to this index were recorded in earlier frames. The indexing relies on new
            // clones coming last in the scene's object order and on none being destroyed while the
            // group runs.
            for (std::size_t i = before + frames.size(); i < now.size(); ++i) {
                frames.push_back(f);
                // The position is taken in the frame the clone is first seen, before later frames
                // could move it away from its spawner.
                at.push_back(now[i]->transform().position());
                EXPECT_EQ(now[i]->transform().rotation(), glm::quat(1.f, 0.f, 0.f, 0.f)) << "no rotation";
            }
            if (!group.isRoutineRunning(EnemySpawnersController::kSpawnRoutine)) ended = f;
        }
        EXPECT_EQ(frames, c.frames);
        EXPECT_EQ(ended, c.endFrame);
        ASSERT_EQ(at.size(), 3u);
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_LT(glm::distance(at[i], points[i]), 0.3f) << "spawner " << i;
        // enemies() returns its own vector, so destroying objects inside the loop does not disturb
        // the iteration.
        for (AI* ai : enemies())
            scene().destroy(ai->gameObject());
        scene().destroy(groupObject);
        tick(1);
    }
}

// Either patrol flag alone is enough to make a spawner need a waypoint group. The bad spawner goes
// first, so the test also shows that losing it mid-routine neither stops the group nor shortens
// its wait.
TEST_F(EnemySpawnerTest, PatrollingSpawnerWithoutGroupLogsDestroysItselfAndSpawnsNothing) {
    struct Case {
        const char* name;
        bool walkOnPatrol, patrolOnce;
    } cases[] = {{"walks on patrol", true, false}, {"patrols once", false, true}, {"both", true, true}};
    GameController& gc = missionController();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The log is emptied per case because the error is expected exactly once in each.
        Log::clear();
        EnemySpawnersController& group =
            scene().createObject("Group").addComponent<EnemySpawnersController>();
        group.timeOffset = 1.f;
        EnemySpawner& bad = spawner({0.f, 0.f, 0.f}, "Bad");
        bad.walkOnPatrol = c.walkOnPatrol;
        bad.patrolOnce = c.patrolOnce;
        // This reference does not keep the object alive: it turns false once the object is
        // destroyed, which is how the test sees the spawner go.
        Ref<GameObject> badObject = &bad.gameObject();
        group.spawners = {Ref<EnemySpawner>(bad), Ref<EnemySpawner>(spawner({3.f, 0.f, 0.f}, "Good"))};
        const std::size_t before = enemies().size();
        group.InitEnemies(&gc);
        EXPECT_EQ(enemies().size(), before) << "its turn yields no enemy";
        tick(1);
        EXPECT_FALSE(badObject) << "the spawner's object is gone";
        EXPECT_EQ(Log::count(EnemySpawner::kMissingGroupError), 1u);
        EXPECT_TRUE(Log::contains("Enemy Type is patrolling so you should assign Waypoints group."));
        // With an offset of 1 s the next turn comes at frame 60. One tick has passed already, so
        // 58 more reach frame 59, the last one without an enemy.
        tick(58);
        EXPECT_EQ(enemies().size(), before);
        tick(1); // the group still waits its timeOffset, then goes on
        EXPECT_EQ(enemies().size(), before + 1);
        // Runs on to frame 150, past the group's final wait at 120, to show that the error is not
        // logged again.
        tick(90);
        EXPECT_EQ(Log::count(EnemySpawner::kMissingGroupError), 1u);
        for (AI* ai : enemies())
            scene().destroy(ai->gameObject());
        scene().destroy(group.gameObject());
        tick(1);
    }
}

// The hit points and damage differ from the soldier template's 100 and 6 in every case, so a value
// that was not copied from the spawner shows up.
TEST_F(EnemySpawnerTest, SpawnedEnemyGetsTheSpawnersValuesThroughSetMyReady) {
    struct Case {
        const char* name;
        bool route, walkOnPatrol, standWatch, huntPlayer, patrolOnce;
        float hitPoints, damage;
    } cases[] = {
        {"guard", false, false, true, false, false, 150.f, 7.f},
        {"patroller", true, true, false, false, false, 80.f, 3.5f},
        {"single pass", true, false, false, false, true, 120.f, 9.f},
        {"hunter", false, false, false, true, false, 60.f, 12.f},
    };
    KitPatrolRoute& r = route({{2.f, 0.f, 2.f}, {6.f, 0.f, 2.f}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EnemySpawner& s = spawner({-3.f, 0.f, 5.f});
        // Both patrolling cases need the route, since a patrolling spawner without one destroys
        // itself instead of spawning.
        s.wayPointGroup = c.route ? &r : nullptr;
        s.walkOnPatrol = c.walkOnPatrol;
        s.standWatch = c.standWatch;
        s.huntPlayer = c.huntPlayer;
        s.patrolOnce = c.patrolOnce;
        s.hitPoints = c.hitPoints;
        s.damage = c.damage;
        GameObject* clone = s.InstanitateEnemy(&soldier());
        ASSERT_NE(clone, nullptr);
        EXPECT_LT(glm::distance(clone->transform().position(), s.transform().position()), 1e-3f)
            << "at the spawner (its agent put it on the mesh)";
        EXPECT_EQ(clone->transform().rotation(), glm::quat(1.f, 0.f, 0.f, 0.f));
        AI& ai = *clone->getComponent<AI>();
        EXPECT_EQ(ai.waypointGroup.get(), c.route ? &r : nullptr);
        EXPECT_EQ(ai.walkOnPatrol, c.walkOnPatrol);
        EXPECT_EQ(ai.standWatch, c.standWatch);
        EXPECT_EQ(ai.huntPlayer, c.huntPlayer);
        EXPECT_EQ(ai.patrolOnce, c.patrolOnce);
        KitNpcHealth& health = *clone->getComponent<KitNpcHealth>();
        EXPECT_FLOAT_EQ(health.hitPoints, c.hitPoints);
        // The initial value has to follow the spawner as well; a clone that kept the template's
        // 100 here would disagree with its own current hit points.
        EXPECT_FLOAT_EQ(health.initialHitPoints(), c.hitPoints);
        EXPECT_FLOAT_EQ(clone->getComponent<KitNpcGun>()->damage, c.damage);
        // The templates hold these three components disabled, so finding them enabled shows that
        // the clone was switched on after it was configured.
        EXPECT_TRUE(ai.enabled());
        EXPECT_TRUE(health.enabled());
        EXPECT_TRUE(clone->getComponent<KitNpcGun>()->enabled());
        scene().destroy(*clone);
        scene().destroy(s.gameObject());
        tick(1);
    }
}

// A level's difficulty scales each clone's ranges, burst wind-up and gun scatter over its
// template; a dog's bite has no scatter to widen. The templates themselves are left as they are.
TEST_F(EnemySpawnerTest, TheLevelsTuningScalesEachCloneOverItsTemplate) {
    struct Case {
        const char* name;
        EnemyTuning tuning;
    } cases[] = {
        {"as the template", {}},
        {"a first level", {2.5f, 2.f, 0.7f}},
        {"a last level", {0.8f, 0.9f, 1.2f}},
    };
    for (GameObject* enemy : {&soldier(), &dog()}) {
        // Expected values are read from the live template in every case. If scaling were written
        // back to the template, the product below would contain the scale twice and the comparison
        // would fail.
        const AI& plan = *enemy->getComponent<AI>();
        const KitNpcGun& planGun = *enemy->getComponent<KitNpcGun>();
        // A melee range above zero marks a biting enemy: the dog has 1.8 from its record's shoot
        // range, the soldier has 0.
        const bool bites = planGun.meleeRange > 0.f;
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(enemy->name()) + ", " + c.name);
            EnemySpawner& s = spawner({-3.f, 0.f, 5.f});
            s.standWatch = true;
            s.tuning = c.tuning;
            GameObject* clone = s.InstanitateEnemy(enemy);
            ASSERT_NE(clone, nullptr);
            const AI& ai = *clone->getComponent<AI>();
            EXPECT_FLOAT_EQ(ai.attackRange, plan.attackRange * c.tuning.rangeScale);
            EXPECT_FLOAT_EQ(ai.attackRangeAmt, ai.attackRange);
            EXPECT_FLOAT_EQ(ai.listenRange, plan.listenRange * c.tuning.rangeScale);
            EXPECT_FLOAT_EQ(ai.shootRange, plan.shootRange * c.tuning.rangeScale);
            EXPECT_FLOAT_EQ(ai.delayShootTime, plan.delayShootTime * c.tuning.reactionScale);
            EXPECT_FLOAT_EQ(clone->getComponent<KitNpcGun>()->spread,
                            bites ? planGun.spread : planGun.spread * c.tuning.spreadScale);
            scene().destroy(*clone);
            scene().destroy(s.gameObject());
            tick(1);
        }
    }
}

// Without an AI on the template the spawner's settings are not applied: the clone keeps the
// component's default of 100 hit points rather than the spawner's 500, and its health stays
// disabled. A null template gives a null result and a log line naming the spawner.
TEST_F(EnemySpawnerTest, TemplateWithoutBehaviourIsClonedButNotConfigured) {
    GameObject& plain = scene().templates().createObject("Crate");
    KitNpcHealth& health = plain.addComponent<KitNpcHealth>();
    health.setEnabled(false);
    EnemySpawner& s = spawner({1.f, 0.f, 1.f});
    s.hitPoints = 500.f;
    GameObject* clone = s.InstanitateEnemy(&plain);
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->name(), "Crate");
    EXPECT_FALSE(clone->getComponent<KitNpcHealth>()->enabled());
    EXPECT_FLOAT_EQ(clone->getComponent<KitNpcHealth>()->hitPoints, 100.f);
    Log::clear();
    EXPECT_EQ(s.InstanitateEnemy(nullptr), nullptr);
    EXPECT_TRUE(
        Log::contains("EnemySpawner::InstanitateEnemy: spawner 'Spawner' was given no enemy template"));
}

// Predicts each waypoint by repeating the spawner's random draws on a copy of the engine's
// generator. Each step draws a radius, then a point in the unit sphere, and snaps the scaled
// result to the mesh. The chain continues from the snapped point, so one wrong draw shifts
// everything after it.
TEST_F(EnemySpawnerTest, RandomWaypointsChainOverTheMeshFromTheSpawner) {
    struct Case {
        const char* name;
        int count, minOffset, maxOffset;
        glm::vec3 at;
        bool firstOnMesh; // false: the spawner is far from the mesh, the first waypoint is (0, 0, 0)
    } cases[] = {
        {"three, 5 to 9 units", 3, 5, 10, {0.f, 0.f, 0.f}, true},
        {"equal bounds", 4, 5, 5, {4.f, 0.f, -4.f}, true},
        {"none to make", 0, 5, 10, {0.f, 0.f, 0.f}, true},
        {"far from the mesh", 2, 5, 10, {200.f, 0.f, 200.f}, false},
    };
    const NavMesh& mesh = NavMesh::of(scene());
    GameObject& marker = scene().templates().createObject("Marker");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KitPatrolRoute& r = route({{1.f, 0.f, 1.f}}, std::string("Route ") + c.name);
        GameObject& o = scene().createObject("Spawner");
        // The object stays inactive while its fields are filled in, because the waypoints are made
        // on first activation and would otherwise use the defaults.
        o.setActive(false);
        o.transform().setPosition(c.at);
        EnemySpawner& s = o.addComponent<EnemySpawner>();
        s.itemPoint = &marker;
        s.wayPointGroup = &r;
        s.waypointsCount = c.count;
        s.min_PointOffset = c.minOffset;
        s.max_PointOffset = c.maxOffset;

        // Copied by value right before activation. A draw from the engine's generator between
        // these two lines would put the copy out of step.
        Random replay = engine.random(); // the draws the spawner is about to make
        o.setActive(true);               // first activation makes the waypoints
        EXPECT_EQ(s.waypointsCount, 0);
        ASSERT_EQ(s.randomPoints.size(), static_cast<std::size_t>(c.count));
        // The route starts with one point of its own, so three new waypoints give a count of four
        // and waypoint i sits at index i + 1.
        ASSERT_EQ(r.count(), static_cast<std::size_t>(c.count) + 1);
        glm::vec3 centre = c.at;
        for (int i = 0; i < c.count; ++i) {
            SCOPED_TRACE(i);
            const int radius = replay.range(c.minOffset, c.maxOffset);
            EXPECT_GE(radius, c.minOffset);
            // The upper bound is exclusive: 5 and 10 give radii from 5 to 9. With equal bounds of
            // 5 the radius is 5, which is why the limit is the larger of 5 and 4.
            EXPECT_LE(radius, std::max(c.minOffset, c.maxOffset - 1));
            const glm::vec3 candidate = centre + replay.insideUnitSphere() * static_cast<float>(radius);
            EXPECT_LE(glm::distance(candidate, centre), static_cast<float>(radius) + 1e-4f);
            const std::optional<NavHit> snapped =
                mesh.samplePosition(candidate, static_cast<float>(radius), kWalkableAreaMask);
            // A miss yields the origin, and the chain goes on from there. From (200, 0, 200) the
            // first search cannot reach a floor that ends at 15, so the second waypoint is sought
            // around (0, 0, 0).
            const glm::vec3 expected = snapped ? snapped->position : glm::vec3(0.f);
            if (i == 0) {
                EXPECT_EQ(snapped.has_value(), c.firstOnMesh);
            }
            const glm::vec3 p = s.randomPoints[static_cast<std::size_t>(i)];
            EXPECT_EQ(p, expected);
            if (snapped) {
                const std::optional<NavHit> on = mesh.samplePosition(p, 0.05f, kWalkableAreaMask);
                ASSERT_TRUE(on.has_value());
                EXPECT_LT(on->distance, 0.05f);
            }
            Transform* waypoint = r.at(i + 1);
            ASSERT_NE(waypoint, nullptr);
            EXPECT_EQ(waypoint->gameObject().name(), "WayPoint" + std::to_string(i));
            EXPECT_EQ(waypoint->parent(), &r.transform());
            EXPECT_EQ(waypoint->position(), p);
            centre = p;
        }
        scene().destroy(o);
        tick(1);
    }
}

// With no route to add to, the request is left unserved: the count stays at 3, whereas a spawner
// that made its waypoints resets it to 0.
TEST_F(EnemySpawnerTest, SpawnerWithoutGroupMakesNoWaypoints) {
    GameObject& o = scene().createObject("Spawner");
    o.setActive(false);
    EnemySpawner& s = o.addComponent<EnemySpawner>();
    s.waypointsCount = 3;
    o.setActive(true);
    EXPECT_TRUE(s.randomPoints.empty());
    EXPECT_EQ(s.waypointsCount, 3);
}

} // namespace
} // namespace strike::test::enemies
