/*
 * Turns the player's view with scripted look input and checks the angle gained against the stored
 * sensitivity, the time scale, the aim switches and the pitch limits. Preferences reach the look
 * component when it starts or when it is told to read them again, so a test stores a value first
 * and then triggers one of the two. Look input stays set until cleared, so the tests zero it after
 * the frames they measure. Expected angles come from input times sensitivity, in degrees.
 */
#include "KitTestRig.h"

namespace strike::test {
namespace {

using KitLookTest = KitRig;

TEST_F(KitLookTest, ReReadSensitivityIsTheStoredValueTimesTwoAndAHalfPlusAHalf) {
    enum class Stored { Absent, Float, Int, String };
    // A stored 0.2 gives 0.2 × 2.5 + 0.5 = 1. An absent value, or one stored as another type, acts
    // like 0.5 and gives 1.75; an integer is not converted, or the 1 would give 3.
    struct Case {
        const char* name;
        Stored kind;
        float value;
        float sensitivity;
    } cases[] = {
        {"absent", Stored::Absent, 0.f, 1.75f},
        {"0", Stored::Float, 0.f, 0.5f},
        {"0.5", Stored::Float, 0.5f, 1.75f},
        {"1", Stored::Float, 1.f, 3.f},
        {"0.2", Stored::Float, 0.2f, 1.f},
        {"an integer is another type", Stored::Int, 1.f, 1.75f},
        {"a string is another type", Stored::String, 0.f, 1.75f},
    };
    buildRig();
    settle();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the previous case's value, so the absent case finds nothing and no older type
        // lingers under the key.
        prefs->deleteKey("Sensitivity");
        if (c.kind == Stored::Float) prefs->setFloat("Sensitivity", c.value);
        if (c.kind == Stored::Int) prefs->setInt("Sensitivity", static_cast<int>(c.value));
        if (c.kind == Stored::String) prefs->setString("Sensitivity", "fast");
        look->reReadSensitivity();
        EXPECT_FLOAT_EQ(look->sensitivity, c.sensitivity);
        // One frame of look input turns the view by input × sensitivity.
        const float before = look->rotationX;
        input->lookX = 2.f;
        tick(1);
        input->lookX = 0.f;
        EXPECT_NEAR(look->rotationX - before, 2.f * c.sensitivity, 1e-4f);
        // Holds the turn of the latest frame alone, so after one tick it equals the whole change.
        EXPECT_NEAR(look->horizontalDelta, 2.f * c.sensitivity, 1e-4f);
    }
}

TEST_F(KitLookTest, SensitivityIsReadFromTheStoreAtStart) {
    // Stored before the rig is built, because the look reads it on starting: 0.8 × 2.5 + 0.5 =
    // 2.5.
    prefs->setFloat("Sensitivity", 0.8f);
    buildRig();
    tick(1);
    EXPECT_FLOAT_EQ(look->sensitivity, 2.5f);
}

TEST_F(KitLookTest, TimeScaleScalesTheLookAndZeroFreezesLookFireAndWalking) {
    struct Case {
        float scale;
        float turnPerFrame; // with look X 1 and sensitivity 1.75
        bool fires;
    } cases[] = {{1.f, 1.75f, true}, {0.5f, 0.875f, true}, {0.f, 0.f, false}};
    buildRig();
    // Enough hit points for the target to outlast the shots of all the cases.
    buildTarget().hitPoints = 1e6f;
    eyeAt({0.f, kBodyHeight, 0.f});
    settle();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        engine.clock().setTimeScale(c.scale);
        // One frame under the new scale before the starting values are noted, so the ten measured
        // frames all run at it.
        tick(1);
        const float yaw = look->rotationX, pitch = look->rotationY;
        const int shots = rifle->shotsFired();
        const glm::vec3 at = player->transform().position();
        input->lookX = 1.f;
        input->lookY = 1.f;
        input->fireHold = true;
        input->moveX = 1.f;
        tick(10);
        // At half speed ten frames turn 10 × 0.875 = 8.75 degrees; at zero the view does not move
        // at all.
        EXPECT_NEAR(look->rotationX - yaw, 10.f * c.turnPerFrame, 1e-3f);
        EXPECT_NEAR(look->rotationY - pitch, 10.f * c.turnPerFrame, 1e-3f);
        EXPECT_EQ(rifle->shotsFired() > shots, c.fires);
        // The one flag serves for walking as well: the player moves in just those cases where the
        // rifle fires.
        EXPECT_EQ(glm::distance(player->transform().position(), at) > 0.01f, c.fires);
        input->lookX = input->lookY = input->moveX = 0.f;
        input->fireHold = false;
        look->rotationX = look->rotationY = 0.f;
        engine.clock().setTimeScale(1.f);
        // The inputs are cleared and the clock runs again before these frames. Under a scale of
        // zero they would pass without any scaled time, and the next case would start from an
        // unsettled rig.
        tick(30);
    }
}

