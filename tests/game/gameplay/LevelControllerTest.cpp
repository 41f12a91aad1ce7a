// The level controller's own work: where a kill's death sound plays, and walking the player
// through a walk-through level's points.

#include "MissionRig.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/kit/KitInput.h"
#include "platform/nav/NavMeshAgent.h"

#include <cmath>
#include <vector>

namespace strike::test {
namespace {

// Drives the level controller inside a real gameplay scene built by MissionRig, with a plain scene
// object standing in for each killed enemy. The kill tests call EnemyKilled directly and then look
// for the object named "One shot audio" that carries the death sound. The walk-through tests start
// the "WaitToCallNext" operation by name, step the clock past its delay, and watch the player's
// KitInput and NavMeshAgent until the walk ends. The helper here makes silent clips, so a test can
// tell only by name which one was played.
std::shared_ptr<AudioClip> clip(const char* name) {
    return AudioClip::fromSamples(name, std::vector<std::int16_t>(4000, 0), 1, 8000);
}

TEST(LevelController, DeathSoundPlaysAtThePlayerMovedATenthOfTheKillDistanceAlongZ) {
    struct Case {
        glm::vec3 offset; // enemy from the player
        float shift;      // expected z shift of the sound
    };
    // The first offset is 30 long (18, 24), so the shift is 3. The second enemy is behind the
    // player, yet the shift is +0.5: it follows the distance, not the direction.
    const Case cases[] = {{{18.f, 0.f, 24.f}, 3.f}, {{0.f, 0.f, -5.f}, 0.5f}, {{0.f, 0.f, 0.f}, 0.f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shift);
        MissionRig rig;
        rig.tick(2);
        rig.gc().deathClips = {clip("death a"), clip("death b")};
        const glm::vec3 player = rig.gc().playerBody->position();
        GameObject& enemy = rig.engine.scene().createObject("Enemy");
        enemy.transform().setPosition(player + c.offset);
        rig.level().EnemyKilled(enemy.transform());
        GameObject* sound = rig.engine.scene().find("One shot audio");
        ASSERT_NE(sound, nullptr);
        const glm::vec3 at = sound->transform().position();
        EXPECT_NEAR(at.x, player.x, 1e-4f);
        EXPECT_NEAR(at.y, player.y, 1e-4f);
        EXPECT_NEAR(at.z, player.z + c.shift, 1e-4f);
        // Either clip passes, because the test does not control which one is picked.
        const std::string played = sound->getComponent<AudioSource>()->clip()->name();
        EXPECT_TRUE(played == "death a" || played == "death b") << played;
    }
}

TEST(LevelController, WithoutDeathClipsAKillStillCounts) {
    MissionRig rig;
    rig.tick();
    // The fixture content brings no death clips, and the rest of the test relies on that.
    ASSERT_TRUE(rig.gc().deathClips.empty());
    GameObject& enemy = rig.engine.scene().createObject("Enemy");
    rig.level().EnemyKilled(enemy.transform());
    EXPECT_EQ(rig.level().enemiesKilled, 1);
    EXPECT_EQ(rig.engine.scene().find("One shot audio"), nullptr);
}

// Level 2's points: (5, 0, 0) clearing after 2 kills, (0, 0, 5) after 3, (-5, 0, 5) after 1.
class WalkThrough : public ::testing::Test {
protected:
    // Must stay the first member: the two references below are initialised from it in declaration
    // order.
    MissionRig rig{[](PreferenceStore& p) { p.setInt("SelectedLevel", 2); }};
    KitInput& input = *rig.level().playerInput;
    NavMeshAgent& agent = *rig.object("Player").getComponent<NavMeshAgent>();

    // Stops 0.1 s short of the 2 s delay, so the caller can check both sides of it.
    void runWaitToCallNext() {
        ASSERT_TRUE(rig.level().callOperation("WaitToCallNext"));
        rig.run(1.9f);
    }
    // Ticks until the player stops walking; false if it is still walking after `limit` seconds.
    bool arrive(float limit = 6.f) {
        for (int frame = 0; frame < static_cast<int>(limit / kStep); ++frame) {
            if (!input.movingToPoint()) return true;
            rig.tick();
        }
        // Asks once more so that an arrival on the very last tick still counts.
        return !input.movingToPoint();
    }
};

TEST_F(WalkThrough, EachRunSendsThePlayerToTheNextPointAndAFourthDoesNothing) {
    LevelController& level = rig.level();
    ASSERT_EQ(level.playerPoints.size(), 3u);
    const int clears[] = {2, 3, 1};
    for (int point = 0; point < 3; ++point) {
        SCOPED_TRACE(point);
        runWaitToCallNext();
        // Before the first point is entered the index is -1, which is what point 0 expects here.
        EXPECT_EQ(level.currentPointIndex, point - 1); // still waiting out the 2 s
        // Brings the total to 2.1 s, just past the delay.
        rig.run(0.2f);
        EXPECT_EQ(level.currentPointIndex, point);
        EXPECT_EQ(level.currentPointPlayers, clears[point]);
        EXPECT_TRUE(input.movingToPoint());
        const glm::vec3 target = level.playerPoints[static_cast<std::size_t>(point)]->position();
        EXPECT_NEAR(agent.destination().x, target.x, 0.05f);
        EXPECT_NEAR(agent.destination().z, target.z, 0.05f);

        // Arriving alerts the level; being sent again to the same point does nothing.
        ASSERT_TRUE(arrive());
        EXPECT_TRUE(level.isRoutineRunning("waitToAlert"));
        input.moveToPoint(level.playerPoints[static_cast<std::size_t>(point)].get());
        EXPECT_FALSE(input.movingToPoint());
        EXPECT_FALSE(agent.enabled());
    }
    // The wait runs out here too (2.4 s), but with no fourth point the index and the kill count
    // stay those of the third.
    runWaitToCallNext();
    rig.run(0.5f);
    EXPECT_EQ(level.currentPointIndex, 2);
    EXPECT_EQ(level.currentPointPlayers, 1);
    EXPECT_FALSE(input.movingToPoint());
}

} // namespace
} // namespace strike::test
