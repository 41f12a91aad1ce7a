/*
 * Checks that a clock time scale of zero stops enemy behaviour and that it picks up again
 * afterwards. One enemy fights the player while another walks a patrol route; snapshots of both
 * are compared across ten seconds' worth of frozen frames, then across six seconds of normal
 * running.
 */
#include "AITestScene.h"

namespace strike::test::ai {
namespace {

using AITimeScale = AITestScene;

// What the behaviour loops change as they run; equal snapshots mean nothing ran.
struct Snapshot {
    glm::vec3 position;
    float yaw;
    float attackTime;
    int shots;
    std::size_t footsteps;
    int waypoint;
    float yawAmt;
    // Compares floats exactly, so even the smallest drift in position or yaw counts as a loop that
    // ran.
    bool operator==(const Snapshot&) const = default;
};

TEST_F(AITimeScale, TimeScaleZeroHaltsEveryLoop) {
    placePlayer({1.f, 0.f, 8.f});
    tickSeconds(3.f);
    // From the origin the player at (1, 0, 8) lies at a yaw of about 7 degrees, so a start at 30
    // leaves some 23 degrees to turn.
    AI& shooter = spawn({0.f, 0.f, 0.f}, 30.f); // bursts at the player, turning to face it first
    KitPatrolRoute& r = route({{-12.f, 0.f, -10.f}, {-2.f, 0.f, -10.f}, {8.f, 0.f, -10.f}});
    // Added to the template after the shooter was cloned and before the walker is, so the walker's
    // clone has a "Model" child to find.
    GameObject& model = scene().templates().createObject("Model", &enemyTemplate->transform());
    (void)model;
    AI& walker = spawn(
        {-12.f, 0.f, -2.f}, 0.f,
        [](AI& a) {
            a.factionNum = 1;
            a.attackRange = 3.f; // too short-sighted to take on the shooter
            // At 30 s the clip outlasts the 17.25 s the test ticks after spawning, so no step
            // sound runs out midway.
            a.footSteps = {clip("step", 30.f)};
            a.walkStepTime = a.runStepTime = 0.25f;
            a.objectWithAnims = &a.transform().find("Model")->transform();
            a.movingYaw = 90.f;
        },
        &r, true, false);
    auto snap = [&](const AI& ai) {
        return Snapshot{ai.transform().position(),
                        yawOf(ai.transform()),
                        ai.attackTime,
                        ai.getComponent<KitNpcGun>()->shotsFired(),
                        ai.footstepsFx()->oneShotCount(),
                        r.indexOf(ai.curWayPoint()),
                        ai.yawAmt()};
    };
    // Freeze mid-turn, mid-walk, before the first shot.
    tickSeconds(1.25f);
    ASSERT_TRUE(shooter.turning() || shooter.targetVisible());
    ASSERT_GT(walker.stepInterval(), 0.f);
    engine.clock().setTimeScale(0.f);
    // The baseline is taken one frame into the freeze, so anything that frame still changes is not
    // counted.
    tick(1);
    const Snapshot shooterFrozen = snap(shooter), walkerFrozen = snap(walker);
    tickSeconds(10.f);
    EXPECT_TRUE(snap(shooter) == shooterFrozen);
    EXPECT_TRUE(snap(walker) == walkerFrozen);

    engine.clock().setTimeScale(1.f);
    tickSeconds(6.f);
    const Snapshot shooterLater = snap(shooter), walkerLater = snap(walker);
    // Progress after resuming shows that the equal snapshots came from the freeze and not from
    // enemies with nothing to do.
    EXPECT_GT(shooterLater.shots, shooterFrozen.shots);
    EXPECT_GT(walkerLater.footsteps, walkerFrozen.footsteps);
    EXPECT_NE(walkerLater.waypoint, walkerFrozen.waypoint);
}

} // namespace
} // namespace strike::test::ai
