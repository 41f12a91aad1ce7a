// Colliders reaching absurdly far are refused with an error instead of breaking Bullet's
// broadphase; the rest of the world keeps working.

#include "PhysicsTestSupport.h"

namespace strike::test {
namespace {

TEST_F(PhysicsTest, CollidersReachingBeyondTheWorldAreRefusedAndTheRestStillHit) {
    box("ground", {0, 0, 0});
    const float huge = 1e37f;
    box("far away", {huge, 0, 0});
    box("vast box", {0, 0, 0}, glm::vec3(huge));
    box("just too wide", {0, 0, 0}, {2.f * PhysicsWorld::kMaxCoordinate + 2.f, 1, 1});
    sphere("vast sphere", {0, 0, 0}, huge);
    GameObject& mover = box("mover", {0, 0, 5});
    tick();
    mover.transform().setPosition({0, 0, huge});
    tick(2);

    // Every ray and overlap sees the ground alone, as if the refused colliders were not there.
    const auto hit = world().raycast({-10, 0, 0}, {1, 0, 0}, 100.f, Layers::kAllLayers);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object->name(), "ground");
    EXPECT_NEAR(hit->distance, 9.5f, kEps);
    EXPECT_EQ(names(world().overlapSphere({0, 0, 0}, 1.f, Layers::kAllLayers)),
              std::set<std::string>{"ground"});
    EXPECT_FALSE(world().raycast({-10, 0, 5}, {1, 0, 0}, 100.f, Layers::kAllLayers));
    for (const char* name : {"far away", "vast box", "just too wide", "vast sphere", "mover"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Log::count(std::string("Collider: '") + name + "' spans"), 1u);
    }

    // Back within the world it is hit again.
    mover.transform().setPosition({0, 0, 5});
    tick();
    const auto back = world().raycast({-10, 0, 5}, {1, 0, 0}, 100.f, Layers::kAllLayers);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->object->name(), "mover");
}

} // namespace
} // namespace strike::test
