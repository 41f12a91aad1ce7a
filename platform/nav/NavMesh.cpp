/*
 * Holds one Detour tile with its query object and answers point, path, surface and ray questions
 * against it. NavMeshBuilder turns geometry into a tile, or a stored tile is found by key; adopt()
 * then hands the bytes to Detour and finish() records the counts. Replacing the mesh follows a
 * fixed order: suspend the crowd, free the old mesh, set up the new one, resume the crowd. Paths,
 * surface moves and rays start with snap(), which turns a world point into a polygon and a point
 * on it, while samplePosition() searches within its caller's distance. Queries share one filter
 * and one set of buffers, so a call overwrites what the previous one left there.
 */
#include "platform/nav/NavMesh.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/nav/NavMeshBuilder.h"
#include "platform/nav/NavTileCache.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <glm/geometric.hpp>

#include <algorithm>
#include <cfloat>
#include <chrono>
#include <cmath>

namespace strike {

namespace {

// A* node budget of the query (Detour's limit is 65535); ample for a one-tile level.
constexpr int kQueryNodes = 2048;
// Polygons a single surface move may cross; a frame's step crosses a handful.
constexpr int kMaxVisited = 64;
// Sample distances are clamped here so the search box stays finite.
constexpr float kMaxSampleDistance = 1e5f;

bool finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Keeps the polygon whose closest point is nearest to the centre in true 3D distance.
class NearestPointQuery final : public dtPolyQuery {
public:
    // Keeps only the pointer to the centre, which must outlive the query. The squared limit
    // doubles as the first best distance, so polygons farther away never become a candidate.
    NearestPointQuery(const dtNavMeshQuery& query, const float* center, float maxDistance)
        : query_(query), center_(center), bestDistanceSqr_(maxDistance * maxDistance) {}

    // Detour may deliver the polygons in several batches, so the best one is carried over in the
    // members from call to call.
    void process(const dtMeshTile*, dtPoly**, dtPolyRef* refs, int count) override {
        for (int i = 0; i < count; ++i) {
            float closest[3];
            if (dtStatusFailed(query_.closestPointOnPoly(refs[i], center_, closest, nullptr))) continue;
            const float d = dtVdistSqr(center_, closest);
            // The limit itself counts as a hit: with maxDistance 2 the first polygon at squared
            // distance 4 is taken, because best_ is still 0. Later ties are skipped, so the first
            // polygon found wins.
            if (d > bestDistanceSqr_ || (best_ && d == bestDistanceSqr_)) continue;
            bestDistanceSqr_ = d;
            best_ = refs[i];
            dtVcopy(bestPoint_, closest);
        }
    }
    dtPolyRef best() const { return best_; }
    const float* bestPoint() const { return bestPoint_; }
    float bestDistance() const { return std::sqrt(bestDistanceSqr_); }

private:
    const dtNavMeshQuery& query_;
    const float* center_;
    float bestDistanceSqr_;
    dtPolyRef best_ = 0;
    float bestPoint_[3] = {0.f, 0.f, 0.f};
};

glm::vec3 toVec(const float* v) { return {v[0], v[1], v[2]}; }

} // namespace

// Buffers reused by every query.
struct NavMesh::Scratch {
    dtQueryFilter filter;
    dtPolyRef polys[kMaxPathPolygons];
    float straight[kMaxPathCorners * 3];
    unsigned char straightFlags[kMaxPathCorners];
    dtPolyRef straightRefs[kMaxPathCorners];
    dtPolyRef visited[kMaxVisited];
};

NavMesh::NavMesh() : scratch_(std::make_unique<Scratch>()), crowd_(*this) {}

// The crowd is shut down while the Detour mesh and query still exist; only then are they freed.
NavMesh::~NavMesh() {
    crowd_.shutdown();
    release();
}

NavMesh& NavMesh::of(Scene& scene) {
    if (NavMesh* mesh = scene.findService<NavMesh>()) return *mesh;
    return scene.addService<NavMesh>();
}

// The query goes first because it points into the mesh. Nulling both pointers makes a repeated
// call harmless and makes empty() true; the settings and the snap box stay as they were.
void NavMesh::release() {
    dtFreeNavMeshQuery(query_);
    dtFreeNavMesh(mesh_);
    query_ = nullptr;
    mesh_ = nullptr;
    polygons_ = 0;
    memoryBytes_ = 0;
}

void NavMesh::clear() {
    crowd_.suspend();
    release();
    crowd_.resume();
}

namespace {
double msSince(std::chrono::steady_clock::time_point began) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();
}
} // namespace

