#pragma once
// NavBuildSettings: how a navigation mesh is baked from level geometry. World units and degrees.
// The agent values shape the mesh (it is eroded by agentRadius, so every point on it is at least
// that far from a wall); the cell sizes trade bake time and memory for detail.

namespace strike {

enum class NavRegionPartition {
    Watershed, // best polygons, slowest; the usual choice for a level baked once at load
    Monotone,  // fastest, long thin polygons
    Layers,    // good for many small overlapping areas
};

// Widest agent the navigation layer takes, in world units: the crowd's neighbour searches grow
// with the radius, and far wider agents make every frame crawl.
inline constexpr float kMaxNavAgentRadius = 5.f;

struct NavBuildSettings {
    float agentRadius = 0.5f;   // [0, kMaxNavAgentRadius] clearance kept from walls and edges
    float agentHeight = 2.0f;   // [> 0] minimum headroom of a walkable floor
    float agentMaxClimb = 0.4f; // [>= 0] highest step an agent walks up
    float agentMaxSlope = 45.f; // [0, 90) steepest walkable slope, degrees
    float cellSize = 0.2f;      // [> 0] voxel size on the ground plane
    float cellHeight = 0.2f;    // [> 0] voxel size along y

    NavRegionPartition partition = NavRegionPartition::Watershed;
    float regionMinSize = 8.f;        // cells; islands with a smaller side (as area: size²) are dropped
    float regionMergeSize = 20.f;     // cells; regions smaller than size² merge into a neighbour
    float edgeMaxLength = 12.f;       // world units; longer outline edges are split (0 = no limit)
    float edgeMaxError = 1.3f;        // cells; how far a simplified outline may stray from the voxels
    int vertsPerPolygon = 6;          // [3, 6]
    float detailSampleDistance = 6.f; // cells; spacing of height samples (below 0.9 cell: none)
    float detailSampleMaxError = 1.f; // cell heights; allowed height error of the detail mesh
};

} // namespace strike
