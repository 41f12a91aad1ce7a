/*
 * Builds navigation geometry by hand, bakes it into the fixture's mesh and judges the result by
 * the paths the mesh then finds. The geometry collects vertices and indices first. A bad index
 * handed to it only shows when the bake fails and logs it.
 */
#include "NavTestScene.h"

#include <cmath>

namespace strike::test {
namespace {

using NavGeometryBake = NavScene;

TEST_F(NavGeometryBake, TrianglesAddedInBatchesIndexTheirOwnVertices) {
    // Two halves of a floor, each a batch with indices from 0, side by side along x.
    NavGeometry g;
    for (float x0 : {-10.f, 0.f}) {
        const glm::vec3 quad[] = {{x0, 0, -5}, {x0, 0, 5}, {x0 + 10, 0, 5}, {x0 + 10, 0, -5}};
        const int triangles[] = {0, 1, 2, 0, 2, 3};
        // Both passes hand over indices 0 to 3. They must be shifted by the vertices already
        // stored, or the second half would repeat the first and the path to x = 8 could not
        // complete.
        g.addTriangles(quad, triangles);
    }
    ASSERT_EQ(g.triangleCount(), 4u);
    ASSERT_TRUE(mesh->bake(g));
    NavPath path;
    ASSERT_TRUE(mesh->calculatePath({-8, 0, 0}, {8, 0, 0}, kAllAreas, path));
    EXPECT_EQ(path.status, NavPathStatus::Complete);
    EXPECT_NEAR(path.length(), 16.f, 0.01f);

    // An index past its own batch is refused rather than reaching another batch's vertices.
    const glm::vec3 triangle[] = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
    const int outside[] = {0, 1, 5};
    // The two quads took index slots 0 to 11, so the 5 lands in slot 14, where it is stored as -1.
    g.addTriangles(triangle, outside);
    EXPECT_FALSE(mesh->bake(g));
    EXPECT_TRUE(Log::contains("NavMesh::bake: index 14 is -1"));
}

TEST_F(NavGeometryBake, TiltedBoxRampsUpToTheSlopeLimitLeadOntoAPlatform) {
    const float rise = 1.5f, platformEdge = 6.f;
    struct Case {
        float degrees;
        NavPathStatus status;
    } cases[] = {
        {20.f, NavPathStatus::Complete}, {35.f, NavPathStatus::Complete}, {55.f, NavPathStatus::Partial}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degrees);
        NavGeometry g;
        addFloor(g, kFloorHalf);
        g.addBox({8.f, rise / 2.f, 0.f}, {2.f, rise / 2.f, 3.f}); // platform x in [6, 10]
        const float angle = glm::radians(c.degrees), halfLength = rise / std::sin(angle) / 2.f, thick = 0.1f;
        const glm::quat tilt = glm::angleAxis(angle, glm::vec3(0, 0, 1)); // +x end up
        const glm::vec3 topMiddle(platformEdge - halfLength * std::cos(angle), rise / 2.f, 0.f);
        // Sinking the box by its half thickness along its own tilted normal puts its top face
        // through topMiddle. The face then climbs from y = 0 to exactly y = 1.5 at x = 6, flush
        // with the platform; at 20 degrees halfLength is about 2.19.
        g.addBox(topMiddle - tilt * glm::vec3(0, thick, 0), {halfLength, thick, 2.f}, tilt);
        ASSERT_TRUE(mesh->bake(g));
        NavPath path;
        ASSERT_TRUE(mesh->calculatePath({-6, 0, 0}, {8, rise, 0}, kAllAreas, path));
        EXPECT_EQ(path.status, c.status);
    }
}

} // namespace
} // namespace strike::test