// Leaves the mesh empty and the crowd suspended. Whoever calls this must end in finish() or resume
// the crowd itself, on failure too.
void NavMesh::begin(const NavBuildSettings& settings) {
    crowd_.suspend();
    release();
    settings_ = settings;
    // Half extents of the snap box, at least 1 unit each way. A radius of 0.4 and a height of 1.8
    // give (1, 1.8, 1); a radius of 0.6 widens it to 1.2 across.
    const float across = std::max(2.f * settings.agentRadius, 1.f);
    snapExtents_ = glm::vec3(across, std::max(settings.agentHeight, 1.f), across);
}

bool NavMesh::adopt(NavTileData& tile) {
    mesh_ = dtAllocNavMesh();
    // With DT_TILE_FREE_DATA Detour frees the bytes along with the mesh, but only once init has
    // succeeded. Until then the tile still owns them, so ownership is given up after the check and
    // not before.
    bool ok = mesh_ && dtStatusSucceed(mesh_->init(tile.bytes.get(), tile.size, DT_TILE_FREE_DATA));
    if (ok) tile.bytes.release(); // the mesh owns the bytes now
    query_ = ok ? dtAllocNavMeshQuery() : nullptr;
    ok = query_ && dtStatusSucceed(query_->init(mesh_, kQueryNodes));
    if (!ok) release();
    return ok;
}

// Runs after adopt(), when the tile's bytes are already gone, so it may read only the counts and
// the size. The crowd resumes last, with the new mesh and query in place.
void NavMesh::finish(const NavTileData& tile, const char* how, double ms, const std::string& from) {
    polygons_ = tile.polygons;
    memoryBytes_ = static_cast<std::size_t>(tile.size);
    const double shownMs = std::round(ms * 10.0) / 10.0;
    Log::info("NavMesh::bake: ", how, " in ", shownMs, " ms: ", tile.triangles, " triangles, ", polygons_,
              " polygons, ", memoryBytes_, " bytes", from.empty() ? "" : ", from ", from);
    crowd_.resume();
}

bool NavMesh::bake(const NavGeometry& geometry, const NavBuildSettings& settings) {
    const auto began = std::chrono::steady_clock::now();
    begin(settings);
    NavTileData tile;
    if (!NavMeshBuilder::build(geometry, settings, tile) || !adopt(tile)) {
        if (tile.bytes)
            Log::error("NavMesh::bake: Detour could not set up the mesh (", tile.polygons, " polygons)");
        release();
        crowd_.resume();
        return false;
    }
    finish(tile, "baked", msSince(began));
    return true;
}

bool NavMesh::bake(const NavGeometry& geometry, const NavBuildSettings& settings, const NavTileCache& cache,
                   const std::string& slot) {
    // With no shipped source the lookup goes straight to `cache`, which also receives a fresh
    // bake.
    return bake(geometry, settings, NavTileSources{nullptr, &cache, slot});
}

NavTileCache::Found NavMesh::loadTile(const NavTileCache& cache, const std::string& slot, std::uint64_t key,
                                      const NavBuildSettings& settings, const char* what, std::string& why) {
    const auto began = std::chrono::steady_clock::now();
    NavTileData tile;
    // The cache is read before begin(), so a miss leaves the current mesh and the crowd untouched.
    const NavTileCache::Found found = cache.load(slot, key, tile, why);
    if (found != NavTileCache::Found::Tile) return found;
    begin(settings);
    // The tile's data is Detour's to check; one it refuses is baked afresh like a damaged file.
    if (!adopt(tile)) {
        why = "Detour refused its data";
        // Here the old mesh is already gone and the crowd is still suspended; the caller has to go
        // on to another tile or a fresh bake, which calls begin() again before the crowd resumes.
        return NavTileCache::Found::Damaged;
    }
    finish(tile, what, msSince(began), cache.fileOf(slot).string());
    return found;
}

