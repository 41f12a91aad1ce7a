// Navigation through NavMesh / NavMeshAgent ("ours") against the same Recast, Detour and
// DetourCrowd calls written directly ("bare"), on one level: a 100 x 100 floor with 100 boxes.
// The ratio ours/bare is the engine's overhead; the target is at most 1.3. Every allocation
// (operator new and Detour's / Recast's own allocators) is counted, and each benchmark reports
// allocations per iteration: steady-state queries and frames should show 0.

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavRecastConfig.h"

#include <DetourAlloc.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>
#include <RecastAlloc.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <new>
#include <vector>

#include "bench/AllocationCounter.h"

namespace {

using namespace strike;
using namespace strike::bench;

// Times three navigation jobs in pairs: baking the level, 1000 nearest-point lookups, and frames
// of 200 agents walking to and fro. The level, sample points and routes come from fixed seeds, so
// both halves of a pair work on the same input. Both lookup benchmarks and the bare crowd share
// one mesh baked on first use, while the engine-side crowd bakes its own inside its scene. The
// library allocators are swapped during static initialisation, and the lookup and crowd benchmarks
// read the shared allocation count just before their timed loop and again after it.
constexpr int kBoxes = 100;
constexpr float kFloorHalf = 50.f;
constexpr int kSamples = 1000;
constexpr int kCrowdAgents = 200;
constexpr float kSampleReach = 2.f;
constexpr float kFrame = 1.f / 60.f;
// An agent this close to its target turns round and walks back.
constexpr float kTurnRound = 1.f;

// --- the level -------------------------------------------------------------------------------------

const NavGeometry& level() {
    // Built on the first call and kept, so later callers read the same geometry and pay nothing
    // for it.
    static const NavGeometry geometry = [] {
        NavGeometry g;
        // A centre at -0.25 with half height 0.25 puts the floor's top at y = 0, the height the
        // boxes and routes rely on.
        g.addBox({0.f, -0.25f, 0.f}, {kFloorHalf, 0.25f, kFloorHalf});
        Random random(7);
        for (int i = 0; i < kBoxes; ++i) {
            const glm::vec3 half(random.range(0.5f, 2.5f), random.range(0.5f, 2.f), random.range(0.5f, 2.5f));
            // A centre at half.y rests the box on the floor. The widest box has a half diagonal of
            // about 3.54, so even turned and centred at 45 it ends near 48.54, inside the floor's
            // edge at 50.
            const glm::vec3 at(random.range(-45.f, 45.f), half.y, random.range(-45.f, 45.f));
            g.addBox(at, half, glm::angleAxis(glm::radians(random.range(0.f, 90.f)), glm::vec3(0, 1, 0)));
        }
        return g;
    }();
    return geometry;
}

// Points scattered over the level, a little above the floor.
std::vector<glm::vec3> scatter(int count, std::uint64_t seed) {
    // The same seed gives the same points, which is how both lookup benchmarks query identical
    // positions. Heights of 0 to 1 keep the floor within kSampleReach (2) of each point.
    Random random(seed);
    std::vector<glm::vec3> points;
    for (int i = 0; i < count; ++i)
        points.emplace_back(random.range(-48.f, 48.f), random.range(0.f, 1.f), random.range(-48.f, 48.f));
    return points;
}

// Pairs of mesh points agents walk between.
struct Route {
    glm::vec3 a, b;
};
// The seed is fixed here, so on one mesh a short list is the start of a longer one: routes(mesh,
// 1)[0] equals routes(mesh, 200)[0].
std::vector<Route> routes(const NavMesh& mesh, int count) {
    std::vector<Route> out;
    Random random(11);
    auto onMesh = [&] {
        // Draws again whenever no mesh lies within 1 unit of the point. There is no retry limit,
        // so the mesh must already be baked and hold walkable ground, or this never returns.
        for (;;) {
            const glm::vec3 p(random.range(-48.f, 48.f), 0.f, random.range(-48.f, 48.f));
            if (auto hit = mesh.samplePosition(p, 1.f)) return hit->position;
        }
    };
    // Braces evaluate left to right, so a is drawn before b and the pairs are repeatable.
    while (static_cast<int>(out.size()) < count)
        out.push_back({onMesh(), onMesh()});
    return out;
}

NavMesh& bakedMesh() {
    // The mesh is never deleted, so the returned reference, and the Detour objects callers take
    // from it, last until the process ends.
    static NavMesh* mesh = [] {
        Log::setEcho(false);
        auto* m = new NavMesh();
        m->bake(level());
        return m;
    }();
    return *mesh;
}

// --- bare Recast: the same pipeline and parameters NavMesh::bake uses ----------------------------

bool bareBake(const NavGeometry& g, const NavBuildSettings& s) {
    rcContext ctx(false);
    rcConfig c = navRecastConfig(g, s);
    // Reads the vertex array as packed x, y, z floats, which needs at least one vertex to take the
    // address of.
    const float* verts = &g.vertices[0].x;
    const int nverts = static_cast<int>(g.vertices.size()), ntris = static_cast<int>(g.triangleCount());
    // Fills in width and height from the bounds and cell size. It must come before the heightfield
    // is created, which is sized by them.
    rcCalcGridSize(c.bmin, c.bmax, c.cs, &c.width, &c.height);

    rcHeightfield* solid = rcAllocHeightfield();
    rcCreateHeightfield(&ctx, *solid, c.width, c.height, c.bmin, c.bmax, c.cs, c.ch);
    // Zero means unwalkable. The marking step below only raises triangles that are flat enough, so
    // steep ones keep this value.
    std::vector<unsigned char> areas(static_cast<std::size_t>(ntris), 0);
    rcMarkWalkableTriangles(&ctx, c.walkableSlopeAngle, verts, nverts, g.indices.data(), ntris, areas.data());
    rcRasterizeTriangles(&ctx, verts, nverts, g.indices.data(), areas.data(), ntris, *solid, c.walkableClimb);
    rcFilterLowHangingWalkableObstacles(&ctx, c.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, c.walkableHeight, c.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, c.walkableHeight, *solid);
    rcCompactHeightfield* chf = rcAllocCompactHeightfield();
    rcBuildCompactHeightfield(&ctx, c.walkableHeight, c.walkableClimb, *solid, *chf);
    // The compact heightfield holds its own copy of what later steps need, so the solid one can go
    // now.
    rcFreeHeightField(solid);
    rcErodeWalkableArea(&ctx, c.walkableRadius, *chf);
    // The region builder floods outward from this distance field, so it has to exist first, and it
    // has to follow the erosion so that it measures the shrunken area.
    rcBuildDistanceField(&ctx, *chf);
    rcBuildRegions(&ctx, *chf, 0, c.minRegionArea, c.mergeRegionArea);
    rcContourSet* cset = rcAllocContourSet();
    rcBuildContours(&ctx, *chf, c.maxSimplificationError, c.maxEdgeLen, *cset);
    rcPolyMesh* pmesh = rcAllocPolyMesh();
    rcBuildPolyMesh(&ctx, *cset, c.maxVertsPerPoly, *pmesh);
    for (int i = 0; i < pmesh->npolys; ++i) {
        // Area 0 gives each polygon the same default travel cost. The flag must not be zero,
        // because a default dtQueryFilter accepts only polygons that have at least one flag set.
        pmesh->areas[i] = 0;
        pmesh->flags[i] = 1;
    }
    rcPolyMeshDetail* dmesh = rcAllocPolyMeshDetail();
    rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, c.detailSampleDist, c.detailSampleMaxError, *dmesh);

