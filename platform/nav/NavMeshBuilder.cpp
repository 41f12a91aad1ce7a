/*
 * Bakes level triangles into a Detour tile in stages that each take the result of the one before.
 * Settings, triangles and grid extent are checked first, since the Recast steps turn them into
 * array indices, divisors and integer cell counts. Then the triangles become a heightfield, the
 * heightfield regions, the regions polygons with a detail mesh, and those the tile bytes. Recast
 * objects live in owning handles, so an early return at any stage frees what was built. A failed
 * stage logs its reason and ends the bake with an empty result.
 */
#include "platform/nav/NavMeshBuilder.h"

#include "platform/core/Log.h"
#include "platform/nav/NavArea.h"
#include "platform/nav/NavRecastConfig.h"

#include <DetourAlloc.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <cmath>
#include <vector>

namespace strike {

// Defined here so that the header needs no Detour include. The bytes come from Detour's allocator,
// so they must go back through dtFree and not delete[].
void NavTileData::Free::operator()(unsigned char* bytes) const { dtFree(bytes); }

namespace {

// Recast steps through the vertices as consecutive float triples starting at the first x. Padding
// inside vec3 would shift every vertex after the first.
static_assert(sizeof(glm::vec3) == 3 * sizeof(float), "NavGeometry vertices are handed to Recast as floats");

constexpr const char* kWhere = "NavMesh::bake: ";

// Routes Recast's own warnings and errors into our log; progress chatter is dropped.
class RecastLog final : public rcContext {
public:
    // The base constructor switches on both logging and timers; only the logging is wanted here.
    RecastLog() : rcContext(true) { enableTimer(false); }

protected:
    void doLog(const rcLogCategory category, const char* msg, const int) override {
        if (category == RC_LOG_ERROR)
            Log::error(kWhere, "Recast: ", msg);
        else if (category == RC_LOG_WARNING)
            Log::warning(kWhere, "Recast: ", msg);
    }
};

// The free function is a template argument, so the deleter holds no state and an empty handle can
// be returned as {}.
template <class T, void (*FreeFn)(T*)> struct RecastFree {
    void operator()(T* p) const { FreeFn(p); }
};
using Heightfield = std::unique_ptr<rcHeightfield, RecastFree<rcHeightfield, rcFreeHeightField>>;
using CompactHeightfield =
    std::unique_ptr<rcCompactHeightfield, RecastFree<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using ContourSet = std::unique_ptr<rcContourSet, RecastFree<rcContourSet, rcFreeContourSet>>;
using PolyMesh = std::unique_ptr<rcPolyMesh, RecastFree<rcPolyMesh, rcFreePolyMesh>>;
using PolyMeshDetail = std::unique_ptr<rcPolyMeshDetail, RecastFree<rcPolyMeshDetail, rcFreePolyMeshDetail>>;

// Passing also proves that there is at least one vertex, because no index can be in range of an
// empty vertex array. navRecastConfig and the rasteriser rely on that when they take the address
// of vertex 0.
bool validGeometry(const NavGeometry& g) {
    if (g.indices.empty()) {
        Log::warning(kWhere, "the geometry has no triangles; the navigation mesh is empty");
        return false;
    }
    if (g.indices.size() % 3 != 0) {
        Log::error(kWhere, "the geometry has ", g.indices.size(), " indices, expected a multiple of 3");
        return false;
    }
    // Vertices that no triangle uses are checked too, because the bounds are computed over all of
    // them.
    for (std::size_t i = 0; i < g.vertices.size(); ++i) {
        const glm::vec3& v = g.vertices[i];
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) {
            Log::error(kWhere, "vertex ", i, " is not finite (", v.x, ", ", v.y, ", ", v.z,
                       "); the navigation mesh is empty");
            return false;
        }
    }
    const int count = static_cast<int>(g.vertices.size());
    for (std::size_t i = 0; i < g.indices.size(); ++i) {
        if (g.indices[i] < 0 || g.indices[i] >= count) {
            Log::error(kWhere, "index ", i, " is ", g.indices[i], ", expected 0..", count - 1,
                       "; the navigation mesh is empty");
            return false;
        }
    }
    return true;
}

// False for NaN and infinity as well as for zero and negative values.
bool positive(float v) { return std::isfinite(v) && v > 0.f; }

// The first failing check names the problem. Range tests are negated, as in !(x >= 0), so that NaN
// fails them. The cell sizes are tested before the ratios that divide by them. Agent height is
// rounded up to cells as in navRecastConfig: 0.5 with a cellHeight of 0.25 gives 2 cells and is
// refused.
bool validSettings(const NavBuildSettings& s) {
    const char* bad = nullptr;
    if (!positive(s.cellSize))
        bad = "cellSize must be > 0";
    else if (!positive(s.cellHeight))
        bad = "cellHeight must be > 0";
    else if (!positive(s.agentHeight))
        bad = "agentHeight must be > 0";
    else if (!(s.agentRadius >= 0.f && s.agentRadius <= kMaxNavAgentRadius))
        bad = "agentRadius must be in [0, 5]";
    else if (!(s.agentMaxClimb >= 0.f) || !std::isfinite(s.agentMaxClimb))
        bad = "agentMaxClimb must be >= 0";
    else if (!(s.agentMaxSlope >= 0.f && s.agentMaxSlope < 90.f))
        bad = "agentMaxSlope must be in [0, 90)";
    else if (s.vertsPerPolygon < 3 || s.vertsPerPolygon > 6)
        bad = "vertsPerPolygon must be 3..6";
    else if (std::ceil(s.agentHeight / s.cellHeight) < 3.f)
        bad = "agentHeight must be at least 3 cellHeights";
    else if (std::ceil(s.agentRadius / s.cellSize) >= 255.f)
        bad = "agentRadius must be below 255 cellSizes";
    if (bad) Log::error(kWhere, "bad settings: ", bad, "; the navigation mesh is empty");
    return bad == nullptr;
}

// Largest vertical extent accepted, in cells: Recast converts heights to whole cells in int, and
// clamps spans far below this anyway.
constexpr double kMaxGridHeight = 1e6;

// Checks the extent in floating point before Recast turns it into int cell counts (a level
// thousands of kilometres wide would overflow them), then sets the grid size.
bool setGrid(rcConfig& c) {
    const double across = (static_cast<double>(c.bmax[0]) - c.bmin[0]) / c.cs;
    const double deep = (static_cast<double>(c.bmax[2]) - c.bmin[2]) / c.cs;
    const double high = (static_cast<double>(c.bmax[1]) - c.bmin[1]) / c.ch;
    // A lone vertical wall has no width along one ground axis and ends here. Height has no such
    // minimum, so a perfectly flat floor passes.
    if (across < 1.0 || deep < 1.0) {
        Log::warning(kWhere, "the geometry has no area on the ground plane; the navigation mesh is empty");
        return false;
    }
    // Written as "not within the limit" so that NaN is refused too. With a cellSize of 0.25 the
    // limit allows 1024 world units per side.
    if (!(across <= NavMeshBuilder::kMaxGridSide) || !(deep <= NavMeshBuilder::kMaxGridSide)) {
        Log::error(kWhere, "the level is ", across, " x ", deep, " cells, more than ",
                   NavMeshBuilder::kMaxGridSide, " per side; raise cellSize");
        return false;
    }
    if (!(high <= kMaxGridHeight)) {
        Log::error(kWhere, "the level is ", high, " cells high, more than ", kMaxGridHeight,
                   "; raise cellHeight");
        return false;
    }
    // Rounds to whole cells in int, which is only sound once the limits above have passed.
    rcCalcGridSize(c.bmin, c.bmax, c.cs, &c.width, &c.height);
    return true;
}

// Rasterises the triangles and keeps the open space above walkable surfaces.
CompactHeightfield buildCompactHeightfield(rcContext& ctx, const NavGeometry& g, const rcConfig& c) {
    Heightfield solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, c.width, c.height, c.bmin, c.bmax, c.cs, c.ch))
        return {};
    const float* verts = &g.vertices[0].x;
    const int nverts = static_cast<int>(g.vertices.size());
    const int ntris = static_cast<int>(g.triangleCount());
    // Triangles start as unwalkable and the marking step changes only those within the slope
    // limit. Steep ones are still rasterised, so they go on blocking space as walls do.
    std::vector<unsigned char> areas(static_cast<std::size_t>(ntris), RC_NULL_AREA);
    rcMarkWalkableTriangles(&ctx, c.walkableSlopeAngle, verts, nverts, g.indices.data(), ntris, areas.data());
    if (!rcRasterizeTriangles(&ctx, verts, nverts, g.indices.data(), areas.data(), ntris, *solid,
                              c.walkableClimb))
        return {};
    // The order matters. The first filter makes low obstacles such as kerbs walkable again, and
    // could undo the ledge filter if it ran after it. The other two then remove spans beside drops
    // and spans without headroom for the agent.
    rcFilterLowHangingWalkableObstacles(&ctx, c.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, c.walkableHeight, c.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, c.walkableHeight, *solid);

    CompactHeightfield chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, c.walkableHeight, c.walkableClimb, *solid, *chf)) return {};
    // Pulls the walkable area back from walls and edges so that the agent's centre can follow the
    // mesh border. A radius of 0.5 with a cellSize of 0.2 erodes 3 cells; a radius of 0 skips the
    // step.
    if (c.walkableRadius > 0 && !rcErodeWalkableArea(&ctx, c.walkableRadius, *chf)) return {};
    return chf;
}

