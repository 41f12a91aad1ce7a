// CameraControl in first person: the head position by stance, the walking bob scaled by the aim
// component, smoothing and its suspension after a forced move, the pause, the rolls and their
// return rate, the landing dip; and the published player and weapon objects.

#include "gameplay/AI.h"
#include "tests/game/camera/CameraRig.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace strike::test {
namespace {

// Each stance gets a fresh rig. The player stands at the origin, so the expected camera position
// is just the eye height, and the camera and its rig object must both be there.
TEST(CameraControl, SitsAtTheHeadWithTheEyeHeightOfItsStance) {
    struct Case {
        const char* name;
        bool crouch;
        float eye;
    };
    const Case cases[] = {{"standing", false, 1.6f}, {"crouched", true, 0.95f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CameraRig rig;
        rig.tick(30);
        rig.kit->crouch(c.crouch);
        // Sixty frames let the change of stance and the camera's smoothing settle before the
        // position is measured.
        rig.tick(60);
        const glm::vec3 eye(0.f, c.eye, 0.f);
        EXPECT_NEAR(glm::distance(rig.cameraPosition(), eye), 0.f, 1e-3f);
        EXPECT_NEAR(glm::distance(rig.cameraRig->transform().position(), eye), 0.f, 1e-3f);
        EXPECT_FALSE(rig.look->thirdPerson);
    }
}

TEST(CameraControl, WalkingBobMovesTheHeadByTheViewOffsetsTimesTheAimFactors) {
    CameraRig rig;
    rig.tick(60);
    rig.kit->moveY = 1.f;
    float lowest = 0.f, widest = 0.f;
    for (int i = 0; i < 90; ++i) {
        rig.tick();
        const CameraControl::State& s = rig.camera->state();
        // Taking away the smoothed position and the vertical dampOrg offset leaves the bob alone,
        // which can then be checked against the view offsets frame by frame.
        const glm::vec3 fromHead = rig.cameraPosition() - s.tempLerpPos - glm::vec3(0.f, s.dampOrg, 0.f);
        EXPECT_NEAR(fromHead.y, rig.bob->positionY * rig.aim->cameraPositionBobY, 1e-4f);
        // The sideways bob runs along the player's right axis, hence the projection instead of a
        // plain x comparison.
        EXPECT_NEAR(glm::dot(fromHead, rig.player->transform().right()),
                    rig.bob->positionX * rig.aim->cameraPositionBobX, 1e-4f);
        lowest = std::min(lowest, fromHead.y);
        widest = std::max(widest, std::fabs(fromHead.x));
    }
    EXPECT_LT(lowest, -0.5f * rig.bob->dipAmount); // the head visibly dips at each step
    EXPECT_GT(widest, 0.3f * rig.bob->sideAmount);
    // Aiming shrinks the aim factors, and the camera's bob with them.
    rig.kit->zoomHold = true;
    // The zoom gets 120 frames to settle, so deeper dips from the transition do not count towards
    // the zoomed minimum.
    rig.tick(120);
    float zoomedLowest = 0.f;
    for (int i = 0; i < 60; ++i) {
        rig.tick();
        const CameraControl::State& s = rig.camera->state();
        zoomedLowest = std::min(zoomedLowest, rig.cameraPosition().y - s.tempLerpPos.y - s.dampOrg);
    }
    // Both values are zero or negative, so greater means shallower: a walking dip of -0.1 would
    // require the aimed one to stay above -0.03.
    EXPECT_GT(zoomedLowest, 0.3f * lowest);
}

// A sudden move of one unit tells the cases apart after a single frame: with smoothing the camera
// is still short of 0.9, while a fresh movingTime stamp puts it at 1 at once. Both must have
// arrived after 60 more frames.
TEST(CameraControl, FollowsWithSmoothingButNotRightAfterAForcedMoveAndHoldsStillWhilePaused) {
    struct Case {
        const char* name;
        bool forced; // movingTime stamped at the move
        bool lags;
    };
    const Case cases[] = {{"smoothed", false, true}, {"forced move", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CameraRig rig;
        rig.tick(120);
        if (c.forced) rig.camera->movingTime = rig.now();
        rig.player->transform().setPosition({1.f, 0.f, 0.f});
        rig.tick();
        const float x = rig.cameraPosition().x;
        if (c.lags) {
            EXPECT_LT(x, 0.9f);
        } else {
            EXPECT_NEAR(x, 1.f, 1e-3f);
        }
        rig.tick(60);
        EXPECT_NEAR(rig.cameraPosition().x, 1.f, 1e-3f);
    }
    // Paused: the player may be moved, the camera keeps its place until time runs again.
    CameraRig rig;
    rig.tick(120);
    const glm::vec3 before = rig.cameraPosition();
    rig.engine.clock().setTimeScale(0.f);
    rig.player->transform().setPosition({1.f, 0.f, 1.f});
    rig.tick(10);
    // Exact equality is meant here, since a paused camera must not creep at all.
    EXPECT_EQ(rig.cameraPosition(), before);
    rig.engine.clock().setTimeScale(1.f);
    rig.tick(60);
    // The move made during the pause is caught up once time runs: the player's new position plus
    // the standing eye height of 1.6.
    EXPECT_NEAR(glm::distance(rig.cameraPosition(), glm::vec3(1.f, 1.6f, 1.f)), 0.f, 1e-3f);
}

TEST(CameraControl, RollReturnsToLevelAt32PerSecondInTheFirstSecondOfALevel) {
    struct Case {
        const char* name;
        int settleFrames;
        bool underwater;
        float speed;
    };
    // Speeds are read from a default component, so the table follows changes to its tuning values.
    // The 32 of the first second is a constant of the camera and is written out.
    const KitAimBob defaults;
    const Case cases[] = {
        {"first second", 30, false, 32.f},
        {"later", 90, false, defaults.rollReturnSpeed},
        {"later, underwater", 90, true, defaults.rollReturnSpeedUnderwater},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CameraRig rig;
        rig.camera->viewUnderwater = c.underwater;
        rig.tick(c.settleFrames);
        // The roll is set by hand so that the effect of exactly one frame can be measured.
        rig.mainCamera->transform().setLocalRotation(math::fromEuler({0.f, 0.f, 10.f}));
        rig.tick();
        EXPECT_FLOAT_EQ(rig.camera->returnSpeedAmt, c.speed);
        // One frame removes the fraction kDt * speed of the roll. With a step of 1/60 s and a
        // speed of 32, 10 degrees would drop to about 4.67.
        EXPECT_NEAR(rig.cameraRoll(), 10.f * (1.f - CameraRig::kDt * c.speed), 1e-3f);
    }
}

TEST(CameraControl, StrafingRollsTheViewAndSlowMotionDeepensTheLookRoll) {
    struct Case {
        const char* name;
        bool sprint;
        float timeScale;
        bool underwater;
        float rollAmt;
        float lookRollAmt;
    };
    const KitAimBob a;
    const Case cases[] = {
        {"walking", false, 1.f, false, a.walkStrafeRoll, -100.f * a.lookRoll},
        {"walking in slow motion", false, 0.5f, false, a.walkStrafeRoll,
         0.5f * -500.f * a.bulletTimeLookRoll},
        {"sprinting", true, 1.f, false, a.sprintStrafeRoll, 0.f},
        {"sprinting in slow motion", true, 0.25f, false, a.sprintStrafeRoll,
         0.75f * -1000.f * a.bulletTimeLookRoll},
        {"underwater", false, 1.f, true, a.walkStrafeRoll, -100.f * a.swimLookRoll},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CameraRig rig;
        rig.camera->viewUnderwater = c.underwater;
        rig.tick(60);
        rig.kit->moveY = 1.f;
        rig.kit->sprintHold = c.sprint;
        rig.engine.clock().setTimeScale(c.timeScale);
        rig.tick(20);
        // The expected rolls depend on the sprint state, so a rig that failed to start sprinting
        // stops the test here instead of giving misleading roll failures.
        ASSERT_EQ(rig.mover->sprinting(), c.sprint);
        EXPECT_FLOAT_EQ(rig.camera->state().rollAmt, c.rollAmt);
        EXPECT_NEAR(rig.camera->state().lookRollAmt, c.lookRollAmt, 1e-5f);
    }
    // Holding a sideways walk, the roll settles near the strafe roll, leaning into the turn.
    CameraRig rig;
    rig.tick(60);
    rig.kit->moveX = 1.f;
    rig.tick(120);
    // The sign is reversed: positive sideways input gives a negative roll. The input is read from
    // the mover, so the expectation uses the value actually in effect.
    const float expected = -rig.mover->sidewaysInput() * rig.aim->walkStrafeRoll;
    // Guards the next check, which would pass with a level camera if the expected roll were close
    // to zero.
    EXPECT_LT(expected, -0.5f);
    EXPECT_NEAR(rig.cameraRoll(), expected, 0.15f * std::fabs(expected));
}

// The same jump is made twice, and a fresh movingTime stamp at touchdown must suppress the dip.
// Throughout the flight the jump amount has to stay at zero, so the dip can only come from
// landing.
TEST(CameraControl, LandingDipsTheWeaponUnlessThePlayerWasJustMovedByForce) {
    struct Case {
        const char* name;
        bool forcedMove;
        float deepest; // of the aiming component's jump amount
    };
    const CameraControl defaults;
    // Derived from the default landing settings, so the expected depth follows them when they are
    // tuned.
    const float dip = -0.3f * defaults.landAmt * defaults.landTime * 0.5f;
    const Case cases[] = {{"landing", false, dip}, {"landing right after a forced move", true, 0.f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CameraRig rig;
        rig.mover->jumpSpeed = 8.f; // high enough to fall more than 1.25 units
        rig.tick(60);
        rig.kit->jumpPress = true;
        rig.tick();
        rig.kit->jumpPress = false;
        float deepest = 0.f, fell = 0.f;
        int landedAt = -1;
        for (int i = 0; i < 120; ++i) {
            // Stamped again on each falling frame until the landing is seen, so the stamp is at
            // most a frame old at touchdown. A single stamp at the start of the fall would age on
            // the way down.
            if (c.forcedMove && landedAt < 0 && rig.mover->fallingDistance() > 0.f)
                rig.camera->movingTime = rig.now();
            rig.tick();
            fell = std::max(fell, rig.mover->fallingDistance());
            // Keeps the first frame after which the mover no longer reports a jump; -1 means still
            // airborne.
            if (landedAt < 0 && !rig.mover->jumping()) landedAt = i;
            if (landedAt < 0) {
                EXPECT_EQ(rig.aim->jumpAmount, 0.f); // nothing in the air
            }
            deepest = std::min(deepest, rig.aim->jumpAmount);
        }
        // Fails both when the player never landed (-1) and when it was already down after the
        // loop's first frame (0), which would mean no real jump took place.
        ASSERT_GT(landedAt, 0);
        // Without a fall this long, the zero dip expected after a forced move would prove nothing.
        EXPECT_GT(fell, 1.25f);
        EXPECT_NEAR(deepest, c.deepest, 0.006f);
        EXPECT_EQ(rig.aim->jumpAmount, 0.f); // over after landTime
    }
}

// A second KitPlayer in the scene makes the lookup ambiguous. While the camera exists its
// published objects decide the result; once it is destroyed, the search falls back to the decoy.
TEST(CameraControl, PublishesThePlayerAndWeaponObjectsForTheEnemies) {
    GameObject* decoy = nullptr;
    CameraRig rig([&](Scene& scene) {
        decoy = &scene.createObject("Decoy");
        decoy->addComponent<KitPlayer>();
    });
    rig.tick();
    EXPECT_EQ(rig.camera->playerObj.get(), rig.player);
    EXPECT_EQ(rig.camera->weaponObj.get(), rig.weapons);
    const AI::PlayerLinks links = AI::findPlayer(rig.scene());
    EXPECT_EQ(links.playerObj, rig.player); // not the scene's first KitPlayer
    EXPECT_EQ(links.weaponObj, rig.weapons);

    rig.scene().destroy(*rig.mainCamera);
    rig.tick();
    EXPECT_EQ(AI::findPlayer(rig.scene()).playerObj, decoy); // no camera: the scene's kit player
}

} // namespace
} // namespace strike::test