    // Zeroing leaves the unset fields empty: no off-mesh links, and tile position 0, 0.
    dtNavMeshCreateParams p{};
    p.verts = pmesh->verts;
    p.vertCount = pmesh->nverts;
    p.polys = pmesh->polys;
    p.polyAreas = pmesh->areas;
    p.polyFlags = pmesh->flags;
    p.polyCount = pmesh->npolys;
    p.nvp = pmesh->nvp;
    p.detailMeshes = dmesh->meshes;
    p.detailVerts = dmesh->verts;
    p.detailVertsCount = dmesh->nverts;
    p.detailTris = dmesh->tris;
    p.detailTriCount = dmesh->ntris;
    // These three are in world units and so come from the settings; the fields of the same name in
    // c are counted in cells.
    p.walkableHeight = s.agentHeight;
    p.walkableRadius = s.agentRadius;
    p.walkableClimb = s.agentMaxClimb;
    rcVcopy(p.bmin, pmesh->bmin);
    rcVcopy(p.bmax, pmesh->bmax);
    p.cs = c.cs;
    p.ch = c.ch;
    p.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    // Packs everything into one new buffer, which is why all the Recast intermediates can be freed
    // straight after, before the result is tested.
    const bool made = dtCreateNavMeshData(&p, &data, &size);
    rcFreeCompactHeightfield(chf);
    rcFreeContourSet(cset);
    rcFreePolyMesh(pmesh);
    rcFreePolyMeshDetail(dmesh);
    if (!made) return false;
    dtNavMesh* mesh = dtAllocNavMesh();
    // DT_TILE_FREE_DATA hands the buffer to the mesh, so freeing the mesh frees it too and nothing
    // here may free it separately.
    mesh->init(data, size, DT_TILE_FREE_DATA);
    dtNavMeshQuery* query = dtAllocNavMeshQuery();
    query->init(mesh, 2048);
    // This form of init sets up a single-tile mesh, so a maximum of one tile shows that it took
    // effect.
    const bool ok = mesh->getMaxTiles() == 1;
    // The query points into the mesh, so it is released first.
    dtFreeNavMeshQuery(query);
    dtFreeNavMesh(mesh);
    return ok;
}