// The 0 passed to each builder is the border size: a single tile has no neighbours to overlap.
// Layers takes no merge size, so mergeRegionArea has no effect there.
bool buildRegions(rcContext& ctx, rcCompactHeightfield& chf, const rcConfig& c,
                  NavRegionPartition partition) {
    switch (partition) {
    case NavRegionPartition::Monotone:
        return rcBuildRegionsMonotone(&ctx, chf, 0, c.minRegionArea, c.mergeRegionArea);
    case NavRegionPartition::Layers:
        return rcBuildLayerRegions(&ctx, chf, 0, c.minRegionArea);
    case NavRegionPartition::Watershed:
        break;
    }
    // Only watershed needs the distance field, and it must exist before the regions are grown from
    // it.
    return rcBuildDistanceField(&ctx, chf) &&
           rcBuildRegions(&ctx, chf, 0, c.minRegionArea, c.mergeRegionArea);
}

bool createTile(const rcPolyMesh& pm, const rcPolyMeshDetail& dm, const rcConfig& c,
                const NavBuildSettings& s, NavTileData& out) {
    // Zeroed so that the fields not set below, such as the off-mesh connections and the tile's
    // grid position, stay 0.
    dtNavMeshCreateParams p{};
    p.verts = pm.verts;
    p.vertCount = pm.nverts;
    p.polys = pm.polys;
    p.polyAreas = pm.areas;
    p.polyFlags = pm.flags;
    p.polyCount = pm.npolys;
    p.nvp = pm.nvp;
    p.detailMeshes = dm.meshes;
    p.detailVerts = dm.verts;
    p.detailVertsCount = dm.nverts;
    p.detailTris = dm.tris;
    p.detailTriCount = dm.ntris;
    // Detour wants the agent's sizes in world units, so they come from the settings; the fields of
    // the same names in the Recast config are counted in cells.
    p.walkableHeight = s.agentHeight;
    p.walkableRadius = s.agentRadius;
    p.walkableClimb = s.agentMaxClimb;
    rcVcopy(p.bmin, pm.bmin);
    rcVcopy(p.bmax, pm.bmax);
    p.cs = c.cs;
    p.ch = c.ch;
    p.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&p, &data, &size)) {
        Log::error(kWhere, "Detour could not create the tile data (", pm.npolys, " polygons)");
        return false;
    }
    // Detour has copied the meshes into its own buffer, which `out` owns from here on, so the
    // caller may free both meshes.
    out.bytes.reset(data);
    out.size = size;
    out.polygons = pm.npolys;
    return true;
}