bool NavMesh::bake(const NavGeometry& geometry, const NavBuildSettings& settings,
                   const NavTileSources& sources) {
    const auto began = std::chrono::steady_clock::now();
    using Found = NavTileCache::Found;
    // One key, made from the geometry and settings, serves both lookups and the store, so a tile
    // kept now is found again by the same input.
    const std::uint64_t key = NavTileCache::keyOf(geometry, settings);
    std::string why;
    if (sources.shipped) {
        const Found found =
            loadTile(*sources.shipped, sources.slot, key, settings, "loaded the shipped tile", why);
        if (found == Found::Tile) return true;
        // A shipped tile of other geometry is what changed content gives; a damaged one is named.
        if (found == Found::Damaged)
            Log::warning("NavMesh::bake: the shipped tile ", sources.shipped->fileOf(sources.slot).string(),
                         " is not used: ", why);
    }
    if (sources.kept) {
        const Found found =
            loadTile(*sources.kept, sources.slot, key, settings, "loaded the stored tile", why);
        if (found == Found::Tile) return true;
        if (found != Found::Nothing)
            Log::warning("NavMesh::bake: the stored tile ", sources.kept->fileOf(sources.slot).string(),
                         " is not used: ", why, "; baking afresh");
    }
    begin(settings);
    NavTileData fresh;
    if (!NavMeshBuilder::build(geometry, settings, fresh)) {
        crowd_.resume();
        return false;
    }
    std::string storeWhy;
    // Storing has to come before adopt(), which passes the bytes to Detour and leaves `fresh`
    // without them. A failed store costs only a warning; the bake goes on.
    if (sources.kept && !sources.kept->store(sources.slot, key, fresh, storeWhy))
        Log::warning("NavMesh::bake: the tile is not kept for the next load: ", storeWhy);
    if (!adopt(fresh)) {
        Log::error("NavMesh::bake: Detour could not set up the mesh (", fresh.polygons, " polygons)");
        crowd_.resume();
        return false;
    }
    finish(fresh, "baked", msSince(began));
    return true;
}

const dtQueryFilter& NavMesh::filterFor(std::uint32_t areaMask) const {
    // Detour's polygon flags are 16 bits wide, so higher mask bits are dropped: 0x10002 acts as
    // 0x0002. A mask of 0 matches no polygon.
    scratch_->filter.setIncludeFlags(static_cast<unsigned short>(areaMask & 0xFFFFu));
    return scratch_->filter;
}

std::uint32_t NavMesh::snap(const glm::vec3& point, std::uint32_t areaMask, glm::vec3& snapped) const {
    if (!query_ || !finite(point)) return 0;
    dtPolyRef ref = 0;
    float nearest[3];
    const dtStatus status =
        query_->findNearestPoly(&point.x, &snapExtents_.x, &filterFor(areaMask), &ref, nearest);
    // Detour reports success with a zero reference when the box holds no matching polygon, so both
    // are checked. `snapped` is written only on a hit.
    if (dtStatusFailed(status) || !ref) return 0;
    snapped = toVec(nearest);
    return ref;
}

std::optional<NavHit> NavMesh::samplePosition(const glm::vec3& point, float maxDistance,
                                              std::uint32_t areaMask) const {
    // Written as a negated comparison so that a NaN distance is rejected along with negative ones.
    if (!query_ || !finite(point) || !(maxDistance >= 0.f)) return std::nullopt;
    maxDistance = std::min(maxDistance, kMaxSampleDistance);
    // The box only gathers candidates and reaches beyond the sphere: for a distance of 2 its
    // corner lies about 3.46 away. NearestPointQuery drops what is outside the true distance.
    const float half[3] = {maxDistance, maxDistance, maxDistance};
    NearestPointQuery nearest(*query_, &point.x, maxDistance);
    query_->queryPolygons(&point.x, half, &filterFor(areaMask), &nearest);
    if (!nearest.best()) return std::nullopt;
    NavHit hit;
    hit.position = toVec(nearest.bestPoint());
    hit.distance = nearest.bestDistance();
    hit.polygon = nearest.best();
    return hit;
}