// --- benchmarks ------------------------------------------------------------------------------------

void BakeLevelOurs(benchmark::State& state) {
    Log::setEcho(false);
    NavMesh mesh;
    for (auto _ : state) {
        // The same NavMesh is baked again on each iteration, so the timing includes replacing the
        // previous result.
        benchmark::DoNotOptimize(mesh.bake(level()));
        // Clearing on each pass keeps log entries from piling up over the run; its cost falls
        // inside the timed loop.
        Log::clear();
    }
    state.counters["polygons"] = mesh.polygonCount();
    state.counters["triangles"] = static_cast<double>(level().triangleCount());
}

void BakeLevelBare(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(bareBake(level(), NavBuildSettings{}));
}

void SamplePositionOurs(benchmark::State& state) {
    const NavMesh& mesh = bakedMesh();
    const std::vector<glm::vec3> points = scatter(kSamples, 3);
    int found = 0;
    // Taken after the mesh and points exist, so setup allocations are left out.
    const std::size_t before = gAllocations;
    for (auto _ : state) {
        for (const glm::vec3& p : points)
            if (std::optional<NavHit> hit = mesh.samplePosition(p, kSampleReach)) found += hit->polygon != 0;
        benchmark::DoNotOptimize(found);
    }
    state.counters["allocs_per_query"] =
        static_cast<double>(gAllocations - before) / (static_cast<double>(state.iterations()) * kSamples);
    // found adds up over all passes, so dividing by iterations gives hits per pass: 10 passes with
    // 950 hits each give 9500 / 10 = 950. A gap between the ours and bare values would mean the
    // two sides are not doing equal work.
    state.counters["found"] = static_cast<double>(found) / static_cast<double>(state.iterations());
}

void SamplePositionBare(benchmark::State& state) {
    const dtNavMeshQuery& query = *bakedMesh().detourQuery();
    const std::vector<glm::vec3> points = scatter(kSamples, 3);
    dtQueryFilter filter;
    const float half[3] = {kSampleReach, kSampleReach, kSampleReach};
    int found = 0;
    const std::size_t before = gAllocations;
    for (auto _ : state) {
        for (const glm::vec3& p : points) {
            // Detour leaves the reference at 0 when nothing lies in the search box, so only ref is
            // tested and nearest is never read.
            dtPolyRef ref = 0;
            float nearest[3];
            query.findNearestPoly(&p.x, half, &filter, &ref, nearest);
            found += ref != 0;
        }
        benchmark::DoNotOptimize(found);
    }
    state.counters["allocs_per_query"] =
        static_cast<double>(gAllocations - before) / (static_cast<double>(state.iterations()) * kSamples);
    state.counters["found"] = static_cast<double>(found) / static_cast<double>(state.iterations());
}

