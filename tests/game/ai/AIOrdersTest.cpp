#include "AITestScene.h"

#include <glm/geometric.hpp>

namespace strike::test::ai {
namespace {

using AIOrders = AITestScene;

// A friendly character the player may order about, at its post at `at`.
AI& follower(AITestScene& t, const glm::vec3& at, const std::function<void(AI&)>& more = {}) {
    return t.spawn(at, 0.f, [&](AI& a) {
        a.factionNum = 1;
        a.followOnUse = true;
        if (more) more(a);
    });
}

// Frames the voice source keeps sounding from now on (what the last line was, by its length).
int voiceFrames(AITestScene& t, const AI& ai) {
    return t.tickUntil([&] { return !ai.vocalFx->isPlaying(); }, 10 * 60);
}

TEST_F(AIOrders, UseTogglesFollowAndStayWithATurnTowardThePlayer) {
    placePlayer({0.f, 0.f, 6.f});
    AI& ai = follower(*this, {-6.f, 0.f, -6.f});
    tickSeconds(1.f);
    ai.CommandNPC();
    EXPECT_TRUE(ai.followPlayer);
    EXPECT_TRUE(ai.turning());
    EXPECT_FLOAT_EQ(ai.commandedTime(), now());
    ai.CommandNPC(); // a second use within 0.5 s gives no new order
    EXPECT_TRUE(ai.followPlayer);

    // It follows the player and stops close by.
    ASSERT_GT(tickUntil([&] { return ai.stepInterval() > 0.f; }, 3 * 60), 0);
    ASSERT_GT(tickUntil([&] { return ai.stepInterval() < 0.f; }, 10 * 60), 0);
    EXPECT_LT(glm::distance(ai.transform().position(), player->transform().position()), ai.pickNextDestDist);

    // Told to stay, it takes where it stands as its post and no longer follows.
    tickSeconds(1.f);
    ai.CommandNPC();
    EXPECT_FALSE(ai.followPlayer);
    const glm::vec3 post = ai.transform().position();
    EXPECT_EQ(ai.startPosition(), post);
    placePlayer({10.f, 0.f, -10.f});
    tickSeconds(3.f);
    EXPECT_LT(glm::distance(ai.transform().position(), post), 0.3f);

    // Only a friendly that may follow takes orders.
    ai.followOnUse = false;
    tickSeconds(1.f);
    ai.CommandNPC();
    EXPECT_FALSE(ai.followPlayer);
}

TEST_F(AIOrders, AFollowerRunsToCatchUpKeepsRunningTwoSecondsThenWalks) {
    AI& ai = follower(*this, {0.f, 0.f, -4.f}, [](AI& a) { a.followPlayer = true; });
    ai.getComponent<NavMeshAgent>()->setEnabled(false); // it stays put; the speed it would travel at shows
    placePlayer({0.f, 0.f, 6.f});                       // 10 away: beyond 2 × pickNextDestDist
    tickSeconds(1.f);
    EXPECT_FLOAT_EQ(ai.speedAmt, ai.runSpeed);
    placePlayer({0.f, 0.f, -0.5f}); // 3.5 away: inside 2 × pickNextDestDist
    const float caughtUp = ai.lastRunTime();
    const int frames = tickUntil([&] { return ai.speedAmt == ai.walkSpeed; }, 5 * 60);
    ASSERT_GT(frames, 0);
    EXPECT_GT(now(), caughtUp + 2.f);
    EXPECT_LE(now(), caughtUp + 2.3f + kFrame);
    placePlayer({0.f, 0.f, -2.f}); // 2 away: inside pickNextDestDist
    tickSeconds(0.4f);
    EXPECT_EQ(ai.speedAmt, 0.f);
}

TEST_F(AIOrders, OrderLinesPickEitherClipUnlessAJokeIsPlaying) {
    struct Case {
        const char* name;
        bool clip1, clip2;
        bool hears1, hears2;
    } cases[] = {
        {"both clips", true, true, true, true},
        {"only the second", false, true, false, true},
        {"only the first", true, false, true, false},
        {"none", false, false, false, false},
    };
    placePlayer({0.f, 0.f, 6.f});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AI& ai = follower(*this, {-6.f, 0.f, -6.f}, [&](AI& a) {
            // Stay and follow lines alike: 0.1 s for clip 1, 0.3 s for clip 2.
            if (c.clip1) a.followFx1 = a.stayFx1 = clip("line1", 0.1f);
            if (c.clip2) a.followFx2 = a.stayFx2 = clip("line2", 0.3f);
        });
        bool heard1 = false, heard2 = false;
        for (int use = 0; use < 16; ++use) {
            tickSeconds(0.6f);
            ai.CommandNPC();
            if (!ai.vocalFx->isPlaying()) continue;
            const int frames = voiceFrames(*this, ai);
            EXPECT_TRUE(frames <= 8 || (frames >= 17 && frames <= 21)) << frames;
            (frames <= 8 ? heard1 : heard2) = true;
            EXPECT_GE(ai.vocalFx->pitch(), 0.94f);
            EXPECT_LE(ai.vocalFx->pitch(), 1.f);
        }
        EXPECT_EQ(heard1, c.hears1);
        EXPECT_EQ(heard2, c.hears2);
        scene().destroy(ai.gameObject());
        tick(1);
    }
}

TEST_F(AIOrders, TheThirtyFourthRapidUsePlaysAJokeThatSilencesOrders) {
    AI& ai = follower(*this, {-6.f, 0.f, -6.f}, [](AI& a) {
        a.jokeFx = clip("joke", 3.f);
        a.followFx1 = a.followFx2 = a.stayFx1 = a.stayFx2 = clip("line", 0.1f);
    });
    EXPECT_FLOAT_EQ(ai.jokePlaying(), -6.f);
    tickSeconds(1.f);
    // A pause longer than 0.5 s starts the count again.
    for (int use = 0; use < 20; ++use) {
        ai.CommandNPC();
        tick(6);
    }
    EXPECT_EQ(ai.jokeCount(), 20);
    tick(36);
    ai.CommandNPC();
    EXPECT_EQ(ai.jokeCount(), 0);
    tick(6);
    for (int use = 1; use <= 34; ++use) {
        ai.CommandNPC();
        if (use < 34) {
            EXPECT_EQ(ai.jokeCount(), use);
            EXPECT_FLOAT_EQ(ai.jokePlaying(), -6.f);
        }
        if (use == 34) {
            EXPECT_EQ(ai.jokeCount(), 0);
            EXPECT_FLOAT_EQ(ai.jokePlaying(), now());
        }
        tick(6);
    }
    // While the joke plays an order still changes, but no line is spoken over it.
    tickSeconds(0.6f);
    const bool following = ai.followPlayer;
    const std::size_t sounding = ai.vocalFx->oneShotCount();
    ai.CommandNPC();
    EXPECT_NE(ai.followPlayer, following);
    EXPECT_EQ(ai.vocalFx->oneShotCount(), sounding);
}

TEST_F(AIOrders, GoToPositionRunsAPatrollerThereWhereItThenStandsWatch) {
    KitPatrolRoute& r = route({{-6.f, 0.f, -10.f}, {6.f, 0.f, -10.f}});
    AI& ai = spawn(
        {-6.f, 0.f, -8.f}, 0.f, [](AI& a) { a.factionNum = 1; }, &r, true, false);
    ASSERT_TRUE(ai.isRoutineRunning("Patrol"));
    tickSeconds(2.f);
    const glm::vec3 goal(6.f, 0.f, 8.f);
    ai.GoToPosition(goal, true);
    EXPECT_TRUE(ai.orderedMove);
    EXPECT_EQ(ai.startPosition(), goal);
    ASSERT_GT(tickUntil([&] { return animState(ai) == 2; }, 60), 0);
    ASSERT_GT(tickUntil([&] { return ai.isRoutineRunning("StandWatch"); }, 15 * 60), 0);
    EXPECT_FALSE(ai.isRoutineRunning("Patrol"));
    EXPECT_LT(glm::distance(ai.transform().position(), goal), ai.pickNextDestDist);
    EXPECT_EQ(animState(ai), 0);
}

} // namespace
} // namespace strike::test::ai
