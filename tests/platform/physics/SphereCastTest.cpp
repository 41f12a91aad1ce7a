/*
 * Checks how far a swept sphere travels before it touches something, and which colliders a resting
 * sphere overlaps. The sweeps report the distance covered by the sphere's centre but a contact
 * point on the surface that was hit, so the expected values combine the obstacle's face with the
 * radius. Tables place radii and ranges just on either side of contact.
 */
#include "PhysicsTestSupport.h"

namespace strike::test {
namespace {

TEST_F(PhysicsTest, SphereCastStopsShortOfTheWallByItsRadius) {
    // Wall face at z = 9.5.
    box("Wall", {0, 0, 10}, {20, 20, 1});
    for (float radius : {0.1f, 0.5f, 1.5f, 4.f}) {
        SCOPED_TRACE(radius);
        auto hit = world().sphereCast({0, 0, 0}, radius, {0, 0, 1}, 50.f);
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->object->name(), "Wall");
        // A radius of 4 stops the centre at 5.5, while the contact point stays on the face at 9.5
        // for each radius.
        EXPECT_NEAR(hit->distance, 9.5f - radius, 1e-2f);
        EXPECT_NEAR(hit->point.z, 9.5f, 1e-2f);
        EXPECT_NEAR(hit->normal.z, -1.f, 1e-3f);
        // Too short a cast ends before touching.
        EXPECT_FALSE(world().sphereCast({0, 0, 0}, radius, {0, 0, 1}, 9.4f - radius));
    }
}

TEST_F(PhysicsTest, SphereCastHitsAPostBesideTheRayWithinItsRadius) {
    // A thin post whose near edge is 0.7 to the side of the line of travel.
    box("Post", {0.8f, 0, 5}, {0.2f, 10, 0.2f});
    EXPECT_FALSE(world().raycast({0, 0, 0}, {0, 0, 1}, 20.f));
    struct Case {
        float radius;
        bool hit;
    };
    // The post's near side is at x = 0.7, so 0.69 passes and 0.71 touches, fixing the effective
    // radius to within a centimetre.
    const Case cases[] = {{0.5f, false}, {0.69f, false}, {0.71f, true}, {1.f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.radius);
        auto hit = world().sphereCast({0, 0, 0}, c.radius, {0, 0, 1}, 20.f);
        ASSERT_EQ(hit.has_value(), c.hit);
        if (!hit) continue;
        EXPECT_EQ(hit->object->name(), "Post");
        EXPECT_GT(hit->distance, 0.f);
        // The sphere meets the post's front edge at z = 4.9 before its centre draws level. With
        // radius 1 that is 4.9 - sqrt(1 - 0.49), about 4.19.
        EXPECT_LT(hit->distance, 5.f);
        EXPECT_NEAR(hit->point.x, 0.7f, 1e-2f);
    }
}

TEST_F(PhysicsTest, CastsPassOutOfWhatTheyStartInOrAgainst) {
    box("Room", {0, 0, 0}, glm::vec3(2.f)); // the casts start inside or on its faces
    box("Wall", {0, 0, 6});                 // face at 5.5
    struct Case {
        const char* label;
        glm::vec3 origin;
        float radius; // 0: a ray
        float distance;
    };
    // Each distance is 5.5 - origin z - radius, for example 5.5 - 1.2 - 0.5 = 3.8. The room's face
    // is at z = 1, so the last sphere only touches it. Radius 0 is accepted and acts as a ray.
    const Case cases[] = {
        {"ray from inside", {0, 0, 0}, 0.f, 5.5f},
        {"sphere from inside", {0, 0, 0}, 0.5f, 5.f},
        {"sphere overlapping the face", {0, 0, 1.2f}, 0.5f, 3.8f},
        {"sphere resting on the face", {0, 0, 1.5f}, 0.5f, 3.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        auto hit = world().sphereCast(c.origin, c.radius, {0, 0, 1}, 20.f);
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->object->name(), "Wall");
        EXPECT_NEAR(hit->distance, c.distance, 1e-2f);
    }
}

TEST_F(PhysicsTest, OverlapSphereFindsEachColliderWithinReachOnce) {
    // The name has to exist before the cases below build masks from it.
    Layers::setName(13, "Enemy");
    sphere("Near", {1, 0, 0}, 0.5f, 13);      // surface 0.5 from the centre
    sphere("Middle", {0, 0, 3}, 0.5f, 13);    // 2.5
    sphere("Far", {-5, 0, 0}, 0.5f, 13);      // 4.5
    box("Crate", {0, 2.9f, 0}, glm::vec3(1)); // 2.4, layer 0
    // A floor mesh with several triangles under the centre: one entry, not one per triangle.
    GameObject& floor = scene().createObject("Floor");
    // The four triangles share the vertex directly under the centre, 0.9 away, so a radius of 1
    // touches all of them at once.
    floor.addComponent<MeshCollider>(
        std::vector<glm::vec3>{{-2, -0.9f, -2}, {2, -0.9f, -2}, {2, -0.9f, 2}, {-2, -0.9f, 2}, {0, -0.9f, 0}},
        std::vector<std::uint32_t>{0, 1, 4, 1, 2, 4, 2, 3, 4, 3, 0, 4});
    struct Case {
        float radius;
        std::uint32_t mask;
        std::set<std::string> found;
    };
    const Case cases[] = {
        {0.4f, Layers::kAllLayers, {}},
        {1.f, Layers::kAllLayers, {"Near", "Floor"}},
        {3.f, Layers::kAllLayers, {"Near", "Middle", "Crate", "Floor"}},
        {3.f, Layers::mask({"Enemy"}), {"Near", "Middle"}},
        {5.f, Layers::mask({"Enemy"}), {"Near", "Middle", "Far"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.radius);
        auto found = world().overlapSphere({0, 0, 0}, c.radius, c.mask);
        // The set of names would hide a collider listed twice, so the count is compared as well.
        EXPECT_EQ(found.size(), c.found.size());
        EXPECT_EQ(names(found), c.found);
    }
}

} // namespace
} // namespace strike::test