TEST_F(KitLookTest, AimPermissionPointerInvertAndPitchLimits) {
    // With sensitivity 1.75, look 10 gives 17.5 degrees and pointer 4 gives 7. Look 1000 would
    // give 1750 and stops at 85. Inverting flips the sign, and without permission the pitch stays
    // at 0.
    struct Case {
        const char* name;
        bool allowed, pointer, invert;
        float lookY, pointerY;
        float pitchAfter;
    } cases[] = {
        {"look up", true, false, false, 10.f, 0.f, 17.5f},
        {"aim not permitted", false, false, false, 10.f, 0.f, 0.f},
        {"drag to aim takes the pointer", true, true, false, 0.f, 4.f, 7.f},
        {"inverted", true, false, true, 10.f, 0.f, -17.5f},
        {"held at the upper limit", true, false, false, 1000.f, 0.f, 85.f},
        {"held at the lower limit", true, false, false, -1000.f, 0.f, -85.f},
    };
    buildRig();
    settle();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Pitch adds up from frame to frame, so each case starts level.
        look->rotationY = 0.f;
        look->aimAllowed = c.allowed;
        look->useUiPointer = c.pointer;
        look->invertY = c.invert;
        look->pointerY = c.pointerY;
        input->lookY = c.lookY;
        tick(1);
        EXPECT_NEAR(look->rotationY, c.pitchAfter, 1e-4f);
        // Positive elevation looks up: the view's forward rises with it.
        EXPECT_NEAR(view->transform().forward().y, std::sin(glm::radians(c.pitchAfter)), 1e-4f);
        input->lookY = 0.f;
        look->pointerY = 0.f;
    }
}

// The stored look settings as the look turns with them, at the hip and aiming down the sights
// (sensitivity 1.75 from an absent "Sensitivity"); a damaged value turns as the default would, and
// says so in one log line.
TEST_F(KitLookTest, StoredInvertVerticalAndAimFactorsShapeEachFrameOfLook) {
    // The vertical factor and the invert flag act on pitch alone, the aim factor on both axes and
    // just while aiming. With all three, hip pitch is -1 × 2 × 1.75 = -3.5, and aiming halves it
    // to -1.75 and the yaw to 0.875. In the damaged case each of the three values falls back by
    // itself and warns once.
    struct Case {
        const char* name;
        std::function<void(PreferenceStore&)> store;
        float yawHip, pitchHip, yawAiming, pitchAiming;
        int warnings;
    } const cases[] = {
        {"defaults", [](PreferenceStore&) {}, 1.75f, 1.75f, 1.75f, 1.75f, 0},
        {"inverted", [](PreferenceStore& p) { p.setInt("lookInvertY", 1); }, 1.75f, -1.75f, 1.75f, -1.75f, 0},
        {"vertical half", [](PreferenceStore& p) { p.setFloat("lookSensitivityY", 0.5f); }, 1.75f, 0.875f,
         1.75f, 0.875f, 0},
        {"aiming at 0.4", [](PreferenceStore& p) { p.setFloat("aimSensitivity", 0.4f); }, 1.75f, 1.75f, 0.7f,
         0.7f, 0},
        {"all three",
         [](PreferenceStore& p) {
             p.setInt("lookInvertY", 1);
             p.setFloat("lookSensitivityY", 2.f);
             p.setFloat("aimSensitivity", 0.5f);
         },
         1.75f, -3.5f, 0.875f, -1.75f, 0},
        {"damaged: out of range, wrong type, not 0/1",
         [](PreferenceStore& p) {
             p.setFloat("aimSensitivity", 40.f);
             p.setString("lookSensitivityY", "fast");
             p.setInt("lookInvertY", 7);
         },
         1.75f, 1.75f, 1.75f, 1.75f, 3},
    };
    buildRig();
    settle();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Leaves no setting behind from the previous case, so a case that stores one key gets
        // defaults for the other two.
        for (const char* key : {"lookInvertY", "lookSensitivityY", "aimSensitivity"})
            prefs->deleteKey(key);
        c.store(*prefs);
        // Emptied just before the re-read, so the count covers this case's warnings alone.
        Log::clear();
        look->reReadSensitivity();
        EXPECT_EQ(Log::count("LookSettings: stored"), static_cast<std::size_t>(c.warnings));
        // Both stances use the same single read of the settings; holding zoom is enough to bring
        // the aim factor in, without another read.
        for (bool aiming : {false, true}) {
            input->zoomHold = aiming;
            // Both angles restart at zero, so after one tick each equals that frame's turn.
            look->rotationX = look->rotationY = 0.f;
            input->lookX = input->lookY = 1.f;
            tick(1);
            input->lookX = input->lookY = 0.f;
            EXPECT_NEAR(look->rotationX, aiming ? c.yawAiming : c.yawHip, 1e-4f) << "aiming " << aiming;
            EXPECT_NEAR(look->rotationY, aiming ? c.pitchAiming : c.pitchHip, 1e-4f) << "aiming " << aiming;
        }
        input->zoomHold = false;
    }
}

} // namespace
} // namespace strike::test
