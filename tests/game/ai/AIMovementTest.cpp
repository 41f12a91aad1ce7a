/*
 * Drives one computer-controlled character at a time through the test scene and checks where it
 * goes, which routine steers it, and which animation and footsteps go with the movement. The
 * scenarios spawn a character, give it a route or an order, advance time at 60 frames per second
 * and read its state back. Two readings recur: the animation state, where 0 is standing, 1 walking
 * and 2 running, and the step interval, which is the seconds between footsteps and goes negative
 * while standing. Table-driven cases share one scene, so each destroys what it spawned and ticks
 * once before the next begins.
 */
#include "AITestScene.h"

#include <glm/geometric.hpp>

namespace strike::test::ai {
namespace {

using AIMovement = AITestScene;

// Friendly characters ignore a player who has not attacked them, so these tests watch movement
// alone.
void friendly(AI& ai) { ai.factionNum = 1; }

// Calls the picker directly, without any walking, and feeds each answer back in as the current
// waypoint. With three waypoints the index climbs 0, 1, 2 and then turns back through 1 to 0; an
// end point is not repeated on the turn.
TEST_F(AIMovement, PickNextWaypointPingPongsOverTheList) {
    struct Case {
        const char* name;
        int count;
        std::vector<int> order; // indices returned, starting from waypoint 0
    } cases[] = {
        {"three waypoints", 3, {1, 2, 1, 0, 1, 2, 1, 0}},
        {"two waypoints", 2, {1, 0, 1, 0}},
        {"four waypoints", 4, {1, 2, 3, 2, 1, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<glm::vec3> points;
        for (int i = 0; i < c.count; ++i)
            points.push_back({-6.f + 3.f * static_cast<float>(i), 0.f, -10.f});
        KitPatrolRoute& r = route(points);
        AI& ai = quietGuard({0.f, 0.f, 0.f});
        ai.waypointGroup = &r;
        int n = 0;
        for (int expected : c.order) {
            // The picker takes both the waypoint and its index, so the two must agree; n is
            // refreshed from the returned waypoint before the next call.
            Transform* next = ai.PickNextWaypoint(r.at(n), n);
            n = r.indexOf(next);
            EXPECT_EQ(n, expected);
        }
        scene().destroy(ai.gameObject());
        scene().destroy(r.gameObject());
        tick(1);
    }
}

// Both cases pass the same switches to spawn, so a difference in walkOnPatrol can only come from
// the spawned flag together with the SpawnNPC call.
TEST_F(AIMovement, PatrolsThreeWaypointsInPingPongOrder) {
    struct Case {
        const char* name;
        bool spawnedByKit; // a kit spawner set `spawned` and called SpawnNPC itself
        bool walksOnPatrol;
    } cases[] = {
        {"runs all the way", false, false},
        {"spawned by the kit: runs to the first waypoint, then walks", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KitPatrolRoute& r = route({{-6.f, 0.f, -10.f}, {0.f, 0.f, -10.f}, {6.f, 0.f, -10.f}});
        AI& ai = spawn(
            {-6.f, 0.f, -4.f}, 0.f,
            [&](AI& a) {
                friendly(a);
                a.spawned = c.spawnedByKit;
            },
            &r, false, false);
        if (c.spawnedByKit) ai.SpawnNPC();
        ASSERT_TRUE(ai.isRoutineRunning("Patrol"));
        EXPECT_EQ(ai.startPosition(), r.at(0)->position());
        EXPECT_EQ(animState(ai), 2); // runs to its first waypoint
        // The list records the waypoint being headed for, not arrivals. It starts with the first
        // target and grows only when the target changes, so repeated frames on one leg add
        // nothing.
        std::vector<int> visits{r.indexOf(ai.curWayPoint())};
        bool walked = false;
        // Ends at the seventh target or after 40 s, whichever comes first, so a character that
        // gets stuck fails the comparison below instead of hanging the test.
        for (int frame = 0; frame < 40 * 60 && visits.size() < 7; ++frame) {
            tick();
            const int n = r.indexOf(ai.curWayPoint());
            if (n != visits.back()) visits.push_back(n);
            walked = walked || animState(ai) == 1;
            // A single entry means the character is still on its way to the first waypoint, a leg
            // that is run even when the rest of the patrol is walked.
            if (visits.size() == 1) {
                EXPECT_NE(animState(ai), 1);
            }
        }
        EXPECT_EQ(visits, (std::vector<int>{0, 1, 2, 1, 0, 1, 2}));
        EXPECT_EQ(walked, c.walksOnPatrol);
        EXPECT_EQ(ai.walkOnPatrol, c.walksOnPatrol);
        scene().destroy(ai.gameObject());
        scene().destroy(r.gameObject());
        tick(1);
    }
}

// A route ends either because it has a single point or because it is to be passed only once; the
// last waypoint reached then becomes the post. A repeating route of two points must still be
// patrolling when the time is up.
TEST_F(AIMovement, PatrolEndsInStandWatchWhereTheRouteSaysSo) {
    struct Case {
        const char* name;
        std::vector<glm::vec3> points;
        bool once;
        bool endsAtPost; // the patrol gives way to stand watch
        int post;        // the waypoint that becomes the post
    } cases[] = {
        {"a single waypoint", {{4.f, 0.f, -10.f}}, false, true, 0},
        {"a single pass over three",
         {{-6.f, 0.f, -10.f}, {0.f, 0.f, -10.f}, {6.f, 0.f, -10.f}},
         true,
         true,
         2},
        {"two waypoints forever", {{-4.f, 0.f, -10.f}, {4.f, 0.f, -10.f}}, false, false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KitPatrolRoute& r = route(c.points);
        AI& ai = spawn({0.f, 0.f, -4.f}, 0.f, friendly, &r, true, false, false, c.once);
        // The longest route that ends is about 20.5 units, 8.5 to the first point and 12 across
        // the other two, and must be finished within these 25 s.
        tickSeconds(25.f);
        EXPECT_EQ(ai.isRoutineRunning("StandWatch"), c.endsAtPost);
        EXPECT_EQ(ai.isRoutineRunning("Patrol"), !c.endsAtPost);
        if (c.endsAtPost) {
            // Read only when a post is expected, because the endless route carries -1, which is no
            // valid index.
            const glm::vec3 post = c.points[static_cast<std::size_t>(c.post)];
            // The post is the exact waypoint position, while the character itself may stop
            // anywhere closer to it than pickNextDestDist.
            EXPECT_EQ(ai.startPosition(), post);
            EXPECT_LT(glm::distance(ai.transform().position(), post), ai.pickNextDestDist);
            EXPECT_EQ(animState(ai), 0);
            EXPECT_EQ(ai.stepInterval(), -1.f);
        }
        scene().destroy(ai.gameObject());
        scene().destroy(r.gameObject());
        tick(1);
    }
}

// Patrol needs a route, no stand order and a first waypoint that is in the list; without one of
// these the character stands watch. The hunt switch leads to the attack loop instead.
TEST_F(AIMovement, SpawnChoosesTheLoopFromTheSpawnersSwitches) {
    struct Case {
        const char* name;
        bool route, stand, hunt;
        int firstWaypoint;
        const char* loop;
    } cases[] = {
        {"guard post", true, true, false, 1, "StandWatch"},
        {"no waypoint group", false, false, false, 1, "StandWatch"},
        {"first waypoint not in the list", true, false, false, 5, "StandWatch"},
        {"patrol from the second waypoint", true, false, false, 2, "Patrol"},
        {"hunter", false, false, true, 1, "AttackTarget"},
    };
    // One route serves all the cases, so it is made outside the loop and only the characters are
    // replaced.
    KitPatrolRoute& r = route({{-4.f, 0.f, -10.f}, {4.f, 0.f, -10.f}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AI& ai = spawn(
            {0.f, 0.f, -4.f}, 0.f, [&](AI& a) { a.firstWaypoint = c.firstWaypoint; }, c.route ? &r : nullptr,
            true, c.stand, c.hunt);
        EXPECT_TRUE(ai.isRoutineRunning(c.loop));
        EXPECT_TRUE(ai.isRoutineRunning("PlayFootSteps"));
        EXPECT_FALSE(ai.isRoutineRunning("UpdateModelYaw")); // the model is the character itself
        EXPECT_FLOAT_EQ(ai.getComponent<KitNpcHealth>()->hitPoints, 100.f);
        EXPECT_FLOAT_EQ(ai.getComponent<KitNpcGun>()->damage, 5.f);
        EXPECT_TRUE(ai.enabled() && ai.getComponent<KitNpcHealth>()->enabled() &&
                    ai.getComponent<KitNpcGun>()->enabled());
        // The loop name is a char pointer, so it is wrapped in a string to compare the text and
        // not the address. firstWaypoint counts from 1, so the value 2 must select index 1.
        if (std::string(c.loop) == "Patrol") {
            EXPECT_EQ(ai.curWayPoint(), r.at(1));
        }
        scene().destroy(ai.gameObject());
        tick(1);
    }
    // Waypoint 5 in a list of two falls back to standing watch, and the reason is logged.
    EXPECT_TRUE(Log::contains("firstWaypoint 5 is not one of the 2 waypoints"));
}

// Spawned high up and far out, the character finds no navigation mesh, logs that and starts no
// routine. The second count shows that nothing starts later either.
TEST_F(AIMovement, StaysInertOffTheNavigationMesh) {
    AI& ai = spawn({0.f, 5.f, 40.f});
    EXPECT_TRUE(Log::contains(AI::kNavmeshMissing));
    EXPECT_EQ(ai.runningRoutineCount(), 0u);
    tickSeconds(2.f);
    EXPECT_EQ(ai.runningRoutineCount(), 0u);
}

TEST_F(AIMovement, EnablingAddsPositionalFootstepAndVoiceSources) {
    AI& ai = spawn({0.f, 0.f, -4.f}, 0.f, [](AI& a) {
        a.footStepVol = 0.25f;
        a.vocalVol = 0.6f;
    });
    // The child search returns the sources in the order they were added, footsteps first and voice
    // second, and the checks below depend on that order.
    std::vector<AudioSource*> sources;
    ai.gameObject().getComponentsInChildren<AudioSource>(sources);
    ASSERT_EQ(sources.size(), 2u);
    EXPECT_EQ(ai.footstepsFx(), sources[0]);
    EXPECT_EQ(ai.vocalFx.get(), sources[1]);
    EXPECT_FLOAT_EQ(sources[0]->volume(), 0.25f);
    EXPECT_FLOAT_EQ(sources[1]->volume(), 0.6f);
    for (AudioSource* s : sources) {
        EXPECT_EQ(s->spatialBlend(), 1.f);
        EXPECT_EQ(s->pitch(), 1.f);
        EXPECT_EQ(s->dopplerLevel(), 0.f);
        EXPECT_EQ(s->maxDistance(), 10.f);
        EXPECT_TRUE(s->bypassEffects() && s->bypassListenerEffects() && s->bypassReverbZones());
        EXPECT_FALSE(s->playOnAwake());
        EXPECT_FALSE(s->isPlaying());
    }
    // Each enabling adds a new pair and leaves the earlier one in place, so one off-and-on cycle
    // gives 2 + 2 = 4 sources.
    ai.setEnabled(false);
    ai.setEnabled(true);
    sources.clear();
    ai.gameObject().getComponentsInChildren<AudioSource>(sources);
    EXPECT_EQ(sources.size(), 4u);
}

// Movement needs both a path and a speed above zero. Speeds up to the walking speed give the walk,
// as 2 and 0.5 show, and 5 gives the run. Standing gives -1 as the step period, but the standing
// animation is held back while a burst runs or shortly after it, so that shooting is not cut off.
TEST_F(AIMovement, SetSpeedPicksTheAnimationAndFootstepPeriod) {
    struct Case {
        const char* name;
        float speed;
        bool path;
        bool bursting;    // a burst is running
        float sinceBurst; // seconds since attackTime (negative: a burst less than 2 s ago)
        int animState;    // -1: unchanged
        float stepInterval;
    } cases[] = {
        {"run", 5.f, true, false, 1.f, 2, 0.4f},
        {"walk at walking speed", 2.f, true, false, 1.f, 1, 0.7f},
        {"walk slower", 0.5f, true, false, 1.f, 1, 0.7f},
        {"no path", 5.f, false, false, 1.f, 0, -1.f},
        {"standing", 0.f, true, false, 1.f, 0, -1.f},
        {"standing in a burst", 0.f, true, true, 1.f, -1, -1.f},
        {"standing just after a burst", 0.f, true, false, -1.f, -1, -1.f},
    };
    AI& ai = quietGuard({0.f, 0.f, -4.f});
    ai.walkStepTime = 0.7f;
    ai.runStepTime = 0.4f;
    NavMeshAgent& agent = *ai.getComponent<NavMeshAgent>();
    Animator& animator = *ai.getComponent<Animator>();
    tick(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.path)
            ASSERT_TRUE(agent.setDestination({6.f, 0.f, -4.f}));
        else
            agent.resetPath();
        ASSERT_EQ(agent.hasPath(), c.path);
        ai.attackFinished = !c.bursting;
        // A sinceBurst of -1 puts attackTime one second into the future, which marks a recent
        // burst; a value of 1 puts it in the past.
        ai.attackTime = now() - c.sinceBurst;
        // State 3 is a marker that SetSpeed does not set in any of these cases, so finding it
        // afterwards proves that the animation was left alone.
        animator.setInteger("AnimState", 3);
        ai.SetSpeed(c.speed);
        EXPECT_EQ(animState(ai), c.animState < 0 ? 3 : c.animState);
        EXPECT_FLOAT_EQ(ai.stepInterval(), c.stepInterval);
        EXPECT_FLOAT_EQ(agent.speed(), 5.f) << "SetSpeed leaves the agent's speed alone";
    }
}

// The turn slows as it nears its goal, so the test compares the yaw with a formula instead of a
// fixed step. The goal is about 84.3 degrees: at rate 10 each frame closes 10/60 of what remains,
// giving about 14 degrees after one step and about 56 after six.
TEST_F(AIMovement, RotateTowardsTurnsByItsRateEachFrameUntilItsTimeIsUp) {
    struct Case {
        const char* name;
        float rate;
        int frames;
    } cases[] = {
        {"rate 10, first step", 10.f, 0}, {"rate 10, 5 frames", 10.f, 5}, {"rate 20, 3 frames", 20.f, 3}};
    tick(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AI& ai = quietGuard({0.f, 0.f, -4.f});
        tick(1);
        const glm::vec3 aim = ai.transform().position() + glm::vec3(10.f, 0.f, 1.f);
        const float goal = math::toEuler(math::lookRotation({10.f, 0.f, 1.f})).y;
        // Starting the routine already performs its first step, which is why the formula counts
        // frames + 1 steps and the case with 0 frames has still turned.
        ai.startRoutine(AI::kRotateRoutine, ai.RotateTowards(aim, c.rate, 2.f, false));
        tick(c.frames);
        // Each frame the yaw closes the fraction rate × frame time of the remaining turn.
        const float expected =
            goal * (1.f - std::pow(1.f - c.rate * kFrame, static_cast<float>(c.frames + 1)));
        EXPECT_NEAR(yawOf(ai.transform()), expected, 0.05f);
        EXPECT_TRUE(ai.turning());
        EXPECT_NEAR(math::deltaAngle(0.f, math::toEuler(ai.transform().rotation()).x), 0.f, 1e-3f);
        scene().destroy(ai.gameObject());
        tick(1);
    }
    AI& ai = quietGuard({0.f, 0.f, -4.f});
    ai.startRoutine(AI::kRotateRoutine,
                    ai.RotateTowards(ai.transform().position() + glm::vec3(-3.f, 0.f, 2.f), 1.f, 2.f, false));
    // At rate 1 about 13 percent of the turn is still left after 120 frames, so it is the time
    // limit that ends it and not reaching the goal.
    EXPECT_NEAR(tickUntil([&] { return !ai.turning(); }, 3 * 60), 120, 1); // the 2 s limit
    ai.startRoutine(AI::kRotateRoutine,
                    ai.RotateTowards(ai.transform().position() + glm::vec3(3.f, 0.f, 2.f), 1.f, 2.f, false));
    tick(5);
    ai.GoToPosition(ai.transform().position(), false); // an order cancels a running turn
    // The running turn notices the cancel request on the next frame, and the request is cleared by
    // then.
    EXPECT_EQ(tickUntil([&] { return !ai.turning(); }, 10), 1);
    EXPECT_FALSE(ai.cancelRotate());
}

// A step time of 0.5 s is 30 frames, so every gap between steps must be exactly 30. The clips last
// 20 s, so no step falls silent during the 4 s of counting.
TEST_F(AIMovement, FootstepsFollowTheStepPeriodWhileMovingAndStopStanding) {
    AI& ai = spawn({-10.f, 0.f, -4.f}, 0.f, [](AI& a) {
        friendly(a);
        a.footSteps = {clip("step1", 20.f), clip("step2", 20.f)};
        a.walkStepTime = 0.5f;
        a.footStepVol = 0.3f;
    });
    AudioSource& steps = *ai.footstepsFx();
    tickSeconds(1.f);
    EXPECT_EQ(steps.oneShotCount(), 0u) << "standing at its post";
    ai.GoToPosition({10.f, 0.f, -4.f}, false);
    std::vector<int> stepFrames;
    std::size_t played = 0;
    for (int frame = 0; frame < 4 * 60; ++frame) {
        tick();
        if (steps.oneShotCount() != played) {
            played = steps.oneShotCount();
            stepFrames.push_back(frame);
        }
    }
    ASSERT_GE(stepFrames.size(), 6u);
    for (std::size_t i = 1; i < stepFrames.size(); ++i)
        EXPECT_EQ(stepFrames[i] - stepFrames[i - 1], 30);
    EXPECT_FLOAT_EQ(steps.volume(), 0.3f);
    EXPECT_EQ(animState(ai), 1);
    // Arrived: the footsteps stop.
    ASSERT_GT(tickUntil([&] { return ai.stepInterval() < 0.f; }, 15 * 60), 0);
    // Waits one full step period before taking the count, so that a step already due at arrival is
    // not mistaken for a new one.
    tick(30);
    played = steps.oneShotCount();
    tickSeconds(2.f);
    EXPECT_EQ(steps.oneShotCount(), played);
}

TEST_F(AIMovement, TheModelTurnsToItsMovingYawAt180DegreesPerSecond) {
    // The model is added to the template before spawning, so that the spawned character comes with
    // its own copy; the assertion further down makes sure it does not point at the template's
    // child.
    GameObject& model = scene().templates().createObject("Model", &enemyTemplate->transform());
    AI& ai = spawn({-10.f, 0.f, -4.f}, 0.f, [&](AI& a) {
        friendly(a);
        a.objectWithAnims = &a.transform().find("Model")->transform();
        a.movingYaw = 45.f;
        a.idleYaw = -30.f;
    });
    Transform& clone = *ai.objectWithAnims;
    ASSERT_NE(&clone, &model.transform());
    EXPECT_TRUE(ai.isRoutineRunning("UpdateModelYaw"));
    // Long enough to settle at the idle yaw, so the turn measured below starts near -30.
    tickSeconds(1.f);
    EXPECT_NEAR(ai.yawAmt(), -30.f, 1e-4f);
    ai.GoToPosition({10.f, 0.f, -4.f}, true);
    ASSERT_GT(tickUntil([&] { return ai.stepInterval() > 0.f; }, 60), 0);
    const float from = ai.yawAmt();
    // Ten frames at 180 degrees per second are 10 × 3 = 30 degrees. The whole way from -30 to 45
    // is 75 degrees, or 25 frames, so the sample ends before the turn does.
    tick(10);
    EXPECT_NEAR(ai.yawAmt() - from, 30.f, 1e-3f);
    tickSeconds(1.f);
    EXPECT_NEAR(ai.yawAmt(), 45.f, 1e-4f);
    EXPECT_NEAR(math::deltaAngle(0.f, math::toEuler(clone.localRotation()).y), 45.f, 1e-3f);
}

TEST_F(AIMovement, GoToPositionWalksOrRunsThereAndStops) {
    struct Case {
        const char* name;
        bool run;
        int animState;
    } cases[] = {{"walk", false, 1}, {"run", true, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AI& ai = spawn({-10.f, 0.f, -4.f}, 0.f, friendly);
        tickSeconds(1.f);
        const glm::vec3 goal(8.f, 0.f, -6.f);
        ai.GoToPosition(goal, c.run);
        // Waits for the start before waiting for the stop: the interval is also negative while
        // standing, so the second wait alone would succeed before the character had moved.
        ASSERT_GT(tickUntil([&] { return ai.stepInterval() > 0.f; }, 60), 0);
        EXPECT_EQ(animState(ai), c.animState);
        EXPECT_FLOAT_EQ(ai.speedAmt, c.run ? ai.runSpeed : ai.walkSpeed);
        ASSERT_GT(tickUntil([&] { return ai.stepInterval() < 0.f; }, 20 * 60), 0);
        EXPECT_LT(glm::distance(ai.transform().position(), goal), ai.pickNextDestDist);
        EXPECT_EQ(animState(ai), 0);
        EXPECT_EQ(ai.speedAmt, 0.f);
        scene().destroy(ai.gameObject());
        tick(1);
    }
}

} // namespace
} // namespace strike::test::ai