void CrowdUpdateOurs(benchmark::State& state) {
    const int count = kCrowdAgents;
    Log::setEcho(false);
    Engine engine(1);
    NavMesh& mesh = NavMesh::of(engine.scene());
    // The mesh has to be baked before routes() samples it and before agents are placed on it.
    mesh.bake(level());
    const std::vector<Route> paths = routes(mesh, count);
    std::vector<NavMeshAgent*> agents;
    std::vector<bool> towardB(static_cast<std::size_t>(count), true);
    for (int i = 0; i < count; ++i) {
        GameObject& o = engine.scene().createObject("Agent");
        o.transform().setPosition(paths[i].a);
        agents.push_back(&o.addComponent<NavMeshAgent>());
        agents.back()->setDestination(paths[i].b);
    }
    for (int i = 0; i < 120; ++i)
        engine.tick(kFrame); // past the first frames' start-up
    const std::size_t before = gAllocations;
    for (auto _ : state) {
        // Times the whole engine tick, not just the crowd step, so component and scene work counts
        // as overhead.
        engine.tick(kFrame);
        for (int i = 0; i < count; ++i) {
            const glm::vec3& target = towardB[i] ? paths[i].b : paths[i].a;
            // Measured in three dimensions from the simulated position, as on the bare side.
            // Agents still farther away than kTurnRound keep their current request.
            if (glm::distance(agents[i]->nextPosition(), target) > kTurnRound) continue;
            towardB[i] = !towardB[i];
            agents[i]->setDestination(towardB[i] ? paths[i].b : paths[i].a);
        }
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(gAllocations - before) / static_cast<double>(state.iterations());
    state.counters["agents"] = mesh.crowd().activeAgentCount();
}

// What our crowd steers with, read from a crowd holding one default agent: the avoidance sampling,
// the neighbour grid's radius and an agent's parameters (neighbour range, path optimisation), so
// the bare side does the same work and the pair compares like with like.
struct CrowdSettings {
    dtObstacleAvoidanceParams avoidance{};
    float maxAgentRadius = 0.f;
    dtCrowdAgentParams agent{};
};

CrowdSettings ourCrowdSettings() {
    Log::setEcho(false);
    Engine engine(1);
    NavMesh& mesh = NavMesh::of(engine.scene());
    mesh.bake(level());
    GameObject& o = engine.scene().createObject("Agent");
    o.transform().setPosition(routes(mesh, 1)[0].a);
    o.addComponent<NavMeshAgent>();
    // One frame runs before the crowd is read, so the new component has had an update.
    engine.tick(kFrame);
    CrowdSettings s;
    dtCrowd& crowd = *mesh.crowd().detourCrowd();
    s.avoidance = *crowd.getObstacleAvoidanceParams(0);
    s.maxAgentRadius = crowd.getQueryHalfExtents()[0]; // placement extents are (r, 1.5 r, r)
    // Copies the parameters of the active agent. With none active, s.agent would stay all zero.
    for (int i = 0; i < crowd.getAgentCount(); ++i)
        if (crowd.getAgent(i)->active) s.agent = crowd.getAgent(i)->params;
    // The engine and its crowd die on return, so the copied settings must not carry a pointer from
    // them.
    s.agent.userData = nullptr;
    return s;
}

void CrowdUpdateBare(benchmark::State& state) {
    const int count = kCrowdAgents;
    const CrowdSettings ours = ourCrowdSettings();
    NavMesh& mesh = bakedMesh();
    const std::vector<Route> paths = routes(mesh, count);
    dtCrowd* crowd = dtAllocCrowd();
    crowd->init(NavCrowd::kMaxAgents, ours.maxAgentRadius, mesh.detourMesh());
    // Must follow init, which fills the avoidance slots with defaults. Slot 0 is the one the
    // settings were read from.
    crowd->setObstacleAvoidanceParams(0, &ours.avoidance);
    dtNavMeshQuery& query = *mesh.detourQuery();
    dtQueryFilter filter;
    const float half[3] = {1.f, 2.f, 1.f};
    // Snaps the target to its nearest polygon, since the crowd needs a polygon reference as well
    // as a position. Route ends already lie on the mesh, so the small search box is enough.
    auto request = [&](int i, const glm::vec3& target) {
        dtPolyRef ref = 0;
        float nearest[3];
        query.findNearestPoly(&target.x, half, &filter, &ref, nearest);
        crowd->requestMoveTarget(i, ref, nearest);
    };
    std::vector<bool> towardB(static_cast<std::size_t>(count), true);
    for (int i = 0; i < count; ++i) {
        // A new crowd fills its slots in order, so agent i walks route i and the returned index
        // can be ignored. This holds while count does not exceed NavCrowd::kMaxAgents.
        crowd->addAgent(&paths[i].a.x, &ours.agent);
        request(i, paths[i].b);
    }
    auto frame = [&] {
        // The same steering rule NavMeshAgent uses: avoid others only while some are near.
        for (int i = 0; i < count; ++i) {
            dtCrowdAgent* agent = crowd->getEditableAgent(i);
            // nneis was computed by the previous update, so the flag follows the neighbours one
            // frame late. Without the flag the crowd skips the costly velocity sampling for that
            // agent.
            if (agent->nneis > 0)
                agent->params.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
            else
                agent->params.updateFlags &= static_cast<unsigned char>(~DT_CROWD_OBSTACLE_AVOIDANCE);
        }
        crowd->update(kFrame, nullptr);
        for (int i = 0; i < count; ++i) {
            const glm::vec3& target = towardB[i] ? paths[i].b : paths[i].a;
            const float* at = crowd->getAgent(i)->npos;
            if (glm::distance(glm::vec3(at[0], at[1], at[2]), target) > kTurnRound) continue;
            towardB[i] = !towardB[i];
            request(i, towardB[i] ? paths[i].b : paths[i].a);
        }
    };
    // Two simulated seconds, the same warm-up as the engine side, so both are timed from a similar
    // state.
    for (int i = 0; i < 120; ++i)
        frame();
    const std::size_t before = gAllocations;
    for (auto _ : state)
        frame();
    state.counters["allocs_per_frame"] =
        static_cast<double>(gAllocations - before) / static_cast<double>(state.iterations());
    // The crowd is freed here, but the mesh and query it used belong to the shared mesh and must
    // stay.
    dtFreeCrowd(crowd);
}

// Detour and Recast allocate through these from the start, so their allocations are counted too.
const bool gLibraryAllocatorsCounted = [] {
    // Allocator and release function are replaced together, before main and so before any
    // benchmark allocates, because a block must be freed by the partner of the function that made
    // it.
    dtAllocSetCustom(detourAlloc, libraryFree);
    rcAllocSetCustom(recastAlloc, libraryFree);
    return true;
}();

} // namespace

BENCHMARK(BakeLevelOurs)->Name("BakeLevel/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(BakeLevelBare)->Name("BakeLevel/bare")->Unit(benchmark::kMillisecond);
BENCHMARK(SamplePositionOurs)->Name("SamplePosition/ours")->Unit(benchmark::kMicrosecond);
BENCHMARK(SamplePositionBare)->Name("SamplePosition/bare")->Unit(benchmark::kMicrosecond);
// The 200 in both crowd names is plain text and has to be changed along with kCrowdAgents.
BENCHMARK(CrowdUpdateOurs)->Name("CrowdUpdate/200/ours")->Unit(benchmark::kMicrosecond);
BENCHMARK(CrowdUpdateBare)->Name("CrowdUpdate/200/bare")->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
