#include "AITestScene.h"

#include <glm/geometric.hpp>

namespace strike::test::ai {
namespace {

using AIAttack = AITestScene;

// Records every burst: the time the gun was told to fire (attackTime is stamped then, + 2 s).
struct BurstLog {
    std::vector<float> fireTimes;
    float lastAttackTime = -16.f;
    void sample(const AI& ai) {
        if (ai.attackTime != lastAttackTime) {
            lastAttackTime = ai.attackTime;
            fireTimes.push_back(ai.attackTime - 2.f);
        }
    }
};

TEST_F(AIAttack, FiresTimedBurstsWhileThePlayerIsInSight) {
    placePlayer({1.f, 0.f, 8.f});
    tickSeconds(3.f);
    AI& ai = spawn({0.f, 0.f, 0.f});
    const KitNpcGun& gun = *ai.getComponent<KitNpcGun>();
    BurstLog log;
    float windUpStart = -1.f;
    bool sawShootAnimation = false;
    for (int frame = 0; frame < 8 * 60; ++frame) {
        const bool wasFinished = ai.attackFinished;
        tick();
        if (wasFinished && !ai.attackFinished && windUpStart < 0.f) {
            windUpStart = now();
            // Travel orders during a burst are dropped.
            const NavMeshAgent& agent = *ai.getComponent<NavMeshAgent>();
            const glm::vec3 destination = agent.destination();
            ai.TravelToPoint({-10.f, 0.f, -10.f});
            EXPECT_EQ(agent.destination(), destination);
        }
        sawShootAnimation = sawShootAnimation || animState(ai) == 3;
        log.sample(ai);
    }
    ASSERT_GE(log.fireTimes.size(), 4u);
    EXPECT_TRUE(sawShootAnimation);
    // The first burst fires delayShootTime after its wind-up began.
    EXPECT_NEAR(log.fireTimes[0] - windUpStart, ai.delayShootTime, kFrame / 2.f);
    // Burst to burst: recovery (0.35 + 0..0.75 s), the 0.3 s tick, the next wind-up (0.35 s).
    for (std::size_t i = 1; i < log.fireTimes.size(); ++i) {
        const float gap = log.fireTimes[i] - log.fireTimes[i - 1];
        EXPECT_GE(gap, 1.f - kFrame);
        EXPECT_LE(gap, 1.75f + 2.f * kFrame);
    }
    EXPECT_GT(gun.shotsFired(), 0);
    EXPECT_LT(player->hitPoints, player->maxHitPoints);
    // It turned to face the player and held its ground.
    const glm::vec3 toPlayer = glm::normalize(player->transform().position() - ai.transform().position());
    EXPECT_GT(glm::dot(ai.transform().forward(), glm::normalize(glm::vec3(toPlayer.x, 0.f, toPlayer.z))),
              0.999f);
    EXPECT_LT(glm::length(ai.transform().position()), 0.2f);
}

TEST_F(AIAttack, EndsTheAttackWhenTheTargetIsLost) {
    struct Case {
        const char* name;
        std::function<void(AITestScene&)> lose;
        bool searches; // gives up only when the search time after the last sighting has passed
    } cases[] = {
        {"the player ran beyond the attack range",
         [](AITestScene& t) {
             t.placePlayer({1.f, 0.f, 18.5f});
         },
         false},
        // Out of sight the guard searches for 6 s from the last sighting (its agent is held still
        // here so that it cannot find the player again), then gives up where it stands.
        {"the player hid behind the wall",
         [](AITestScene& t) {
             t.placePlayer({7.f, 0.f, 12.f});
         },
         true},
        // Last: the kit's player stays dead.
        {"the player died", [](AITestScene& t) { t.player->applyDamage(2e6f); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        placePlayer({1.f, 0.f, 8.f});
        tickSeconds(3.f);
        AI& ai = spawn({0.f, 0.f, 0.f}, 0.f, [](AI& a) { a.attackRange = 15.f; });
        BurstLog log;
        ASSERT_GT(tickUntil(
                      [&] {
                          log.sample(ai);
                          return !log.fireTimes.empty() && ai.attackFinished;
                      },
                      5 * 60),
                  0);
        ai.getComponent<NavMeshAgent>()->setEnabled(false);
        const float searchUntil = ai.timeout; // 6 s after the last sighting
        c.lose(*this);
        const float lostAt = now();
        ASSERT_GT(tickUntil([&] { return ai.target.get() == nullptr; }, 8 * 60), 0);
        const float from = c.searches ? searchUntil : lostAt;
        EXPECT_GE(now(), from);
        EXPECT_LE(now(), from + 0.3f + kFrame); // at the first tick past it
        EXPECT_FALSE(ai.heardPlayer);
        const std::size_t bursts = log.fireTimes.size();
        for (int frame = 0; frame < 3 * 60; ++frame) {
            tick();
            log.sample(ai);
        }
        EXPECT_EQ(log.fireTimes.size(), bursts) << "no burst after the target was lost";
        scene().destroy(ai.gameObject());
        player->hitPoints = player->maxHitPoints;
        tick(1);
    }
}

TEST_F(AIAttack, SearchesWhereThePlayerIsAfterLosingSight) {
    placePlayer({1.f, 0.f, 8.f});
    tickSeconds(3.f);
    AI& ai = spawn({0.f, 0.f, 0.f});
    ASSERT_GT(
        tickUntil([&] { return ai.targetVisible() && ai.attackFinished && ai.attackTime > 0.f; }, 5 * 60), 0);
    placePlayer({7.f, 0.f, 12.f});
    const NavMeshAgent& agent = *ai.getComponent<NavMeshAgent>();
    ASSERT_GT(tickUntil([&] { return !ai.targetVisible() && ai.attackFinished && agent.hasPath(); }, 3 * 60),
              0);
    EXPECT_EQ(ai.target.get(), &player->transform());
    EXPECT_FLOAT_EQ(ai.speedAmt, ai.runSpeed);
    EXPECT_LT(glm::distance(agent.destination(), player->transform().position()), 0.5f);
    EXPECT_EQ(animState(ai), 2);
    // Running round the wall it finds the player again.
    EXPECT_GT(tickUntil([&] { return ai.targetVisible(); }, 6 * 60), 0);
}

TEST_F(AIAttack, AHunterChasesThePlayerFromAnywhere) {
    tickSeconds(3.f);
    AI& ai = spawn(
        {15.f, 0.f, 15.f}, 0.f, [](AI& a) { a.factionNum = 1; }, nullptr, true, false, true);
    EXPECT_EQ(ai.factionNum, 2);
    EXPECT_EQ(ai.attackRange, 2048.f);
    EXPECT_EQ(ai.attackRangeAmt, 30.f); // the working range keeps its enable-time value
    EXPECT_EQ(ai.target.get(), &player->transform());
    EXPECT_TRUE(ai.isRoutineRunning("AttackTarget"));
    const NavMeshAgent& agent = *ai.getComponent<NavMeshAgent>();
    EXPECT_LT(glm::distance(agent.destination(), kPlayerAt), 0.5f);
    const float startDistance = glm::distance(ai.transform().position(), kPlayerAt);
    ASSERT_GT(startDistance, 40.f);
    tickSeconds(3.f);
    EXPECT_LT(glm::distance(ai.transform().position(), kPlayerAt), startDistance - 10.f);
    EXPECT_EQ(animState(ai), 2);
}

TEST_F(AIAttack, PlaysTheAlertLineFirstThenTauntsNoMoreOftenThanTheDelay) {
    placePlayer({1.f, 0.f, 8.f});
    tickSeconds(3.f);
    AI& ai = spawn({0.f, 0.f, 0.f}, 0.f, [](AI& a) {
        a.alertSnds = {clip("alert", 0.2f)};
        a.tauntSnds = {clip("taunt1", 0.2f), clip("taunt2", 0.2f)};
        a.alertVol = 0.3f;
        a.tauntVol = 0.9f;
        a.tauntChance = 1.f;
        a.tauntDelay = 1.f;
    });
    struct Line {
        float at;
        float volume;
    };
    std::vector<Line> lines;
    float last = ai.lastTauntTime();
    for (int frame = 0; frame < 6 * 60; ++frame) {
        tick();
        if (ai.lastTauntTime() != last) {
            last = ai.lastTauntTime();
            lines.push_back({now(), ai.vocalFx->volume()});
            EXPECT_GE(ai.vocalFx->pitch(), 0.94f);
            EXPECT_LE(ai.vocalFx->pitch(), 1.f);
        }
    }
    ASSERT_GE(lines.size(), 3u);
    EXPECT_FLOAT_EQ(lines[0].volume, 0.3f);
    EXPECT_TRUE(ai.alertTaunt());
    for (std::size_t i = 1; i < lines.size(); ++i) {
        EXPECT_FLOAT_EQ(lines[i].volume, 0.9f);
        EXPECT_GT(lines[i].at - lines[i - 1].at, 1.f);
    }
}

} // namespace
} // namespace strike::test::ai
