// UI_Aim: a drag on the aim area lets the kit look aim and feeds it the drag's per-frame movement
// (a tenth per pixel) only while the drag lasts; drags elsewhere leave the look alone.

#include "tests/game/controls/TouchRig.h"

#include <gtest/gtest.h>

namespace strike::test {
namespace {

TEST(UI_Aim, DragOnTheAreaFeedsTheKitLookOnlyWhileDragging) {
    TouchRig rig;
    rig.tick();
    EXPECT_EQ(rig.aimArea->PlayerAim.get(), rig.look); // found once the look existed
    EXPECT_FALSE(rig.look->aimAllowed);                // no drag yet: no aiming
    EXPECT_EQ(rig.look->pointerX, 0.f);

    rig.script.press(0, TouchRig::kOnAimArea);
    rig.tick();
    struct Step {
        glm::vec2 by; // finger movement this frame, pixels
        glm::vec2 pointer;
    };
    const Step steps[] = {
        {{20, -10}, {2, -1}}, // past the drag threshold: the drag begins
        {{-30, 5}, {-3, 0.5f}},
        {{0, 0}, {0, 0}}, // a resting finger aims by nothing, not by its last movement
        {{7, 0}, {0.7f, 0}},
    };
    glm::vec2 at = TouchRig::kOnAimArea;
    float yawBefore = rig.look->rotationX;
    for (const Step& s : steps) {
        at += s.by;
        rig.script.moveTo(0, at);
        rig.tick();
        EXPECT_TRUE(rig.aimArea->canMouseLook);
        EXPECT_TRUE(rig.look->aimAllowed);
        EXPECT_NEAR(rig.look->pointerX, s.pointer.x, 1e-5f);
        EXPECT_NEAR(rig.look->pointerY, s.pointer.y, 1e-5f);
        EXPECT_EQ(rig.aimArea->deltaOfPointer, s.by);
        // The look turns by the pointer (its on-UI option), × its sensitivity.
        EXPECT_NEAR(rig.look->rotationX - yawBefore, s.pointer.x * rig.look->sensitivity, 1e-4f);
        yawBefore = rig.look->rotationX;
    }
    rig.script.release(0);
    rig.tick();
    EXPECT_FALSE(rig.aimArea->canMouseLook);
    EXPECT_FALSE(rig.look->aimAllowed);
    const float yaw = rig.look->rotationX;
    rig.tick(5);
    EXPECT_EQ(rig.look->rotationX, yaw); // no turning after the drag ended

    // A drag that starts off the area never aims.
    rig.script.press(1, TouchRig::kOpenScreen);
    rig.tick();
    rig.script.moveTo(1, TouchRig::kOpenScreen + glm::vec2(40, 0));
    rig.tick(2);
    EXPECT_FALSE(rig.look->aimAllowed);
    EXPECT_EQ(rig.look->rotationX, yaw);
}

TEST(UI_Aim, LeavesTheLookAloneBeforeADragAndWaitsForALook) {
    TouchRig rig;
    rig.look->pointerX = 0.25f; // someone else's pointer input
    rig.tick(3);
    EXPECT_FALSE(rig.look->aimAllowed);
    EXPECT_EQ(rig.look->pointerX, 0.25f); // no drag received yet: the pointer is not touched

    // Without a look a drag is remembered but passed nowhere.
    rig.engine.scene().destroy(rig.look->gameObject());
    rig.tick();
    rig.script.press(0, TouchRig::kOnAimArea);
    rig.tick();
    rig.script.moveTo(0, TouchRig::kOnAimArea + glm::vec2(30, 0));
    rig.tick();
    EXPECT_TRUE(rig.aimArea->canMouseLook);
    EXPECT_EQ(rig.aimArea->deltaOfPointer, glm::vec2(0.f));

    // A look made later is picked up and fed by the drag still going on.
    KitLook& late = rig.engine.scene().createObject("Late View").addComponent<KitLook>();
    rig.script.moveTo(0, TouchRig::kOnAimArea + glm::vec2(30, 12));
    rig.tick();
    EXPECT_EQ(rig.aimArea->PlayerAim.get(), &late);
    EXPECT_TRUE(late.aimAllowed);
    EXPECT_NEAR(late.pointerY, 1.2f, 1e-5f);
}

} // namespace
} // namespace strike::test
