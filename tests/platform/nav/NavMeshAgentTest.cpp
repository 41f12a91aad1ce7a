/*
 * Drives navigation agents over small baked floors frame by frame and checks where they go, how
 * fast, and what they report on the way. A destination is snapped to the mesh and planned at once,
 * then ticking the engine moves the agent through the crowd and writes its transform. An agent
 * with no mesh under it stays out of the crowd and refuses destinations, so the bake comes before
 * the walking. Frame counts rest on 60 frames a second, and agents left at their defaults cruise
 * at 3.5 units a second and accelerate at 8.
 */
#include "NavTestScene.h"

#include "platform/core/MathUtil.h"

#include <cmath>
#include <limits>
#include <vector>

namespace strike::test {
namespace {

using NavMeshAgentTest = NavScene;

// Walking a straight 16 units along the floor's south side, clear of the pillar.
const glm::vec3 kStart(-8.f, 0.f, -6.f);
const glm::vec3 kGoal(8.f, 0.f, -6.f);

// The distance is taken in all three axes, so an agent at the wrong height fails as well as one
// off to the side.
bool near(const glm::vec3& a, const glm::vec3& b, float tolerance) {
    return glm::distance(a, b) <= tolerance;
}

TEST_F(NavMeshAgentTest, ReachesItsDestinationAtAboutItsSpeed) {
    ASSERT_TRUE(bakeFloorWithPillar());
    struct Case {
        float speed, acceleration;
        bool autoBraking;
    } cases[] = {
        {2.f, 8.f, true}, {3.5f, 8.f, true}, {6.f, 12.f, true}, {3.5f, 8.f, false}, {6.f, 20.f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "speed " << c.speed << " braking " << c.autoBraking);
        NavMeshAgent& agent = spawnAgent(kStart);
        agent.setSpeed(c.speed);
        agent.setAcceleration(c.acceleration);
        agent.setAutoBraking(c.autoBraking);
        ASSERT_TRUE(agent.setDestination(kGoal));
        const Transform& t = agent.transform();
        // The limit of 1200 frames is 20 seconds, well above the slowest case, which needs about
        // 8.25. A count that is not positive is treated as never having arrived.
        const int frames = tickUntil([&] { return near(t.position(), kGoal, 0.02f); }, 1200);
        ASSERT_GT(frames, 0);
        // Cruise time plus what speeding up (and braking) at the acceleration costs.
        const float distance = glm::distance(kStart, kGoal);
        // Changing speed evenly between 0 and v covers half the ground cruising would, which costs
        // v / (2a) seconds. Braking at the end costs the same again, hence v / a. For speed 2 and
        // acceleration 8 that is 16 / 2 + 0.25 = 8.25 s; for 3.5 without braking it is 4.57 + 0.22
        // = 4.79 s.
        const float ramps = c.autoBraking ? c.speed / c.acceleration : c.speed / (2.f * c.acceleration);
        const float expected = distance / c.speed + ramps;
        EXPECT_NEAR(frames * kFrame, expected, 0.04f * expected + 2.f * kFrame);
        // It stays put at rest once there, with the path finished.
        tick(30);
        EXPECT_TRUE(near(t.position(), kGoal, 0.02f));
        EXPECT_LT(glm::length(agent.velocity()), 1e-3f);
        // Arriving does not clear the path, so hasPath() cannot serve as a test for arrival; the
        // remaining distance can.
        EXPECT_TRUE(agent.hasPath());
        EXPECT_LT(agent.remainingDistance(), 0.02f);
        // Every case starts from the same spot, so the old agent is destroyed and a frame run
        // before the next one is spawned there.
        engine.scene().destroy(agent.gameObject());
        tick(1);
    }
}

TEST_F(NavMeshAgentTest, ARadiusWiderThanTheNavigationLayerTakesIsRefusedAndTheAgentStillWalks) {
    ASSERT_TRUE(bakeFloorWithPillar());
    NavMeshAgent& agent = spawnAgent(kStart);
    agent.setRadius(0.4f);
    for (float absurd : {100.f, 1000.f, std::numeric_limits<float>::infinity()}) {
        SCOPED_TRACE(absurd);
        Log::clear();
        agent.setRadius(absurd);
        // A refused radius leaves the last accepted one in place rather than being clamped to the
        // maximum.
        EXPECT_EQ(agent.radius(), 0.4f);
        EXPECT_TRUE(Log::contains("NavMeshAgent::setRadius: 'Agent': radius")) << Log::lines().back().text;
    }
    // The limit is inclusive: the maximum itself is accepted.
    agent.setRadius(kMaxNavAgentRadius);
    EXPECT_EQ(agent.radius(), kMaxNavAgentRadius);
    agent.setRadius(0.4f);
    ASSERT_TRUE(agent.setDestination(kGoal));
    EXPECT_GT(tickUntil([&] { return near(agent.transform().position(), kGoal, 0.02f); }, 1200), 0);
}

TEST_F(NavMeshAgentTest, StopHaltsItAndResumeGoesOn) {
    ASSERT_TRUE(bakeFloorWithPillar());
    NavMeshAgent& agent = spawnAgent(kStart);
    ASSERT_TRUE(agent.setDestination(kGoal));
    tick(60);
    agent.stop();
    EXPECT_TRUE(agent.isStopped());
    // It slows at its acceleration (3.5 / 8 s), then stands still, path kept.
    tick(30);
    // Slowing from 3.5 at 8 takes 0.44 s and 30 frames are 0.5 s, so the agent is at rest here and
    // the comparisons below can be exact.
    const glm::vec3 halted = agent.transform().position();
    const std::uint64_t version = agent.transform().version();
    tick(60);
    EXPECT_EQ(agent.transform().position(), halted);
    EXPECT_EQ(agent.transform().version(), version)
        << "at rest it writes nothing, so what hangs under it stays synced";
    EXPECT_LT(glm::length(agent.velocity()), 1e-3f);
    EXPECT_TRUE(agent.hasPath());
    const float left = agent.remainingDistance();
    EXPECT_NEAR(left, glm::distance(halted, kGoal), 0.01f);

    agent.resume();
    EXPECT_FALSE(agent.isStopped());
    tick(30);
    // Half a second from rest covers about 0.98 units (0.77 while speeding up, 0.22 at cruise), so
    // the 0.5 asked for leaves room.
    EXPECT_LT(agent.remainingDistance(), left - 0.5f);
    EXPECT_GT(tickUntil([&] { return near(agent.transform().position(), kGoal, 0.02f); }, 600), 0);
}

TEST_F(NavMeshAgentTest, TimeScaleZeroHaltsIt) {
    ASSERT_TRUE(bakeFloorWithPillar());
    NavMeshAgent& agent = spawnAgent(kStart);
    ASSERT_TRUE(agent.setDestination(kGoal));
    tick(30);
    engine.clock().setTimeScale(0.f);
    tick(1); // the scale applies from the next frame's delta on
    const glm::vec3 frozen = agent.transform().position();
    const float left = agent.remainingDistance();
    tick(120);
    // With a frame delta of zero nothing may be integrated, so position and distance must match
    // exactly, not merely closely.
    EXPECT_EQ(agent.transform().position(), frozen);
    EXPECT_EQ(agent.remainingDistance(), left);
    engine.clock().setTimeScale(1.f);
    tick(30);
    EXPECT_LT(agent.remainingDistance(), left - 0.5f);
}

TEST_F(NavMeshAgentTest, RemainingDistanceFollowsThePathAndShrinks) {
    ASSERT_TRUE(bakeFloorWithPillar());
    const glm::vec3 from(-6.f, 0.f, 0.4f), to(6.f, 0.f, 0.4f); // north of the pillar is shorter
    NavMeshAgent& agent = spawnAgent(from);
    EXPECT_FALSE(agent.hasPath());
    // With no path the remaining distance is infinity, not 0, so a check such as
    // remainingDistance() < 0.02 cannot mistake an agent without a destination for one that has
    // arrived.
    EXPECT_EQ(agent.remainingDistance(), std::numeric_limits<float>::infinity());
    ASSERT_TRUE(agent.setDestination(to));
    // Known at once, measured around the pillar like a calculated path.
    EXPECT_TRUE(agent.hasPath());
    EXPECT_FALSE(agent.pathPending());
    EXPECT_EQ(agent.pathStatus(), NavPathStatus::Complete);
    NavPath path;
    ASSERT_TRUE(mesh->calculatePath(from, to, kAllAreas, path));
    EXPECT_NEAR(agent.remainingDistance(), path.length(), 0.05f);
    // The straight line of 12 units runs through the pillar. A distance clearly above it shows
    // that the detour is being measured.
    EXPECT_GT(agent.remainingDistance(), glm::distance(from, to) + 0.2f);

    float last = agent.remainingDistance();
    // The loop ends once the agent is within 0.02, because a resting agent no longer gets closer
    // and the strict comparison would fail. The 40 steps of 6 frames cap the walk at 4 seconds.
    for (int step = 0; step < 40 && last > 0.02f; ++step) {
        tick(6);
        const float now = agent.remainingDistance();
        EXPECT_LT(now, last) << "after " << (step + 1) * 6 << " frames";
        last = now;
    }
    EXPECT_LT(last, 0.02f);
    // The agent never cut through the pillar.
    EXPECT_TRUE(near(agent.transform().position(), to, 0.02f));
}

TEST_F(NavMeshAgentTest, UnreachableDestinationGivesAPartialPathToTheClosestPoint) {
    NavGeometry g = floorWithPillar();
    addFloor(g, 2.f, 30.f, 0.f);
    ASSERT_TRUE(mesh->bake(g));
    NavMeshAgent& agent = spawnAgent({5.f, 0.f, 0.f});
    // The goal lies on the separate island, so it snaps to the mesh and is accepted even though no
    // route leads there. Only a goal with no mesh near it is refused.
    ASSERT_TRUE(agent.setDestination({30.f, 0.f, 0.f}));
    EXPECT_EQ(agent.pathStatus(), NavPathStatus::Partial);
    // The remaining distance runs to the end of the partial path, not to the requested point, so
    // it reaches 0 at the floor's edge some 20 units short of the goal.
    EXPECT_GT(tickUntil([&] { return agent.remainingDistance() < 0.02f; }, 600), 0);
    EXPECT_NEAR(agent.transform().position().x, kFloorEdge, kEdgeTolerance);
    tick(120); // and it does not keep re-planning or creeping
    EXPECT_FALSE(agent.pathPending());
    EXPECT_NEAR(agent.transform().position().x, kFloorEdge, kEdgeTolerance);
}

TEST_F(NavMeshAgentTest, OffTheMeshItReportsSoAndRefusesDestinations) {
    ASSERT_TRUE(bakeFloorWithPillar());
    NavMeshAgent& agent = spawnAgent({40.f, 0.f, 40.f}, "Stray");
    EXPECT_FALSE(agent.isOnNavMesh());
    EXPECT_TRUE(Log::contains("NavMeshAgent: 'Stray' at (40, 0, 40) is not on the navigation mesh"));
    EXPECT_FALSE(agent.setDestination(kGoal));
    EXPECT_FALSE(agent.hasPath());
    EXPECT_EQ(agent.remainingDistance(), std::numeric_limits<float>::infinity());
    // An agent off the mesh takes no place in the crowd, which is why ticking leaves its transform
    // alone.
    EXPECT_EQ(mesh->crowd().activeAgentCount(), 0);
    tick(10);
    EXPECT_EQ(agent.transform().position(), glm::vec3(40.f, 0.f, 40.f));

    // Warped onto the floor it walks; a warp to nowhere leaves it there.
    ASSERT_TRUE(agent.warp(kStart));
    EXPECT_TRUE(agent.isOnNavMesh());
    EXPECT_TRUE(agent.setDestination(kGoal));
    // The failed warp must change nothing. No frame has run since the successful one, so the agent
    // is still expected at kStart.
    EXPECT_FALSE(agent.warp({40.f, 0.f, 40.f}));
    EXPECT_TRUE(agent.isOnNavMesh());
    EXPECT_TRUE(near(agent.transform().position(), kStart, 0.01f));
    // In a scene with no mesh baked an agent is off the mesh too.
    Engine bare;
    GameObject& lone = bare.scene().createObject("Lone");
    NavMeshAgent& unmeshed = lone.addComponent<NavMeshAgent>();
    EXPECT_FALSE(unmeshed.isOnNavMesh());
    EXPECT_TRUE(
        Log::contains("'Lone' at (0, 0, 0) is not on the navigation mesh: no navigation mesh is baked"));
}

TEST_F(NavMeshAgentTest, MovingItsTransformRelocatesItAndKeepsTheDestination) {
    ASSERT_TRUE(bakeFloorWithPillar());
    NavMeshAgent& agent = spawnAgent(kStart);
    ASSERT_TRUE(agent.setDestination(kGoal));
    tick(10);
    agent.transform().setPosition({-8.f, 0.f, 6.f}); // someone else moved it (a respawn)
    tick(1);
    // The outside move is picked up during the next tick, which may also walk the agent a step
    // (about 0.06 units at full speed), hence a tolerance instead of equality.
    EXPECT_LT(glm::distance(agent.nextPosition(), glm::vec3(-8.f, 0.f, 6.f)), 0.2f);
    EXPECT_TRUE(agent.hasPath());
    // The agent must plan afresh from its new place. The direct line from there is 20 units, under
    // 6 seconds at cruise, against a limit of 15.
    EXPECT_GT(tickUntil([&] { return near(agent.transform().position(), kGoal, 0.02f); }, 900), 0);
    // An explicit warp drops the path.
    ASSERT_TRUE(agent.warp({0.f, 0.f, 6.f}));
    EXPECT_FALSE(agent.hasPath());
    EXPECT_TRUE(near(agent.transform().position(), {0.f, 0.f, 6.f}, 0.01f));
}

TEST_F(NavMeshAgentTest, EnablingAndDisablingRepeatedlyJoinsAndLeavesTheCrowd) {
    ASSERT_TRUE(bakeFloorWithPillar());
    NavMeshAgent& agent = spawnAgent(kStart);
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        // From the second round on this runs straight after enabling with no tick between, so
        // rejoining the crowd has to happen within the call that enables the agent.
        ASSERT_TRUE(agent.isOnNavMesh());
        EXPECT_EQ(mesh->crowd().activeAgentCount(), 1);
        ASSERT_TRUE(agent.setDestination(kGoal));
        tick(20);
        const glm::vec3 where = agent.transform().position();
        // Rounds 0 and 2 switch the component and round 1 the whole object; both ways must leave
        // and rejoin alike.
        if (round % 2 == 0)
            agent.setEnabled(false);
        else
            agent.gameObject().setActive(false);
        EXPECT_FALSE(agent.isOnNavMesh());
        // Leaving the crowd drops the path, so whoever enables the agent again has to set its
        // destination anew, as the next round does.
        EXPECT_FALSE(agent.hasPath());
        EXPECT_EQ(mesh->crowd().activeAgentCount(), 0);
        tick(20);
        EXPECT_EQ(agent.transform().position(), where); // nobody moves a disabled agent
        if (round % 2 == 0)
            agent.setEnabled(true);
        else
            agent.gameObject().setActive(true);
    }
    engine.scene().destroy(agent.gameObject());
    tick(1);
    EXPECT_EQ(mesh->crowd().activeAgentCount(), 0);
    // Active counts the agents taking part on the mesh, attached those the crowd still knows of.
    // Destroying an agent must clear both, or the crowd would keep a reference to a dead
    // component.
    EXPECT_EQ(mesh->crowd().attachedAgentCount(), 0u);
}

TEST_F(NavMeshAgentTest, InstantiatedCopiesKeepTheConfigurationAndWalkOnTheirOwn) {
    ASSERT_TRUE(bakeFloorWithPillar());
    GameObject& prefab = engine.scene().templates().createObject("Soldier");
    NavMeshAgent& original = prefab.addComponent<NavMeshAgent>();
    original.setSpeed(5.f);
    original.setRadius(0.4f);
    original.setStoppingDistance(1.f);
    original.setAutoBraking(false);
    const glm::quat facing(1.f, 0.f, 0.f, 0.f);
    NavMeshAgent* a =
        engine.scene().instantiate(prefab, {-8.f, 0.f, -6.f}, facing).getComponent<NavMeshAgent>();
    NavMeshAgent* b =
        engine.scene().instantiate(prefab, {-8.f, 0.f, 6.f}, facing).getComponent<NavMeshAgent>();
    ASSERT_TRUE(a && b);
    // The template carries an agent too, but one kept among the templates does not join the crowd;
    // only the two instances count.
    EXPECT_EQ(mesh->crowd().activeAgentCount(), 2);
    for (NavMeshAgent* copy : {a, b}) {
        EXPECT_TRUE(copy->isOnNavMesh());
        EXPECT_EQ(copy->speed(), 5.f);
        EXPECT_EQ(copy->radius(), 0.4f);
        EXPECT_EQ(copy->stoppingDistance(), 1.f);
        EXPECT_FALSE(copy->autoBraking());
    }
    ASSERT_TRUE(a->setDestination({8.f, 0.f, -6.f}));
    ASSERT_TRUE(b->setDestination({8.f, 0.f, 6.f}));
    tick(60);
    EXPECT_NEAR(a->transform().position().z, -6.f, 0.05f);
    EXPECT_NEAR(b->transform().position().z, 6.f, 0.05f);
    // Reaching 5 at an acceleration of 8 takes 0.63 s, so after a full second both copies are
    // cruising.
    EXPECT_NEAR(glm::length(a->velocity()), 5.f, 0.05f);
    // They stop their stopping distance short.
    tick(180);
    EXPECT_NEAR(a->transform().position().x, 7.f, 0.05f);
    // The stopping distance is not subtracted from the remaining distance: an agent halted at x =
    // 7 for a goal at x = 8 still reports 1. Code waiting for arrival has to compare against the
    // stopping distance.
    EXPECT_NEAR(b->remainingDistance(), 1.f, 0.05f);
}

TEST_F(NavMeshAgentTest, SpeedChangesApplyAtOnce) {
    ASSERT_TRUE(bakeFloorWithPillar());
    NavMeshAgent& agent = spawnAgent(kStart);
    ASSERT_TRUE(agent.setDestination(kGoal));
    tick(60);
    EXPECT_NEAR(glm::length(agent.velocity()), 3.5f, 0.01f);
    agent.setSpeed(1.f);
    tick(1);
    // One frame at acceleration 8 removes 8 / 60 = 0.13, just over the 0.1 tested. The full drop
    // of 2.5 takes about 19 frames, within the 30 that follow.
    EXPECT_LT(glm::length(agent.velocity()), 3.5f - 0.1f); // slowing at once, at the acceleration
    tick(30);
    EXPECT_NEAR(glm::length(agent.velocity()), 1.f, 0.01f);
    agent.setAcceleration(100.f);
    agent.setSpeed(3.f);
    // At 100 a frame can add 1.67, so the gain from 1 to 3 needs two frames. With the old
    // acceleration it would take 15.
    tick(2);
    EXPECT_NEAR(glm::length(agent.velocity()), 3.f, 0.01f);
}

TEST_F(NavMeshAgentTest, TurnsTowardItsVelocityAtItsAngularSpeed) {
    ASSERT_TRUE(bakeFloorWithPillar());
    NavMeshAgent& agent = spawnAgent({5.f, 0.f, 8.f}); // facing +z
    agent.setAngularSpeed(90.f);
    ASSERT_TRUE(agent.setDestination({5.f, 0.f, -8.f})); // behind it
    glm::quat last = agent.transform().rotation();
    for (int i = 0; i < 30; ++i) {
        tick(1);
        const glm::quat now = agent.transform().rotation();
        // The limit per frame is 90 / 60 = 1.5 degrees, plus a little for rounding.
        EXPECT_LE(math::angle(last, now), 90.f * kFrame + 0.01f);
        last = now;
    }
    tick(90); // two seconds in all: a half turn at 90 degrees per second
    // The 16 unit walk lasts over 4.5 seconds, so at two seconds the agent is still heading for -z
    // and has a velocity to turn toward.
    EXPECT_GT(glm::dot(agent.transform().forward(), glm::vec3(0.f, 0.f, -1.f)), 0.999f);
    agent.setUpdateRotation(false);
    ASSERT_TRUE(agent.setDestination({-5.f, 0.f, -8.f}));
    const glm::quat kept = agent.transform().rotation();
    tick(30);
    // The new goal lies to the side, so any turning toward the velocity would show in this exact
    // comparison.
    EXPECT_EQ(agent.transform().rotation(), kept);
}

TEST_F(NavMeshAgentTest, AgentsOnARebakedMeshStillWork) {
    ASSERT_TRUE(bakeFloorWithPillar());
    NavMeshAgent& walker = spawnAgent(kStart, "Walker");
    NavMeshAgent& idle = spawnAgent({-8.f, 0.f, 6.f}, "Idle");
    NavMeshAgent& outside = spawnAgent({14.f, 0.f, 0.f}, "Outside"); // off the first mesh
    ASSERT_TRUE(walker.setDestination(kGoal));
    tick(30);
    const glm::vec3 before = walker.transform().position();
    EXPECT_FALSE(outside.isOnNavMesh());

    ASSERT_TRUE(bakeFloorWithPillar(16.f)); // a larger level, baked again
    // No frame runs between the bake and these checks: the bake itself puts the agents back on the
    // new mesh, including the one at x = 14 that the first floor did not reach.
    EXPECT_EQ(mesh->crowd().activeAgentCount(), 3);
    for (NavMeshAgent* agent : {&walker, &idle, &outside})
        EXPECT_TRUE(agent->isOnNavMesh());
    EXPECT_TRUE(near(walker.transform().position(), before, 0.05f));
    EXPECT_TRUE(walker.hasPath());
    EXPECT_FALSE(idle.hasPath());
    ASSERT_TRUE(outside.setDestination({14.f, 0.f, 10.f}));
    // The walker is never given its goal again, so it arrives only if its destination outlived the
    // bake and was planned on the new mesh.
    EXPECT_GT(tickUntil([&] { return near(walker.transform().position(), kGoal, 0.02f); }, 600), 0);
    EXPECT_GT(tickUntil([&] { return outside.remainingDistance() < 0.02f; }, 600), 0);

    // A failed bake leaves them off the mesh; a good one brings them back.
    EXPECT_FALSE(mesh->bake(NavGeometry{}));
    EXPECT_FALSE(walker.isOnNavMesh());
    EXPECT_EQ(mesh->crowd().activeAgentCount(), 0);
    ASSERT_TRUE(bakeFloorWithPillar());
    // The agent called outside is left out here, since it now stands near (14, 0, 10), beyond the
    // smaller floor.
    EXPECT_TRUE(walker.isOnNavMesh());
    EXPECT_TRUE(idle.isOnNavMesh());
}

// A destination asked for again is snapped to the mesh of the moment: a point off the mesh is
// refused, becomes reachable once a larger level is baked, and snaps to the new edge when a
// smaller one follows.
TEST_F(NavMeshAgentTest, TheSameDestinationAskedAgainSnapsToTheMeshOfTheMoment) {
    ASSERT_TRUE(bakeFloorWithPillar());
    NavMeshAgent& agent = spawnAgent(kStart);
    const glm::vec3 beyond(13.f, 0.f, -6.f); // past the 20 x 20 floor's edge
    EXPECT_FALSE(agent.setDestination(beyond));
    // Asking twice covers the repeat of a refused request: it must be refused again, not taken for
    // a destination already set.
    EXPECT_FALSE(agent.setDestination(beyond));

    ASSERT_TRUE(bakeFloorWithPillar(16.f));
    ASSERT_TRUE(agent.setDestination(beyond));
    EXPECT_TRUE(near(agent.destination(), beyond, 0.05f));
    ASSERT_TRUE(agent.setDestination(beyond));
    EXPECT_TRUE(near(agent.destination(), beyond, 0.05f));

    const glm::vec3 nearEdge(kFloorEdge + 0.4f, 0.f, -6.f); // within a snap of the smaller floor
    ASSERT_TRUE(agent.setDestination(nearEdge));
    EXPECT_TRUE(near(agent.destination(), nearEdge, 0.05f));
    ASSERT_TRUE(bakeFloorWithPillar());
    // The point is unchanged since the last request but the mesh is not. An agent that skipped
    // repeated requests would keep the old destination, about 0.4 past the new edge.
    ASSERT_TRUE(agent.setDestination(nearEdge));
    EXPECT_NEAR(agent.destination().x, kFloorEdge, kEdgeTolerance);
    EXPECT_GT(tickUntil([&] { return agent.remainingDistance() < 0.02f; }, 900), 0);
}

} // namespace
} // namespace strike::test
