/*
 * Drives the mover with scripted input for fixed numbers of frames, then compares where the player
 * ends up with the level's geometry or with motion formulas. Input fields keep their values until
 * a test changes them, so a push or a held button lasts through the ticks that follow. buildRig()
 * has to come first, because it creates the objects behind the fixture's pointers. Expected edges
 * come from the constants of the baked level, expected speeds and heights from the mover's own
 * settings.
 */
#include "KitTestRig.h"

#include "platform/core/MathUtil.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"

#include <cmath>

namespace strike::test {
namespace {

using KitMoverTest = KitRig;

// The search radius is 0.05 units, so a position that has strayed further than that from the mesh
// gives no hit.
bool onMesh(Scene& scene, const glm::vec3& p) {
    const std::optional<NavHit> hit = NavMesh::of(scene).samplePosition(p, 0.05f);
    return hit.has_value();
}

// The limits are kMeshEdge = 10 - 0.7 = 9.3 and kWallMeshFace = 4 - 0.25 - 0.7 = 3.05. The east
// row starts at x = 6 and needs 3.3 units to reach its limit. Four seconds of pushing leave time
// to spare, so the final position shows the clamp and not just the walk.
TEST_F(KitMoverTest, StaysOnTheNavMeshWhenPushedOffTheEdgeOrIntoTheWall) {
    struct Case {
        const char* name;
        glm::vec3 start;
        float moveX, moveY;
        int frames;
        std::function<void(const glm::vec3&)> check;
    } cases[] = {
        {"east edge",
         {6.f, 0.f, -5.f},
         1.f,
         0.f,
         240,
         [](const glm::vec3& p) { EXPECT_NEAR(p.x, kMeshEdge, kEdgeTolerance); }},
        {"west edge",
         {-6.f, 0.f, -5.f},
         -1.f,
         0.f,
         240,
         [](const glm::vec3& p) { EXPECT_NEAR(p.x, -kMeshEdge, kEdgeTolerance); }},
        {"south edge",
         {-5.f, 0.f, -6.f},
         0.f,
         -1.f,
         240,
         [](const glm::vec3& p) { EXPECT_NEAR(p.z, -kMeshEdge, kEdgeTolerance); }},
        {"into the wall",
         {5.f, 0.f, 0.f},
         0.f,
         1.f,
         240,
         [](const glm::vec3& p) {
             EXPECT_NEAR(p.z, kWallMeshFace, kEdgeTolerance);
             // A push straight into the wall must not turn into sideways drift.
             EXPECT_NEAR(p.x, 5.f, 0.01f);
         }},
        {"slides along the wall",
         {3.f, 0.f, 2.f},
         0.4f,
         1.f,
         120,
         [](const glm::vec3& p) {
             EXPECT_NEAR(p.z, kWallMeshFace, kEdgeTolerance);
             // Kept walking sideways while pressed against it (about 1.5 units per second).
             EXPECT_GT(p.x, 5.f);
             // The wall segment ends at x = 8, so a smaller x means the player is still sliding
             // along it. From x = 3, two seconds at about 1.5 units per second end near x = 6.
             EXPECT_LT(p.x, 8.f);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        buildRig(c.start);
        tick(2);
        input->moveX = c.moveX;
        input->moveY = c.moveY;
        tick(c.frames);
        const glm::vec3 p = player->transform().position();
        c.check(p);
        EXPECT_NEAR(p.y, 0.f, 0.01f);
        EXPECT_TRUE(onMesh(scene(), p));
        EXPECT_TRUE(mover->onNavMesh());
        scene().destroy(player->gameObject());
        // The view is created without a parent, so destroying the player does not cover it. Both
        // go before the next row's buildRig() replaces the fixture's pointers.
        scene().destroy(*view);
        tick(1);
    }
}

TEST_F(KitMoverTest, SprintIsFasterThanWalkingAndCrouchingSlower) {
    buildRig({-8.f, 0.f, -8.f});
    tick(2);
    struct Case {
        const char* name;
        bool sprint, crouch;
        float speed;
    } cases[] = {{"walk", false, false, mover->walkSpeed},
                 {"sprint", true, false, mover->sprintSpeed},
                 {"crouch", false, true, mover->crouchSpeed},
                 {"crouched sprint is a crouch", true, true, mover->crouchSpeed}};
    constexpr int kFrames = 60;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starting each row from the same spot leaves the same run of floor ahead and makes the
        // distance below measurable from z = -8.
        mover->teleport({-8.f, 0.f, -8.f});
        input->sprintHold = c.sprint;
        input->crouch(c.crouch);
        input->moveY = 1.f;
        tick(kFrames);
        const float walked = player->transform().position().z + 8.f;
        // Cruising for the whole second, less what speeding up at the acceleration costs.
        const float expected = c.speed * kFrames * kFrame - c.speed * c.speed / (2.f * mover->acceleration);
        // Reaching speed v at acceleration a takes v / a seconds and covers half the cruising
        // distance, hence the loss of v * v / (2a). At 4 units per second and an acceleration of
        // 20, that would be 0.4 units, leaving 3.6 after one second.
        EXPECT_NEAR(walked, expected, 0.03f * expected);
        // Crouching wins over sprinting when both are held.
        EXPECT_EQ(mover->sprinting(), c.sprint && !c.crouch);
        EXPECT_EQ(mover->crouched(), c.crouch);
        EXPECT_FLOAT_EQ(mover->capsuleHeight(), c.crouch ? mover->crouchingHeight : mover->standingHeight);
        EXPECT_FLOAT_EQ(mover->headMidPosition(),
                        c.crouch ? mover->crouchingEyeHeight : mover->standingEyeHeight);
        EXPECT_TRUE(mover->moving());
        input->moveY = 0.f;
        // Half a second without input brings the player to rest, which the next row's formula
        // relies on: it assumes a start from zero speed.
        tick(30);
        EXPECT_FALSE(mover->moving());
    }
}

TEST_F(KitMoverTest, JumpRisesUnderGravityAndLandsOncePerPress) {
    buildRig();
    tick(2);
    const float ground = player->transform().position().y;
    input->jumpPress = true; // held down through the whole jump and after it
    float top = 0.f;
    // The predicate runs after each frame, so it also samples the peak height. The jump has to
    // leave the ground in the first frame, or grounded() would end the wait at once with a count
    // of 1. A jump that never lands returns -1 and fails the assertion below.
    const int airborne = tickUntil(
        [&] {
            top = std::max(top, player->transform().position().y);
            if (mover->jumping()) {
                EXPECT_FALSE(mover->grounded());
            }
            return mover->grounded();
        },
        120);
    ASSERT_GT(airborne, 0);
    const float v = mover->jumpSpeed, g = mover->gravity;
    // Rising until gravity has used up v gives a height of v * v / (2g), and going up and down
    // takes 2v / g. With v = 5 and g = 10 that would be 1.25 units and one second. The time gets
    // two frames of slack because airborne counts whole frames.
    EXPECT_NEAR(top - ground, v * v / (2.f * g), 0.01f);
    EXPECT_NEAR(airborne * kFrame, 2.f * v / g, 2.f * kFrame);
    EXPECT_FALSE(mover->jumping());
    EXPECT_FLOAT_EQ(player->transform().position().y, ground);
    // Still held: no second jump until the button is let go and pressed again.
    tick(30);
    EXPECT_FLOAT_EQ(player->transform().position().y, ground);
    input->jumpPress = false;
    // The released button needs a frame of its own; set back to true without a tick, it would look
    // as if it had never been let go.
    tick(1);
    input->jumpPress = true;
    tick(5);
    EXPECT_TRUE(mover->jumping());
    EXPECT_GT(player->transform().position().y, 0.1f);
}

TEST_F(KitMoverTest, BodyCapsuleOnThePlayerLayerMovesWithThePlayer) {
    buildRig({-5.f, 0.f, -5.f});
    tick(2);
    CapsuleCollider* capsule = mover->bodyCapsule.get();
    ASSERT_NE(capsule, nullptr);
    EXPECT_EQ(capsule->layer(), KitLayers::player());
    EXPECT_EQ(Layers::name(KitLayers::player()), "Player");
    ASSERT_NE(mover->leanCollider.get(), nullptr);
    EXPECT_TRUE(capsule->ignores(*mover->leanCollider));
    input->moveY = 1.f;
    tick(60);
    input->moveY = 0.f;
    // The player comes to rest first, so that the position read next is the one the ray is tested
    // against.
    tick(30);
    const glm::vec3 at = player->transform().position();
    // An enemy's shot along the floor finds the capsule where the player now stands.
    const std::optional<RaycastHit> hit = PhysicsWorld::of(scene()).raycast(
        at + glm::vec3(-3.f, 1.f, 0.f), {1.f, 0.f, 0.f}, 6.f, Layers::bit(KitLayers::player()));
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider, capsule);
    // The ray starts 3 units to the -x side and travels towards +x, so it meets the capsule's near
    // side, one radius short of its centre.
    EXPECT_NEAR(hit->point.x, at.x - mover->capsuleRadius, 0.02f);
}

TEST_F(KitMoverTest, PlacingThePlayerElsewhereStampsTheDropTimeAndTurnsTheLook) {
    buildRig({-5.f, 0.f, -5.f});
    tick(30);
    const float before = mover->dropTime();
    // A mission start puts the player at a start point a little above the floor, facing east.
    player->transform().setPositionAndRotation({5.f, 0.6f, -6.f}, math::fromEuler({0.f, 90.f, 0.f}));
    tick(1);
    // Only the player's transform was moved, without a call to teleport(), so the mover has to
    // notice the jump in position by itself within one frame.
    EXPECT_GT(mover->dropTime(), before);
    const glm::vec3 p = player->transform().position();
    EXPECT_NEAR(glm::distance(p, glm::vec3(5.f, 0.f, -6.f)), 0.f, 0.01f);
    // deltaAngle compares directions, so a yaw that differs by a full turn still matches.
    EXPECT_NEAR(math::deltaAngle(look->yaw(), 90.f), 0.f, 0.01f);
    input->moveY = 1.f; // forward is now +x
    tick(30);
    EXPECT_GT(player->transform().position().x, 5.5f);
    EXPECT_NEAR(player->transform().position().z, -6.f, 0.01f);
}

} // namespace
} // namespace strike::test
