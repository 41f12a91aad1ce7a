#pragma once
// NavMeshBuilder: the Recast side of a bake. Turns level triangles into the data of one Detour
// tile covering the whole level: rasterise, filter, compact heightfield, erode by the agent
// radius, distance field, regions, contours, polygon mesh, detail mesh, tile data. Detour never
// sees Recast types; NavMesh only receives the finished bytes.

#include "platform/nav/NavBuildSettings.h"
#include "platform/nav/NavGeometry.h"

#include <memory>

namespace strike {

// The bytes of one Detour tile, allocated by Detour (dtAlloc); freed with dtFree unless a
// dtNavMesh takes them over (release() them then).
struct NavTileData {
    struct Free {
        void operator()(unsigned char* bytes) const;
    };
    std::unique_ptr<unsigned char, Free> bytes;
    int size = 0;
    int triangles = 0; // input triangles rasterised
    int polygons = 0;  // walkable polygons in the tile
};

class NavMeshBuilder {
public:
    // Largest grid side accepted, in cells: beyond it the bake would take far too much memory,
    // so the level needs a larger cellSize.
    static constexpr int kMaxGridSide = 4096;

    // False, with one log line naming the reason, for input that gives no mesh (no triangles,
    // non-finite vertices, bad indices, no extent, bad settings, nothing walkable).
    static bool build(const NavGeometry& geometry, const NavBuildSettings& settings, NavTileData& out);
};

} // namespace strike