bool NavMesh::calculatePath(const glm::vec3& from, const glm::vec3& to, std::uint32_t areaMask,
                            NavPath& out) const {
    out.clear();
    glm::vec3 start, end;
    const dtPolyRef startRef = snap(from, areaMask, start);
    // The end is snapped only when the start was found, so the one test of endRef covers both
    // points.
    const dtPolyRef endRef = startRef ? snap(to, areaMask, end) : 0;
    if (!endRef) return false;
    const dtQueryFilter& filter = filterFor(areaMask);
    Scratch& s = *scratch_;
    int count = 0;
    const dtStatus found =
        query_->findPath(startRef, endRef, &start.x, &end.x, &filter, s.polys, &count, kMaxPathPolygons);
    if (dtStatusFailed(found) || count == 0) return false;
    bool partial = s.polys[count - 1] != endRef || dtStatusDetail(found, DT_PARTIAL_RESULT);
    // The search stopped short of the goal polygon, so the end moves to the nearest point of the
    // last polygon reached; the straight path must end inside the corridor it is given.
    if (s.polys[count - 1] != endRef) {
        float clamped[3];
        if (dtStatusFailed(query_->closestPointOnPoly(s.polys[count - 1], &end.x, clamped, nullptr)))
            return false;
        end = toVec(clamped);
    }
    int corners = 0;
    const dtStatus straight =
        query_->findStraightPath(&start.x, &end.x, s.polys, count, s.straight, s.straightFlags,
                                 s.straightRefs, &corners, kMaxPathCorners);
    if (dtStatusFailed(straight) || corners == 0) return false;
    if (!(s.straightFlags[corners - 1] & DT_STRAIGHTPATH_END)) partial = true; // cut at kMaxPathCorners
    for (int i = 0; i < corners; ++i)
        out.corners.push_back(toVec(&s.straight[i * 3]));
    out.status = partial ? NavPathStatus::Partial : NavPathStatus::Complete;
    return true;
}

// Falls back in two steps: `from` unchanged when it cannot be snapped or `to` is not finite, the
// snapped start when Detour's move fails.
glm::vec3 NavMesh::moveAlongSurface(const glm::vec3& from, const glm::vec3& to,
                                    std::uint32_t areaMask) const {
    glm::vec3 start;
    const dtPolyRef startRef = snap(from, areaMask, start);
    if (!startRef || !finite(to)) return from;
    Scratch& s = *scratch_;
    float result[3];
    int visited = 0;
    const dtStatus moved = query_->moveAlongSurface(startRef, &start.x, &to.x, &filterFor(areaMask), result,
                                                    s.visited, &visited, kMaxVisited);
    if (dtStatusFailed(moved) || visited == 0) return start;
    // Detour's move does not project its result onto the floor, so the height is looked up in the
    // last visited polygon, where the move ended. If that fails, the height from the move stays.
    float height = result[1];
    if (dtStatusSucceed(query_->getPolyHeight(s.visited[visited - 1], result, &height))) result[1] = height;
    return toVec(result);
}

std::optional<NavHit> NavMesh::raycast(const glm::vec3& from, const glm::vec3& to,
                                       std::uint32_t areaMask) const {
    glm::vec3 start;
    const dtPolyRef startRef = snap(from, areaMask, start);
    // A zero normal marks a ray that could not be cast, as opposed to one stopped by an edge;
    // polygon 0 tells that not even the start was on the mesh.
    if (!startRef || !finite(to)) return NavHit{from, glm::vec3(0.f), 0.f, 0};
    Scratch& s = *scratch_;
    float t = 0.f;
    float normal[3] = {0.f, 0.f, 0.f};
    int visited = 0;
    const dtStatus cast = query_->raycast(startRef, &start.x, &to.x, &filterFor(areaMask), &t, normal,
                                          s.visited, &visited, kMaxVisited);
    if (dtStatusFailed(cast)) return NavHit{start, glm::vec3(0.f), 0.f, startRef};
    // Detour sets t to FLT_MAX when the ray reaches its end; otherwise t is the fraction
    // travelled.
    if (t == FLT_MAX) return std::nullopt;
    NavHit hit;
    // From (0, 0, 0) toward (10, 0, 0) with t = 0.4 the hit is at (4, 0, 0). Its height is only
    // interpolated toward `to`, which need not lie on the floor, so the polygon's height replaces
    // it below.
    hit.position = start + (to - start) * t;
    hit.polygon = visited > 0 ? s.visited[visited - 1] : startRef;
    float height = hit.position.y;
    if (dtStatusSucceed(query_->getPolyHeight(hit.polygon, &hit.position.x, &height)))
        hit.position.y = height;
    hit.normal = toVec(normal);
    // Measured from the snapped start, not from `from`, and after the height correction, so a
    // slope counts in the length.
    hit.distance = glm::length(hit.position - start);
    return hit;
}

void NavMesh::onPhase(FramePhase phase, Engine& engine) {
    if (phase == FramePhase::Navigation) crowd_.step(engine.clock().deltaTime());
}

} // namespace strike