// Contours, polygons and the detail mesh, then the Detour tile.
bool buildTile(rcContext& ctx, rcCompactHeightfield& chf, const rcConfig& c, const NavBuildSettings& s,
               NavTileData& out) {
    ContourSet cset(rcAllocContourSet());
    if (!cset || !rcBuildContours(&ctx, chf, c.maxSimplificationError, c.maxEdgeLen, *cset)) {
        Log::error(kWhere, "Recast could not trace the region outlines");
        return false;
    }
    PolyMesh pmesh(rcAllocPolyMesh());
    if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, c.maxVertsPerPoly, *pmesh)) {
        Log::error(kWhere, "Recast could not build the polygons (", cset->nconts, " outlines)");
        return false;
    }
    // Recast counts a mesh without polygons as a success, so it has to be caught here, before
    // Detour refuses it with a less helpful error.
    if (pmesh->npolys == 0) {
        Log::warning(kWhere,
                     "nothing in the geometry is walkable for these settings; the navigation mesh is empty");
        return false;
    }
    // Detour indexes tile vertices with 16 bits and would refuse this count as well; testing here
    // lets the message name a remedy.
    if (pmesh->nverts >= 0xffff) {
        Log::error(kWhere, "the mesh has ", pmesh->nverts,
                   " vertices, more than a tile holds; raise cellSize");
        return false;
    }
    // Swaps Recast's area ids for this project's own. The old id is read before it is overwritten,
    // and a polygon that was not walkable gets flags 0, which Detour's standard query filter does
    // not let through.
    for (int i = 0; i < pmesh->npolys; ++i) {
        const bool walkable = pmesh->areas[i] == RC_WALKABLE_AREA;
        pmesh->areas[i] = static_cast<unsigned char>(kWalkableArea);
        pmesh->flags[i] = walkable ? static_cast<unsigned short>(kWalkableAreaMask) : 0;
    }
    // Samples surface heights from the compact heightfield, which therefore has to outlive the
    // polygon step.
    PolyMeshDetail dmesh(rcAllocPolyMeshDetail());
    if (!dmesh ||
        !rcBuildPolyMeshDetail(&ctx, *pmesh, chf, c.detailSampleDist, c.detailSampleMaxError, *dmesh)) {
        Log::error(kWhere, "Recast could not build the detail mesh (", pmesh->npolys, " polygons)");
        return false;
    }
    return createTile(*pmesh, *dmesh, c, s, out);
}

} // namespace

bool NavMeshBuilder::build(const NavGeometry& geometry, const NavBuildSettings& settings, NavTileData& out) {
    // Cleared before the checks, so a tile left from an earlier bake does not survive a refused
    // one.
    out = NavTileData{};
    if (!validSettings(settings) || !validGeometry(geometry)) return false;
    rcConfig config = navRecastConfig(geometry, settings);
    if (!setGrid(config)) return false;

    RecastLog ctx;
    CompactHeightfield chf = buildCompactHeightfield(ctx, geometry, config);
    if (!chf) {
        Log::error(kWhere, "Recast could not build the heightfield (", config.width, " x ", config.height,
                   " cells)");
        return false;
    }
    if (!buildRegions(ctx, *chf, config, settings.partition)) {
        Log::error(kWhere, "Recast could not build the regions");
        return false;
    }
    if (!buildTile(ctx, *chf, config, settings, out)) {
        out = NavTileData{};
        return false;
    }
    // Counts the whole input, including triangles too steep to walk on.
    out.triangles = static_cast<int>(geometry.triangleCount());
    return true;
}

} // namespace strike
