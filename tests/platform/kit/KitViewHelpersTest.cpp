/*
 * Checks the parts that follow the player's motion: view bob, weapon sway, the recentre stamp and
 * the body model. Each test lets the rig settle, applies input for some frames, and then looks at
 * the offsets these components publish. Taking the input away again matters as much as applying
 * it, since bob and sway have to return to rest. Expected sizes are fractions of the components'
 * own settings, so retuning those does not by itself break the checks.
 */
#include "KitTestRig.h"

#include "platform/graphics/MeshRenderer.h"
#include "platform/kit/KitBodyModel.h"
#include "platform/kit/KitOriginShift.h"

namespace strike::test {
namespace {

using KitViewHelpersTest = KitRig;

TEST_F(KitViewHelpersTest, WalkingBobsTheViewAndStandingStillSettlesIt) {
    // Starting near the -z edge leaves room for two and a half seconds of walking and sprinting
    // towards +z.
    buildRig({-8.f, 0.f, -8.f});
    settle();
    const KitViewOffsets* bob = view->getComponent<KitViewOffsets>();
    ASSERT_NE(bob, nullptr);
    input->moveY = 1.f;
    float lowest = 0.f, left = 0.f, right = 0.f;
    for (int i = 0; i < 120; ++i) {
        tick(1);
        // The bob swings back and forth, so its extremes are collected over 120 frames; a single
        // sample could fall near zero.
        lowest = std::min(lowest, bob->positionY);
        left = std::min(left, bob->positionX);
        right = std::max(right, bob->positionX);
        EXPECT_LE(bob->positionY, 0.f); // the head dips, never rises above its rest
    }
    EXPECT_LT(lowest, -0.8f * bob->dipAmount);
    EXPECT_LT(left, -0.5f * bob->sideAmount);
    EXPECT_GT(right, 0.5f * bob->sideAmount);
    EXPECT_FLOAT_EQ(aim->cameraPositionBobY, aim->walkBobFactor);
    input->sprintHold = true;
    tick(30);
    EXPECT_FLOAT_EQ(aim->cameraPositionBobY, aim->sprintBobFactor);
    input->moveY = 0.f;
    input->sprintHold = false;
    input->zoomHold = true;
    // Two seconds without movement let the offsets decay to within 1e-6 of zero, while the held
    // zoom selects its own bob factor.
    tick(120);
    EXPECT_FLOAT_EQ(aim->cameraPositionBobY, aim->zoomBobFactor);
    EXPECT_NEAR(bob->positionX, 0.f, 1e-6f);
    EXPECT_NEAR(bob->positionY, 0.f, 1e-6f);
    EXPECT_NEAR(bob->angleZ, 0.f, 1e-6f);
}

TEST_F(KitViewHelpersTest, TurningSwaysTheWeaponAgainstTheTurnAndItComesBack) {
    buildRig();
    settle();
    const KitWeaponSway* sway = rack->getComponent<KitWeaponSway>();
    ASSERT_NE(sway, nullptr);
    // Taken before the turn, as the reference for both the shift and the return.
    const glm::vec3 rest = rack->transform().localPosition();
    input->lookX = 3.f; // turning right
    tick(20);
    const float turned = 3.f * look->sensitivity; // degrees per frame
    // The sway approaches its target over several frames, so after 20 of them it may still be up
    // to 10 percent off. The minus sign means a right turn moves the weapon left.
    EXPECT_NEAR(sway->localSide, -turned * sway->swayAmount, 0.1f * turned * sway->swayAmount);
    EXPECT_LT(aim->side, -0.1f);
    EXPECT_LT(rack->transform().localPosition().x, rest.x - 0.01f);
    EXPECT_NEAR(look->horizontalDelta, turned, 1e-4f);
    input->lookX = 0.f;
    tick(60);
    EXPECT_NEAR(sway->localSide, 0.f, 1e-3f);
    EXPECT_NEAR(aim->side, 0.f, 1e-2f);
    EXPECT_NEAR(glm::distance(rack->transform().localPosition(), rest), 0.f, 1e-3f);
}

TEST_F(KitViewHelpersTest, TeleportStampsTheRecentreTimeAndTheBodyShowsOnlyInThirdPerson) {
    buildRig();
    KitOriginShift& shift = player->gameObject().addComponent<KitOriginShift>();
    GameObject& body = scene().createObject("Body Model");
    KitBodyModel& model = body.addComponent<KitBodyModel>();
    model.player = &player->transform();
    MeshRenderer& mesh = body.addComponent<MeshRenderer>(MeshShape::Capsule, glm::vec3(0.7f, 1.8f, 0.7f));
    settle();
    // A negative time stands for no recentre so far.
    EXPECT_LT(shift.lastRecentreTime, 0.f);
    EXPECT_FALSE(mesh.visible);
    input->moveY = 1.f;
    tick(30); // walking is no recentre
    input->moveY = 0.f;
    EXPECT_LT(shift.lastRecentreTime, 0.f);
    mover->teleport({6.f, 0.f, -6.f});
    tick(1);
    EXPECT_FLOAT_EQ(shift.lastRecentreTime, engine.clock().time());
    // The body model is not a child of the player, so it matches the position only by following
    // the transform given to it, even across a teleport.
    EXPECT_NEAR(glm::distance(body.transform().position(), player->transform().position()), 0.f, 1e-5f);
    look->thirdPerson = true;
    tick(1);
    EXPECT_TRUE(mesh.visible);
    look->thirdPerson = false;
    tick(1);
    EXPECT_FALSE(mesh.visible);
}

} // namespace
} // namespace strike::test
