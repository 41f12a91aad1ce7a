// CameraControl in third person: the toggle, the orbit behind the player at the configured
// distance, the pull-in before walls (not before "Usable" or "NoHitMark" objects), scroll zoom
// only while orbiting, aiming, scoping back to first person, the switch back; and ClampAngle.

#include "tests/game/camera/CameraRig.h"

#include <cmath>
#include <glm/geometric.hpp>

namespace strike::test {
namespace {

constexpr float kOrbit = 10.f * 0.65f; // maxZoom × 0.65: the distance third person starts at

void expectNear(const glm::vec3& a, const glm::vec3& b, float tolerance) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

// Into third person and settled, with the look turned to `yaw`.
void enterThirdPerson(CameraRig& rig, float yaw = 0.f) {
    rig.tick(60);
    rig.tapToggle();
    rig.look->rotationX = yaw;
    rig.tick(240);
}

TEST(CameraControl, ToggleOrbitsBehindThePlayerAtTheConfiguredDistance) {
    struct Case {
        float yaw;
        glm::vec3 camera;  // offset (0.5, 1): half a unit to the side, a unit up
        glm::vec3 forward; // where the camera looks
    };
    const Case cases[] = {
        {0.f, {-0.5f, 1.f, -kOrbit}, {0, 0, 1}},
        {90.f, {-kOrbit, 1.f, 0.5f}, {1, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.yaw);
        CameraRig rig;
        enterThirdPerson(rig, c.yaw);
        EXPECT_TRUE(rig.camera->thirdPersonActive);
        EXPECT_TRUE(rig.look->thirdPerson);
        EXPECT_FALSE(rig.sway->enabled());
        EXPECT_FLOAT_EQ(rig.camera->state().zoomDistance, kOrbit);
        expectNear(rig.cameraPosition(), c.camera, 0.02f);
        expectNear(rig.mainCamera->transform().forward(), c.forward, 0.01f);
    }
}

TEST(CameraControl, PullsInBeforeAWallButPassesThroughUsableAndNoHitMarkObjects) {
    // The pull-in sphere (radius 0.3) starts 1.25 up, heading back and 0.5/6.5 to the side; it
    // touches a face at z = -3.9 after 3.6 units along z.
    const float hit = 3.6f * std::sqrt(1.f + (0.5f / kOrbit) * (0.5f / kOrbit));
    const float pulledIn = -(hit - 0.5f); // rayTestPadding -0.5
    struct Case {
        const char* name;
        const char* wallTag;  // nullptr: no wall
        const char* crateTag; // an object between the player and the wall; nullptr: none
        float cameraZ;
    };
    const Case cases[] = {
        {"a wall", "Untagged", nullptr, pulledIn},
        {"a usable object", "Usable", nullptr, -kOrbit},
        {"a no-hit-mark object", "NoHitMark", nullptr, -kOrbit},
        {"a usable crate before a wall", "Untagged", "Usable", pulledIn},
        {"open floor", nullptr, nullptr, -kOrbit},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CameraRig rig;
        if (c.wallTag) rig.solid("Wall", {0.f, 2.f, -4.f}, {10.f, 4.f, 0.2f}).setTag(c.wallTag);
        if (c.crateTag) rig.solid("Crate", {0.f, 1.f, -2.5f}, {3.f, 3.f, 0.4f}).setTag(c.crateTag);
        enterThirdPerson(rig);
        EXPECT_NEAR(rig.cameraPosition().z, c.cameraZ, 0.02f);
        EXPECT_NEAR(rig.cameraPosition().y, 1.f, 0.02f);
    }
}

TEST(CameraControl, ScrollWheelZoomsOnlyWhileTheToggleIsHeld) {
    CameraRig rig;
    enterThirdPerson(rig);
    struct Step {
        const char* name;
        bool hold;
        float notches;
        float distance;
    };
    const Step steps[] = {
        {"not held", false, 1.f, kOrbit},
        {"held: closer by 5 per notch", true, 1.f, kOrbit - 5.f},
        {"no closer than minZoom", true, 1.f, 1.45f},
        {"no farther than maxZoom", true, -3.f, 10.f},
        {"let go again", false, 1.f, 10.f},
    };
    bool held = false;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        if (s.hold && !held) {
            rig.kit->toggleCameraPress = rig.kit->toggleCameraHold = true;
            rig.tick();
            rig.kit->toggleCameraPress = false;
            rig.tick(40); // past the 0.2 s hold and the tap window
            EXPECT_TRUE(rig.camera->state().rotating);
        } else if (!s.hold && held) {
            rig.kit->toggleCameraHold = false;
            rig.tick();
            EXPECT_FALSE(rig.camera->state().rotating);
        }
        held = s.hold;
        rig.script.scroll(s.notches);
        rig.tick();
        EXPECT_FLOAT_EQ(rig.camera->state().zoomDistance, s.distance);
    }
    EXPECT_TRUE(rig.camera->thirdPersonActive); // a long hold is no tap
}

TEST(CameraControl, AimingZoomsTheOrbitInOrDropsToFirstPersonForAScopingWeapon) {
    struct Case {
        const char* name;
        bool scoping; // the weapon zooms in first person even in third person
    };
    const Case cases[] = {{"a plain weapon", false}, {"a scoping weapon", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CameraRig rig;
        rig.rifle->firstPersonZoomInThirdPerson = c.scoping;
        enterThirdPerson(rig);
        rig.kit->zoomHold = true;
        rig.tick(60);
        ASSERT_TRUE(rig.kitPlayer->zoomed());
        if (c.scoping) {
            EXPECT_FALSE(rig.camera->thirdPersonActive);
            EXPECT_FALSE(rig.look->thirdPerson);
            expectNear(rig.cameraPosition(), {0.f, 1.6f, 0.f}, 0.01f); // back at the eye
        } else {
            EXPECT_TRUE(rig.camera->thirdPersonActive);
            EXPECT_FLOAT_EQ(rig.camera->state().zoomDistance, rig.camera->minZoom);
        }
        rig.kit->zoomHold = false;
        rig.tick(240);
        EXPECT_TRUE(rig.camera->thirdPersonActive);
        EXPECT_FLOAT_EQ(rig.camera->state().zoomDistance, kOrbit);
        EXPECT_NEAR(rig.cameraPosition().z, -kOrbit, 0.02f);
    }
}

TEST(CameraControl, ShortTapSwitchesBackToFirstPersonFacingTheOrbitsWay) {
    struct Case {
        const char* name;
        bool allowFirstPerson;
    };
    const Case cases[] = {{"allowed", true}, {"first person not allowed", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CameraRig rig;
        rig.camera->allowFirstPerson = c.allowFirstPerson;
        enterThirdPerson(rig, 30.f);
        rig.tapToggle();
        rig.tick(120);
        EXPECT_EQ(rig.camera->thirdPersonActive, !c.allowFirstPerson);
        if (!c.allowFirstPerson) continue;
        EXPECT_FALSE(rig.look->thirdPerson);
        EXPECT_TRUE(rig.sway->enabled());
        EXPECT_FLOAT_EQ(rig.look->rotationX, 30.f);
        expectNear(rig.cameraPosition(), {0.f, 1.6f, 0.f}, 0.01f);
        const glm::vec3 facing(std::sin(glm::radians(30.f)), 0.f, std::cos(glm::radians(30.f)));
        expectNear(rig.mainCamera->transform().forward(), facing, 0.01f);
    }
}

TEST(CameraControl, WithoutTheToggleOrWithThirdPersonForbiddenTheViewStaysFirstPerson) {
    CameraRig rig;
    rig.tick(120);
    EXPECT_FALSE(rig.camera->thirdPersonActive);
    rig.camera->allowThirdPerson = false;
    rig.tapToggle();
    rig.tick(30);
    EXPECT_FALSE(rig.camera->thirdPersonActive);
    expectNear(rig.cameraPosition(), {0.f, 1.6f, 0.f}, 1e-3f);
}

TEST(CameraControl, ClampAngleTakesTheRemainderBy360ThenClamps) {
    struct Case {
        float angle, min, max, expected;
    };
    const Case cases[] = {
        {370.f, -400.f, 400.f, 10.f}, {-370.f, -400.f, 400.f, -10.f}, {725.f, -360.f, 360.f, 5.f},
        {-30.f, -25.f, 85.f, -25.f},  {100.f, -25.f, 85.f, 85.f},     {360.f, -360.f, 360.f, 0.f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(CameraControl::ClampAngle(c.angle, c.min, c.max), c.expected) << c.angle;
}

} // namespace
} // namespace strike::test
