#pragma once
// NavMesh: the navigation mesh of a scene, a scene service (it dies with the scene). It is baked
// once from the level's static triangles with Recast into a single Detour tile, answers walk
// queries (nearest point, paths, surface moves, walk rays) and owns the crowd that moves every
// NavMeshAgent of the scene in FramePhase::Navigation.
//
// Queries are main-thread only and reuse internal buffers: no heap allocation per query.
// Polygon references in results are valid until the next bake.

#include "platform/core/Service.h"
#include "platform/nav/NavArea.h"
#include "platform/nav/NavBuildSettings.h"
#include "platform/nav/NavCrowd.h"
#include "platform/nav/NavGeometry.h"
#include "platform/nav/NavHit.h"
#include "platform/nav/NavPath.h"
#include "platform/nav/NavTileCache.h"
#include "platform/nav/NavTileSources.h"

#include <cstddef>
#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <optional>
#include <string>

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace strike {

class Scene;

class NavMesh final : public Service {
public:
    // Longest path searched, in polygons; longer paths come back Partial.
    static constexpr int kMaxPathPolygons = 256;
    // Most corners a calculated path holds; a longer one is cut there and marked Partial.
    static constexpr int kMaxPathCorners = 256;

    NavMesh();
    ~NavMesh() override;
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    // The scene's navigation mesh, added (empty) on first use.
    static NavMesh& of(Scene& scene);

    // Replaces the mesh with one baked from `geometry`. Logs one line with the bake time, the
    // triangle and polygon counts and the memory used. Degenerate input (no triangles, NaNs,
    // no area, bad settings) leaves an empty mesh, logs why and returns false. Agents already
    // in the scene join the new mesh where they stood and keep their destinations.
    bool bake(const NavGeometry& geometry, const NavBuildSettings& settings = {});
    // The same, through `cache`: the tile stored in `slot` when it was baked from the same geometry
    // and settings, else a fresh bake, stored there for the next load. A stored tile that cannot be
    // used is named in one log line with the reason, and baked afresh.
    bool bake(const NavGeometry& geometry, const NavBuildSettings& settings, const NavTileCache& cache,
              const std::string& slot);
    // The same, looking first among the shipped tiles, then among the kept ones (where a fresh bake
    // is stored). A shipped tile baked from other geometry is passed over quietly (changed content);
    // a damaged one is named in one log line.
    bool bake(const NavGeometry& geometry, const NavBuildSettings& settings, const NavTileSources& sources);
    // Back to an empty mesh; agents leave the crowd.
    void clear();
    bool empty() const { return query_ == nullptr; }

    const NavBuildSettings& settings() const { return settings_; }
    int polygonCount() const { return polygons_; }
    std::size_t memoryBytes() const { return memoryBytes_; }

    // The point on the mesh nearest to `point` (3D distance) among polygons matching
    // `areaMask`, if one lies within `maxDistance`.
    std::optional<NavHit> samplePosition(const glm::vec3& point, float maxDistance,
                                         std::uint32_t areaMask = kAllAreas) const;

    // Straight path corners from `from` to `to`, both snapped to the mesh (within about the
    // agent's radius and height). Fills `out` (reusing its buffer) and returns true for a
    // Complete or Partial path; false, with out.status Invalid and no corners, otherwise.
    bool calculatePath(const glm::vec3& from, const glm::vec3& to, std::uint32_t areaMask,
                       NavPath& out) const;

    // Where a walker starting at `from` ends up moving toward `to` while staying on the mesh:
    // it slides along walls and stops at edges; the height follows the floor. `from` may be
    // slightly off the mesh (it is snapped first); far from the mesh, `from` comes back.
    glm::vec3 moveAlongSurface(const glm::vec3& from, const glm::vec3& to,
                               std::uint32_t areaMask = kAllAreas) const;

    // Walks a straight line over the mesh surface from `from` toward `to`. Returns where it is
    // blocked (an edge or wall; with the edge normal), or nothing when `to` is reached. A start
    // off the mesh is blocked at once.
    std::optional<NavHit> raycast(const glm::vec3& from, const glm::vec3& to,
                                  std::uint32_t areaMask = kAllAreas) const;

    // The crowd moving this scene's agents.
    NavCrowd& crowd() { return crowd_; }
    const NavCrowd& crowd() const { return crowd_; }

    // Raw Detour objects (null when empty), for the crowd and for benchmarks against bare Detour.
    dtNavMesh* detourMesh() const { return mesh_; }
    dtNavMeshQuery* detourQuery() const { return query_; }
    // The filter for an area mask. Reused: valid until the next call.
    const dtQueryFilter& filterFor(std::uint32_t areaMask) const;
    // Nearest polygon to `point` within the mesh's snap box (Detour's nearest rule); 0 if none.
    std::uint32_t snap(const glm::vec3& point, std::uint32_t areaMask, glm::vec3& snapped) const;

    void onPhase(FramePhase phase, Engine& engine) override;

private:
    struct Scratch;
    void release();
    void begin(const NavBuildSettings& settings);
    // Hands the tile to Detour and sets up the query; false (mesh released) when Detour refuses it.
    bool adopt(NavTileData& tile);
    // Logs the one line of a bake or load; `from` names the file a loaded tile came from.
    void finish(const NavTileData& tile, const char* how, double ms, const std::string& from = {});
    // The tile of `slot` in `cache`, made the mesh when found and accepted by Detour (logged as `what`).
    NavTileCache::Found loadTile(const NavTileCache& cache, const std::string& slot, std::uint64_t key,
                                 const NavBuildSettings& settings, const char* what, std::string& why);

    NavBuildSettings settings_;
    glm::vec3 snapExtents_{1.f, 2.f, 1.f};
    dtNavMesh* mesh_ = nullptr;
    dtNavMeshQuery* query_ = nullptr;
    int polygons_ = 0;
    std::size_t memoryBytes_ = 0;
    std::unique_ptr<Scratch> scratch_;
    NavCrowd crowd_;
};

} // namespace strike
