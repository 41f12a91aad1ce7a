/*
 * Bakes small levels and puts each kind of query to the mesh directly, with no agents involved:
 * paths, nearest point, sliding along the surface and straight rays. Most tests are tables of
 * cases run against one bake. The walkable area ends an agent radius inside the floor's edge and
 * outside the pillar's faces, and the expected positions use those limits, not the geometry's own.
 * Failed bakes are checked too, as they must leave an empty mesh whose queries still answer.
 */
#include "NavTestScene.h"

#include "platform/nav/NavMeshBuilder.h"

#include <cmath>
#include <limits>
#include <vector>

namespace strike::test {
namespace {

using NavMeshBake = NavScene;
using NavMeshQueries = NavScene;

// Whether the segment a-b passes through the open square |x|, |z| < half (ground plane).
bool segmentCrossesSquare(const glm::vec3& a, const glm::vec3& b, float half) {
    // The segment is tested at 201 evenly spaced points; for one of 12 units they lie 0.06 apart.
    // The comparisons are strict, so running along the square's border does not count as crossing.
    for (int i = 0; i <= 200; ++i) {
        const glm::vec3 p = a + (b - a) * (static_cast<float>(i) / 200.f);
        if (std::fabs(p.x) < half && std::fabs(p.z) < half) return true;
    }
    return false;
}

TEST_F(NavMeshBake, LogsOneLineWithTimeCountsAndMemory) {
    ASSERT_TRUE(bakeFloorWithPillar());
    EXPECT_FALSE(mesh->empty());
    EXPECT_GT(mesh->polygonCount(), 0);
    EXPECT_GT(mesh->memoryBytes(), 0u);
    EXPECT_EQ(Log::count("NavMesh::bake: baked in "), 1u);
    // Only the triangle count is fixed, as it comes from the input. Polygons and bytes are read
    // back from the mesh, so the test does not depend on how the baker divides the floor.
    EXPECT_TRUE(Log::contains(" ms: 24 triangles, " + std::to_string(mesh->polygonCount()) + " polygons, " +
                              std::to_string(mesh->memoryBytes()) + " bytes"));
}

TEST_F(NavMeshQueries, PathGoesAroundPillar) {
    ASSERT_TRUE(bakeFloorWithPillar());
    const glm::vec3 from(-6.f, 0.f, 0.f), to(6.f, 0.f, 0.f);
    NavPath path;
    ASSERT_TRUE(mesh->calculatePath(from, to, kAllAreas, path));
    EXPECT_EQ(path.status, NavPathStatus::Complete);
    // Start and end make two corners, so a path that bends around the pillar has at least three.
    ASSERT_GE(path.corners.size(), 3u);
    EXPECT_NEAR(glm::distance(path.corners.front(), from), 0.f, 0.01f);
    EXPECT_NEAR(glm::distance(path.corners.back(), to), 0.f, 0.01f);
    for (std::size_t i = 1; i < path.corners.size(); ++i)
        EXPECT_FALSE(segmentCrossesSquare(path.corners[i - 1], path.corners[i], kPillarHalf))
            << "segment " << i;
    // The detour keeps the agent radius (0.5) from the pillar, so it is clearly longer.
    EXPECT_GT(path.length(), glm::distance(from, to) + 0.2f);

    // The buffer is reused: a second query into the same path gives the same corners.
    const std::vector<glm::vec3> first = path.corners;
    ASSERT_TRUE(mesh->calculatePath(from, to, kAllAreas, path));
    EXPECT_EQ(path.corners, first);
}

TEST_F(NavMeshQueries, PathStatusTellsCompletePartialAndInvalid) {
    NavGeometry g = floorWithPillar();
    addFloor(g, 2.f, 30.f, 0.f); // an island nobody can walk to
    ASSERT_TRUE(mesh->bake(g));
    struct Case {
        const char* name;
        glm::vec3 from, to;
        std::uint32_t mask;
        NavPathStatus status;
    } cases[] = {
        {"across the floor", {-6, 0, -6}, {6, 0, 6}, kAllAreas, NavPathStatus::Complete},
        {"walkable bit only", {-6, 0, -6}, {6, 0, 6}, kWalkableAreaMask, NavPathStatus::Complete},
        {"to the island", {-6, 0, 0}, {30, 0, 0}, kAllAreas, NavPathStatus::Partial},
        {"from off the mesh", {60, 0, 60}, {6, 0, 6}, kAllAreas, NavPathStatus::Invalid},
        {"to off the mesh", {-6, 0, 0}, {0, 0, 60}, kAllAreas, NavPathStatus::Invalid},
        {"mask without the walkable bit", {-6, 0, -6}, {6, 0, 6}, 0x2u, NavPathStatus::Invalid},
        {"mask 0", {-6, 0, -6}, {6, 0, 6}, 0u, NavPathStatus::Invalid},
    };
    // One path serves all the cases on purpose: the invalid ones follow cases that filled it, so
    // they also show that old corners are cleared.
    NavPath path;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const bool found = mesh->calculatePath(c.from, c.to, c.mask, path);
        EXPECT_EQ(path.status, c.status);
        // A partial path counts as found. Callers that need to reach the goal itself must look at
        // the status, not just the return value.
        EXPECT_EQ(found, c.status != NavPathStatus::Invalid);
        EXPECT_EQ(path.corners.empty(), c.status == NavPathStatus::Invalid);
    }
    // The partial path ends on the main floor's edge, as close to the island as it gets.
    ASSERT_TRUE(mesh->calculatePath({-6, 0, 0}, {30, 0, 0}, kAllAreas, path));
    EXPECT_NEAR(path.corners.back().x, kFloorEdge, kEdgeTolerance);
}

TEST_F(NavMeshQueries, SamplePositionFindsNearestPointWithinMaxDistanceAndMask) {
    ASSERT_TRUE(bakeFloorWithPillar());
    struct Case {
        const char* name;
        glm::vec3 point;
        float maxDistance;
        std::uint32_t mask;
        bool found;
        glm::vec3 expected;
    } cases[] = {
        {"above the floor, in reach", {3, 1.5f, 4}, 2.f, kAllAreas, true, {3, 0, 4}},
        {"above the floor, out of reach", {3, 1.5f, 4}, 1.4f, kAllAreas, false, {}},
        {"on the floor, small reach", {3, 0, 4}, 0.01f, kAllAreas, true, {3, 0, 4}},
        {"walkable mask", {3, 0.5f, 4}, 1.f, kWalkableAreaMask, true, {3, 0, 4}},
        {"mask 0", {3, 0.5f, 4}, 1.f, 0u, false, {}},
        {"mask without the walkable bit", {3, 0.5f, 4}, 1.f, 0x6u, false, {}},
        {"beside the floor, in reach", {12, 0, 2}, 3.f, kAllAreas, true, {kFloorEdge, 0, 2}},
        {"beside the floor, out of reach", {12, 0, 2}, 2.f, kAllAreas, false, {}},
        {"inside the pillar", {0, 0, 0.3f}, 3.f, kAllAreas, true, {0, 0, kPillarFace}},
        {"not a number", {NAN, 0, 0}, 3.f, kAllAreas, false, {}},
        {"negative reach", {3, 0, 4}, -1.f, kAllAreas, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<NavHit> hit = mesh->samplePosition(c.point, c.maxDistance, c.mask);
        // The reach is a straight distance in three dimensions. A point 1.5 above the floor is
        // found with a reach of 2 but not 1.4, and from x = 12 the walkable edge near 9.5 is 2.5
        // away, inside 3 but outside 2.
        ASSERT_EQ(hit.has_value(), c.found);
        if (!hit) continue;
        EXPECT_NEAR(hit->position.x, c.expected.x, kEdgeTolerance);
        EXPECT_NEAR(hit->position.y, c.expected.y, 0.01f);
        EXPECT_NEAR(hit->position.z, c.expected.z, kEdgeTolerance);
        // The distance runs from the point asked about to the point found, height included, so it
        // can be held against maxDistance directly.
        EXPECT_NEAR(hit->distance, glm::distance(c.point, hit->position), 1e-4f);
        EXPECT_LE(hit->distance, c.maxDistance);
        // Polygon 0 stands for none, so a real hit must carry another value.
        EXPECT_NE(hit->polygon, 0u);
    }
}

TEST_F(NavMeshQueries, MoveAlongSurfaceStopsAtFloorEdgeAndWall) {
    ASSERT_TRUE(bakeFloorWithPillar());
    const float edge = kFloorEdge, face = kPillarFace;
    struct Case {
        const char* name;
        glm::vec3 from, to, expected;
    } cases[] = {
        {"open floor", {-5, 0, -5}, {-3, 0, -4}, {-3, 0, -4}},
        {"past the floor edge", {5, 0, 5}, {15, 0, 5}, {edge, 0, 5}},
        {"into the pillar", {-5, 0, 0}, {0, 0, 0}, {-face, 0, 0}},
        {"slides along the pillar", {-4, 0, -0.5f}, {0, 0, -1.f}, {0, 0, -face}},
        {"start a little above the floor", {4, 0.3f, 4}, {5, 0.3f, 4}, {5, 0, 4}},
        {"start a little past the edge", {edge + 0.3f, 0, 1}, {6, 0, 1}, {6, 0, 1}},
        {"start far off the mesh", {40, 0, 40}, {41, 0, 40}, {40, 0, 40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A move that meets a border keeps the part that runs along it: the sliding case stops at
        // the pillar's face in z yet still gets to x = 0. Starts slightly off the mesh are snapped
        // onto it first, while one far away is returned unmoved.
        const glm::vec3 end = mesh->moveAlongSurface(c.from, c.to);
        EXPECT_NEAR(end.x, c.expected.x, kEdgeTolerance);
        EXPECT_NEAR(end.y, c.expected.y, 0.01f);
        EXPECT_NEAR(end.z, c.expected.z, kEdgeTolerance);
    }
}

TEST_F(NavMeshQueries, RaycastIsBlockedByPillarAndEdgeButNotInTheOpen) {
    ASSERT_TRUE(bakeFloorWithPillar());
    struct Case {
        const char* name;
        glm::vec3 from, to;
        bool blocked;
        float hitX;
    } cases[] = {
        {"open floor", {-5, 0, -5}, {5, 0, -5}, false, 0},
        {"through the pillar", {-5, 0, 0}, {5, 0, 0}, true, -kPillarFace},
        {"over the edge", {5, 0, 3}, {15, 0, 3}, true, kFloorEdge},
        {"from off the mesh", {40, 0, 40}, {5, 0, 3}, true, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<NavHit> hit = mesh->raycast(c.from, c.to);
        // A value means the line is blocked and an empty result means it is clear. A ray starting
        // off the mesh counts as blocked at its own start, hence the expected x of 40.
        ASSERT_EQ(hit.has_value(), c.blocked);
        if (hit) {
            EXPECT_NEAR(hit->position.x, c.hitX, kEdgeTolerance);
        }
    }
}

TEST_F(NavMeshBake, DegenerateInputBakesAnEmptyMeshWithALogLine) {
    NavBuildSettings noCells;
    noCells.cellSize = 0.f;
    NavBuildSettings steep;
    steep.agentMaxSlope = 90.f;
    NavGeometry nan = floorWithPillar();
    nan.vertices[5].y = std::numeric_limits<float>::quiet_NaN();
    NavGeometry badIndex = floorWithPillar();
    badIndex.indices[7] = 999;
    NavGeometry wall; // vertical, no area on the ground plane
    // Two pairs of equal corners leave a line straight up, so its extent on the ground is zero.
    wall.addQuad({0, 0, 0}, {0, 2, 0}, {0, 2, 0}, {0, 0, 0});
    NavGeometry needles; // spread out, but every triangle has zero area
    // Each triangle's points lie on one diagonal. Together they span 10 x 10 on the ground, so
    // they pass the check for ground area and fail only when nothing walkable is found.
    needles.addTriangle({-5, 0, -5}, {0, 0, 0}, {5, 0, 5});
    needles.addTriangle({-5, 0, 5}, {0, 0, 0}, {5, 0, -5});
    NavGeometry ceiling; // a floor wound upside down is not walkable
    ceiling.addQuad({-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5});
    NavGeometry continent; // a floor a billion units across: its cell count overflows an int
    // Two billion units at a cell size of 0.2 make 1e10 cells a side. The size has to be checked
    // before it is turned into an int.
    addFloor(continent, 1e9f);
    NavGeometry wide; // just too many cells for the grid
    // Half the width goes in, so the floor is 4106 x 0.2 = 821.2 units across, ten cells over the
    // limit of 4096.
    addFloor(wide, 0.5f * (NavMeshBuilder::kMaxGridSide + 10) * 0.2f);
    NavGeometry tower; // a floor and a point ten million units up
    addFloor(tower, 5.f);
    // The tiny triangle hardly widens the level, so it is the height alone, 1e7 units or 5e7
    // cells, that gets this one refused.
    tower.addTriangle({0, 1e7f, 0}, {0.1f, 1e7f, 0}, {0, 1e7f, 0.1f});
    NavBuildSettings wideAgent;
    wideAgent.agentRadius = 100.f;
    wideAgent.cellSize = 1.f;
    struct Case {
        const char* name;
        NavGeometry geometry;
        NavBuildSettings settings;
        const char* log;
    } cases[] = {
        {"no triangles", NavGeometry{}, {}, "the geometry has no triangles"},
        {"a NaN vertex", nan, {}, "vertex 5 is not finite"},
        {"an index out of range", badIndex, {}, "index 7 is 999"},
        {"no ground area", wall, {}, "the geometry has no area on the ground plane"},
        {"zero-area triangles", needles, {}, "nothing in the geometry is walkable"},
        {"only ceilings", ceiling, {}, "nothing in the geometry is walkable"},
        {"zero cell size", floorWithPillar(), noCells, "bad settings: cellSize must be > 0"},
        {"slope of 90", floorWithPillar(), steep, "bad settings: agentMaxSlope must be in [0, 90)"},
        {"a billion units across",
         continent,
         {},
         "the level is 1e+10 x 1e+10 cells, more than 4096 per side"},
        {"a few cells too wide", wide, {}, "the level is 4106 x 4106 cells, more than 4096 per side"},
        {"ten million units high", tower, {}, "the level is 5e+07 cells high"},
        {"an agent 100 units wide", floorWithPillar(), wideAgent,
         "bad settings: agentRadius must be in [0, 5]"},
    };
    NavPath path;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(bakeFloorWithPillar()); // a good mesh first: a failed bake must not keep it
        Log::clear();
        EXPECT_FALSE(mesh->bake(c.geometry, c.settings));
        EXPECT_TRUE(mesh->empty());
        EXPECT_TRUE(Log::contains(std::string("NavMesh::bake: ") + c.log)) << Log::lines().back().text;
        // A reach of 100 from the centre would certainly find the floor baked just before, so an
        // empty answer shows that the old mesh is gone.
        EXPECT_FALSE(mesh->samplePosition({0, 0, 0}, 100.f));
        EXPECT_FALSE(mesh->calculatePath({-5, 0, -5}, {5, 0, 5}, kAllAreas, path));
        // With no mesh to move on, the start comes back as it was, so a caller stays put instead
        // of jumping to the target.
        EXPECT_EQ(mesh->moveAlongSurface({1, 2, 3}, {4, 5, 6}), glm::vec3(1, 2, 3));
    }
}

} // namespace
} // namespace strike::test
