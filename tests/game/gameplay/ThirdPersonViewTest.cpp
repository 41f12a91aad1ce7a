// Third person on the shipped levels: the camera stays, on every frame, above the floor and out of the walls
// at each level's start and with the player's back to the wall nearest the start, looking level, up and
// steeply up (which swings the orbit low); the body is drawn and the first-person gun hidden only while the
// view is in third person.

#include "MissionRig.h"

#include "gameplay/CameraControl.h"
#include "platform/core/Clock.h"
#include "platform/core/Scene.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/kit/KitInput.h"
#include "platform/kit/KitLook.h"
#include "platform/kit/KitMover.h"
#include "platform/kit/KitPlayer.h"
#include "platform/physics/PhysicsWorld.h"
#include "scenes/common/GameLayers.h"
#include "scenes/content/ContentLoader.h"

#include <cmath>
#include <filesystem>
#include <glm/geometric.hpp>
#include <optional>
#include <vector>

namespace strike::test {
namespace {

// Plays missions built from the shipped content and judges the view from outside, through the
// physics world and the mesh renderers. Both tests go through startPlaying first, since the clock
// has to run before the view can change or settle. The placement test then gets standing points
// from testPoints, which probes the level with rays, and counts bad frames at every pitch. The
// layers gathered here are what the wall probe and the inside-a-wall check take as solid.
constexpr std::uint32_t kSolid =
    Layers::bit(GameLayers::kFloor) | Layers::bit(GameLayers::kWalls) | Layers::bit(GameLayers::kCover);

// Four steps up from this source file, through gameplay, game and tests, reach the folder that
// holds assets, so moving the file to another depth breaks the path.
std::filesystem::path shippedContent() {
    return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path().parent_path() / "assets";
}

struct TestPoint {
    glm::vec3 feet;
    float yaw; // degrees, 0 faces +z, 90 faces +x
};

// Into play past the briefing and the hint offer, the player made unkillable.
void startPlaying(MissionRig& rig) {
    rig.run(3.f);
    // Set before the mission starts, so enemy fire cannot end it during the thousands of frames
    // that follow.
    rig.gc()._player->hitPoints = 1e6f;
    rig.gc().startMissionOnClick();
    // The hint offer comes up within this second and stops the game clock; without the dismissal
    // below, later ticks would pass with time standing still.
    rig.run(1.f);
    rig.gc().hintGotItOnClick();
    rig.run(0.5f);
}

// The start, and the player with its back to the nearest wall around the start (the orbit then
// points into that wall).
std::vector<TestPoint> testPoints(MissionRig& rig, const glm::vec3& start) {
    // The start is tried with two facings: straight ahead, and 135 degrees, which looks between +x
    // and -z and so puts the orbit on the opposite diagonal.
    std::vector<TestPoint> points{{start, 0.f}, {start, 135.f}};
    PhysicsWorld& world = PhysicsWorld::of(rig.engine.scene());
    const glm::vec3 chest = start + glm::vec3(0.f, 1.2f, 0.f);
    std::optional<RaycastHit> nearest;
    glm::vec3 towardWall{0.f};
    for (int i = 0; i < 8; ++i) {
        // Eight directions, 45 degrees apart, in the same convention as yaw: i = 2 gives 90
        // degrees, which is +x.
        const float a = glm::radians(45.f * static_cast<float>(i));
        const glm::vec3 dir(std::sin(a), 0.f, std::cos(a));
        const std::optional<RaycastHit> hit = world.raycast(chest, dir, 20.f, kSolid);
        // Hits within 1 unit are passed over, and a ray that meets nothing in 20 units gives no
        // candidate, so the result may hold only the two start points.
        if (hit && hit->distance > 1.f && (!nearest || hit->distance < nearest->distance)) {
            nearest = hit;
            towardWall = dir;
        }
    }
    if (nearest) {
        // Stops 0.7 short of the surface: a wall 5 units away puts the feet 4.3 units from the
        // start, at the start's height.
        const glm::vec3 feet = start + towardWall * (nearest->distance - 0.7f);
        // Yaw of the direction away from the wall: for a wall toward +x this is atan2(-1, 0), or
        // -90 degrees, facing -x.
        points.push_back({feet, glm::degrees(std::atan2(-towardWall.x, -towardWall.z))});
    }
    return points;
}

TEST(ThirdPersonView, OnTheShippedLevelsTheCameraStaysAboveTheFloorAndOutOfTheWalls) {
    ContentLoadResult loaded = loadContent(shippedContent());
    ASSERT_TRUE(loaded.ok());
    const float pitches[] = {0.f, 40.f, 85.f}; // level, up, steeply up
    for (const LevelRecord& level : loaded.content.levels) {
        SCOPED_TRACE(level.number);
        MissionRig rig([&](PreferenceStore& p) { p.setInt("SelectedLevel", level.number); }, loaded.content);
        startPlaying(rig);
        GameObject& player = rig.object("Player");
        KitInput& input = *player.getComponent<KitInput>();
        KitMover& mover = *player.getComponent<KitMover>();
        KitLook& look = *rig.object("Camera Rig").getComponent<KitLook>();
        const CameraControl& camera = *rig.object("Main Camera").getComponent<CameraControl>();
        // The press lasts one tick and is dropped before the next, so the view is toggled once.
        input.toggleCameraPress = input.toggleCameraHold = true;
        rig.tick();
        input.toggleCameraPress = input.toggleCameraHold = false;
        rig.tick();
        ASSERT_TRUE(camera.thirdPersonActive);
        PhysicsWorld& world = PhysicsWorld::of(rig.engine.scene());
        for (const TestPoint& point : testPoints(rig, level.startPosition)) {
            for (const float pitch : pitches) {
                SCOPED_TRACE(testing::Message()
                             << "feet " << point.feet.x << "," << point.feet.y << "," << point.feet.z
                             << " yaw " << point.yaw << " pitch " << pitch);
                mover.teleport(point.feet);
                // Bad frames are counted and checked after the loop, so a bad pose gives at most
                // two failures instead of one for every frame.
                int under = 0, inside = 0; // frames, from the teleport until the view settled
                for (int frame = 0; frame < 180; ++frame) {
                    // Written again before every tick, so that each frame starts from the pose
                    // under test.
                    look.rotationX = point.yaw;
                    look.rotationY = pitch;
                    rig.tick();
                    const glm::vec3 feet = player.transform().position();
                    const glm::vec3 at = rig.object("Main Camera").transform().position();
                    // The ray starts 2 units above the feet, not at the camera, because a ray cast
                    // down from a camera already under the floor would miss that floor.
                    const glm::vec3 above(at.x, feet.y + 2.f, at.z);
                    const std::optional<RaycastHit> floor = world.raycast(
                        above, glm::vec3(0.f, -1.f, 0.f), 30.f, Layers::bit(GameLayers::kFloor));
                    // Over a floor at 0, a camera at 0.1 counts as under, since it needs a
                    // clearance of 0.2. Where no floor lies below the ray, nothing is counted.
                    if (floor && at.y < floor->point.y + 0.2f) ++under;
                    if (!world.overlapSphere(at, 0.05f, kSolid).empty()) ++inside;
                }
                EXPECT_EQ(under, 0) << "frames under the floor";
                EXPECT_EQ(inside, 0) << "frames inside a wall";
            }
        }
    }
}

TEST(ThirdPersonView, TheBodyIsDrawnAndTheFirstPersonGunHiddenOnlyInThirdPerson) {
    ContentLoadResult loaded = loadContent(shippedContent());
    ASSERT_TRUE(loaded.ok());
    MissionRig rig([](PreferenceStore& p) { p.setInt("SelectedLevel", 1); }, loaded.content);
    startPlaying(rig);
    KitInput& input = *rig.object("Player").getComponent<KitInput>();
    // True when at least one renderer below the named object is visible and active in the
    // hierarchy. Inactive children are searched too, so a hidden model still yields renderers and
    // the emptiness check fails only when the object has none at all.
    const auto drawn = [&](const char* name) {
        std::vector<MeshRenderer*> renderers;
        rig.object(name).getComponentsInChildren<MeshRenderer>(renderers, true);
        EXPECT_FALSE(renderers.empty()) << name;
        bool any = false;
        for (const MeshRenderer* r : renderers)
            any = any || (r->visible && r->gameObject().activeInHierarchy());
        return any;
    };
    const auto toggle = [&] {
        input.toggleCameraPress = input.toggleCameraHold = true;
        rig.tick();
        input.toggleCameraPress = input.toggleCameraHold = false;
        rig.run(1.f);
    };
    // Going round twice checks that returning to first person restores the gun and hides the body,
    // and that a second change still works.
    const bool thirdPerson[] = {false, true, false, true};
    for (const bool third : thirdPerson) {
        SCOPED_TRACE(third);
        // The toggle relies on game time passing, so a clock stopped by a panel should fail here
        // rather than as a wrong view.
        ASSERT_GT(rig.engine.clock().timeScale(), 0.f);
        if (third != rig.object("Main Camera").getComponent<CameraControl>()->thirdPersonActive) toggle();
        EXPECT_EQ(rig.object("Main Camera").getComponent<CameraControl>()->thirdPersonActive, third);
        EXPECT_EQ(drawn("Player Body"), third);
        EXPECT_EQ(drawn("Weapons"), !third);
    }
}

} // namespace
} // namespace strike::test
