/*
 * Sends the kit's player to given points on its navigation agent, and checks how held keys and
 * axis values become the move input. The shared rig supplies the player, agent, mover and input,
 * and is built and left to settle before the first request. A walk passes control from the mover
 * to the agent and back on arrival, which the tests follow through the agent's enabled flag and
 * the arrival hook.
 */
#include "KitTestRig.h"

namespace strike::test {
namespace {

using KitInputTest = KitRig;

TEST_F(KitInputTest, MoveToAPointWalksTheAgentAndCallsTheArrivalHookOnce) {
    buildRig({-6.f, 0.f, -6.f});
    int arrivals = 0;
    input->onArrivedAtPoint = [&] { ++arrivals; };
    GameObject& point = scene().createObject("Point A");
    point.transform().setPosition({6.f, 0.f, -6.f});
    settle();
    // Set so that the request can be seen to drop the zoom.
    input->zoomHold = true;
    const float dropTime = mover->dropTime();
    input->moveToPoint(&point.transform());
    EXPECT_TRUE(agent->enabled());
    EXPECT_FALSE(input->zoomHold);
    EXPECT_TRUE(input->movingToPoint());
    float worst = 0.f;
    bool sawMoving = false;
    // Watches each frame until the hook fires, for at most 600: how far the player strays from the
    // straight line z = -6, and whether the mover ever reports moving.
    const int frames = tickUntil(
        [&] {
            const glm::vec3 p = player->transform().position();
            worst = std::max(worst, std::fabs(p.z + 6.f));
            sawMoving = sawMoving || mover->moving();
            return arrivals > 0;
        },
        600);
    ASSERT_GT(frames, 0);
    // Walked the 12 units at about the agent's speed and stopped within the arrival distance.
    EXPECT_NEAR(frames * kFrame, (12.f - KitInput::kArrivalDistance) / agent->speed(), 0.5f);
    EXPECT_LT(glm::distance(player->transform().position(), point.transform().position()),
              KitInput::kArrivalDistance + 0.1f);
    EXPECT_LT(worst, 0.1f);
    EXPECT_FALSE(agent->enabled());
    EXPECT_FALSE(input->movingToPoint());
    EXPECT_TRUE(sawMoving); // the walker reports the agent's walk to the camera
    tick(60);
    EXPECT_EQ(arrivals, 1);
    EXPECT_FLOAT_EQ(mover->dropTime(), dropTime); // a walk is not a placement

    // The same point again: nothing happens.
    const glm::vec3 stood = player->transform().position();
    // The player already stands at this point, so the agent stays off and the hook is not called
    // again.
    input->moveToPoint(&point.transform());
    EXPECT_FALSE(agent->enabled());
    tick(120);
    EXPECT_EQ(arrivals, 1);
    EXPECT_NEAR(glm::distance(player->transform().position(), stood), 0.f, 0.01f);

    // A new point is walked to; the walker takes over again afterwards.
    GameObject& next = scene().createObject("Point B");
    next.transform().setPosition({6.f, 0.f, -1.f});
    input->moveToPoint(&next.transform());
    ASSERT_GT(tickUntil([&] { return arrivals == 2; }, 600), 0);
    // Steering left from x near 6 has to bring the player below 5.5, which shows that the move
    // input drives it again.
    input->moveX = -1.f;
    tick(30);
    EXPECT_LT(player->transform().position().x, 5.5f);
    EXPECT_TRUE(mover->onNavMesh());
}

TEST_F(KitInputTest, MoveToAPointWithoutAnAgentOrPointIsRefused) {
    buildRig();
    settle();
    scene().destroy(*agent);
    // One frame for the destroyed agent to be gone before the request.
    tick(1);
    GameObject& point = scene().createObject("Point");
    input->moveToPoint(&point.transform());
    input->moveToPoint(nullptr);
    EXPECT_FALSE(input->movingToPoint());
    EXPECT_TRUE(Log::contains("KitInput::moveToPoint: 'Player' has no NavMeshAgent to walk to 'Point'"));
    EXPECT_TRUE(Log::contains("KitInput::moveToPoint: no point given for 'Player'"));
}

TEST_F(KitInputTest, OwnAxesAndButtonsRecomputeMoveWhileInUse) {
    buildRig();
    settle();
    // The steps share one rig and build on each other, so their order matters. Forward key plus
    // axis gives 1 + 0.7, held to 1. Letting go writes zero once; after that nothing is in use, so
    // the last step's direct write of 2 survives the tick and is not clamped.
    struct Step {
        const char* name;
        std::function<void()> act;
        float moveX, moveY;
    } steps[] = {
        {"forward key", [&] { input->forwardHold = true; }, 0.f, 1.f},
        {"forward and left keys", [&] { input->leftHold = true; }, -1.f, 1.f},
        {"stick on top is clamped", [&] { input->axisY = 0.7f; }, -1.f, 1.f},
        {"let go: back to rest once",
         [&] {
             input->forwardHold = input->leftHold = false;
             input->axisY = 0.f;
         },
         0.f, 0.f},
        {"a joystick's write then stays", [&] { input->moveY = 2.f; }, 0.f, 2.f},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        s.act();
        tick(1);
        EXPECT_FLOAT_EQ(input->moveX, s.moveX);
        EXPECT_FLOAT_EQ(input->moveY, s.moveY);
    }
}

} // namespace
} // namespace strike::test
