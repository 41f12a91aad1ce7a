// One mission frame with N enemies: the whole engine tick of a level where N soldiers, cloned from
// the shipped Soldier template, perceive, patrol and chase the player ("ours"), against the same
// navigation and sight work written directly on DetourCrowd and Bullet ("bare"): one crowd update
// of N agents at the soldiers' speeds toward points around the player, and as many sight rays as
// the enemies made per frame on our side, against the same boxes and N capsules.
//
// Targets, from MissionFrame/<N>/interleaved: ours/bare at most 1.7 at N = 10 and 1.5 at N = 200;
// ours' growth from 10 to 200 enemies at most 1.1 x bare's growth in the same run (the 200 run
// reports it as growth_over_bare when the 10 run came first); no allocation per frame once the
// level runs. The interleaved runs put both sides in one process, in alternating blocks, for a
// ratio that the machine's slow spells sway less. Every allocation (operator new, Bullet's and
// Detour's allocators) is counted. With MISSION_BENCH_TRACE=1 the first allocations made inside
// timed frames print a backtrace to stderr, to find where they come from.

#include "MissionBenchScene.h"

#include "gameplay/AI.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/MathUtil.h"
#include "platform/kit/KitInput.h"
#include "platform/kit/KitLook.h"
#include "platform/kit/KitMover.h"
#include "platform/kit/KitPatrolRoute.h"
#include "platform/kit/KitPlayer.h"
#include "platform/kit/KitWeapon.h"
#include "platform/kit/KitWeaponRack.h"
#include "platform/nav/NavCrowd.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Layers.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/prefs/PreferenceStore.h"
#include "scenes/enemies/EnemyTemplates.h"

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <benchmark/benchmark.h>
#include <btBulletCollisionCommon.h>
#include <filesystem>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <new>
#include <vector>

// --- allocation counting -------------------------------------------------------------------------

#include "bench/AllHitsRay.h"
#include "bench/AllocationCounter.h"
#include "bench/BenchContent.h"
#include "bench/InterleavedBlocks.h"

namespace {

using namespace strike;
using namespace strike::bench;

constexpr int kWarmUpFrames = 300;  // 5 s of game time: every routine is in its steady loop
constexpr int kMeasureFrames = 120; // frames the sight-ray rate is taken over before timing
constexpr float kPlayerHitPoints = 1e9f;
constexpr float kEnemyHitPoints = 1e9f; // stray shots between enemies never thin the crowd
constexpr float kEnemyDamage = 6.f;

// What the bare side replays, taken from our run at each N once it is warm: the sight queries
// per frame, and every enemy's agent as DetourCrowd held it (position, move target, parameters).
struct AgentSnapshot {
    glm::vec3 post{0.f}; // the centre of its patrol route
    glm::vec3 position{0.f}, target{0.f};
    dtCrowdAgentParams params{};
};
struct OursSnapshot {
    double raysPerFrame = 0.0;
    std::vector<AgentSnapshot> agents;
    dtObstacleAvoidanceParams avoidance{}; // the crowd's steering quality, the same on both sides
    float maxAgentRadius = 0.f;            // and its neighbour grid (Detour makes it 3 radii a cell)
};
std::map<int, OursSnapshot> gSnapshots;

const glm::vec3 kRouteOffsets[] = {{4.f, 0.f, 0.f}, {-2.f, 0.f, 4.f}, {-2.f, 0.f, -4.f}};

NavGeometry arenaGeometry() {
    NavGeometry g;
    for (const CoverBox& b : arenaBoxes())
        g.addBox(b.center, b.half, glm::angleAxis(glm::radians(b.yaw), glm::vec3(0, 1, 0)));
    return g;
}

// --- ours: the level in the engine ---------------------------------------------------------------

struct OursMission {
    std::unique_ptr<PreferenceStore> prefs = PreferenceStore::inMemory();
    Engine engine{5};
    KitPlayer* player = nullptr;
    GameObject* soldier = nullptr;
    int enemies = 0;
    std::vector<NavMeshAgent*> agents; // in spawn order
    std::vector<glm::vec3> posts;      // the same order

    explicit OursMission(int count) {
        Log::setEcho(false);
        Layers::resetNames();
        AI::setPlayerSource(nullptr);
        PreferenceStore::setCurrent(prefs.get());
        Scene& scene = engine.scene();
        buildArena(scene);
        buildPlayer(scene);
        for (GameObject* t :
             gameplay_scene::buildEnemyTemplates(scene, shippedContent("mission_bench"), contentDirectory()))
            if (t->compareTag("Soldier") && !soldier) soldier = t;
        if (!soldier) {
            Log::error("mission_bench: the shipped content has no Soldier template");
            return;
        }
        for (int i = 0; i < count; ++i)
            spawn(scene, i, count);
        for (int i = 0; i < kWarmUpFrames; ++i)
            engine.tick(kFrame);
    }
    ~OursMission() {
        AI::setPlayerSource(nullptr);
        PreferenceStore::setCurrent(nullptr);
    }

    void buildArena(Scene& scene) {
        NavMesh::of(scene).bake(arenaGeometry());
        for (const CoverBox& b : arenaBoxes()) {
            GameObject& o = scene.createObject("Cover");
            o.transform().setPosition(b.center);
            o.transform().setEulerAngles({0.f, b.yaw, 0.f});
            o.addComponent<BoxCollider>(b.half * 2.f);
        }
    }

    // The player rig the enemies look for; it never moves, and cannot die.
    void buildPlayer(Scene& scene) {
        GameObject& p = scene.createObject("Player");
        p.transform().setPosition(kPlayerAt);
        p.addComponent<KitInput>();
        p.addComponent<KitMover>();
        player = &p.addComponent<KitPlayer>();
        player->hitPoints = player->maxHitPoints = kPlayerHitPoints;
        GameObject& view = scene.createObject("View");
        view.transform().setPosition(kPlayerAt + glm::vec3(0.f, 1.6f, 0.f));
        view.addComponent<KitLook>();
        GameObject& weapons = scene.createObject("Weapons", &view.transform());
        weapons.addComponent<KitWeaponRack>();
        player->weaponObject = &weapons;
        GameObject& rifle = scene.createObject("Rifle", &weapons.transform());
        rifle.addComponent<KitWeapon>().weaponNumber = 1;
    }

    // Clones the soldier at its post with a three-point patrol route round it; one in four
    // stands watch instead. Readied the way the spawner does.
    void spawn(Scene& scene, int i, int count) {
        glm::vec3 post = enemyPost(i, count);
        // A post inside a cover box moves to the nearest walkable point, so every clone gets an agent.
        if (std::optional<NavHit> hit = NavMesh::of(scene).samplePosition(post, 4.f)) post = hit->position;
        GameObject& group = scene.createObject("Waypoints");
        KitPatrolRoute& route = group.addComponent<KitPatrolRoute>();
        for (const glm::vec3& d : kRouteOffsets) {
            GameObject& w = scene.createObject("WayPoint", &group.transform());
            w.transform().setPosition(post + d);
            route.add(w.transform());
        }
        const float yaw = glm::degrees(std::atan2(kPlayerAt.x - post.x, kPlayerAt.z - post.z));
        GameObject& e = scene.instantiate(*soldier, post, math::fromEuler({0.f, yaw, 0.f}));
        agents.push_back(e.getComponent<NavMeshAgent>());
        posts.push_back(post);
        if (AI* ai = e.getComponent<AI>()) {
            ai->SetMyReady(&route, true, i % 4 == 3, false, false, kEnemyHitPoints, kEnemyDamage);
            ++enemies;
        }
    }

    PhysicsWorld& world() { return PhysicsWorld::of(engine.scene()); }

    // Runs kMeasureFrames frames counting the sight queries, then takes the crowd's state.
    OursSnapshot measure() {
        OursSnapshot snap;
        const std::uint64_t before = world().queryCount();
        for (int i = 0; i < kMeasureFrames; ++i)
            engine.tick(kFrame);
        snap.raysPerFrame = static_cast<double>(world().queryCount() - before) / kMeasureFrames;
        dtCrowd& crowd = *NavMesh::of(engine.scene()).crowd().detourCrowd();
        snap.avoidance = *crowd.getObstacleAvoidanceParams(0);
        snap.maxAgentRadius = crowd.getQueryHalfExtents()[0]; // placement extents are (r, 1.5 r, r)
        for (int slot = 0; slot < crowd.getAgentCount(); ++slot) {
            const dtCrowdAgent* a = crowd.getAgent(slot);
            if (!a->active) continue;
            for (std::size_t i = 0; i < agents.size(); ++i) {
                if (a->params.userData != agents[i]) continue;
                AgentSnapshot s;
                s.post = posts[i];
                s.position = {a->npos[0], a->npos[1], a->npos[2]};
                s.target = a->targetState == DT_CROWDAGENT_TARGET_NONE
                               ? s.position
                               : glm::vec3(a->targetPos[0], a->targetPos[1], a->targetPos[2]);
                s.params = a->params;
                s.params.userData = nullptr;
                snap.agents.push_back(s);
            }
        }
        return snap;
    }
};

// False, with the benchmark marked skipped, when not every soldier could be spawned.
bool spawnedAll(const OursMission& mission, int count, benchmark::State& state) {
    if (mission.enemies == count) return true;
    state.SkipWithError("the Soldier template could not be spawned");
    return false;
}

template <int count> void MissionFrameOurs(benchmark::State& state) {
    OursMission mission(count);
    if (!spawnedAll(mission, count, state)) return;
    PhysicsWorld& world = mission.world();
    gSnapshots[count] = mission.measure();

    const std::uint64_t queries = world.queryCount();
    const std::size_t before = gAllocations;
    if (const char* traces = std::getenv("MISSION_BENCH_TRACE")) gTracesLeft = std::atoi(traces);
    gTracing = gTracesLeft > 0;
    for (auto _ : state)
        mission.engine.tick(kFrame);
    gTracing = false;
    const double frames = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] = static_cast<double>(gAllocations - before) / frames;
    state.counters["rays_per_frame"] = static_cast<double>(world.queryCount() - queries) / frames;
    state.counters["agents"] = NavMesh::of(mission.engine.scene()).crowd().activeAgentCount();
    state.counters["objects"] = static_cast<double>(mission.engine.scene().objects().size());
    state.counters["player_alive"] = mission.player->hitPoints > 0.f ? 1.0 : 0.0;
}

// --- bare: the same work on DetourCrowd and Bullet ------------------------------------------------

// The soldier's body and arrival radius as the template gives them.
struct SoldierValues {
    float radius = 0.4f, height = 1.8f, arrival = 2.5f;
};

SoldierValues soldierValues() {
    for (const EnemyTemplateRecord& r : shippedContent("mission_bench").enemies)
        if (r.enemyType == EnemyTemplateRecord::Type::Soldier)
            return {r.bodyRadius, r.bodyHeight, r.pickNextDestDist};
    return {};
}

// The snapshot from our run at `count`, made now when that run was filtered out.
const OursSnapshot& snapshotFor(int count) {
    auto found = gSnapshots.find(count);
    if (found != gSnapshots.end()) return found->second;
    OursMission mission(count);
    return gSnapshots[count] = mission.measure();
}

// One replayed enemy: a patroller walks its route on, anyone else keeps re-heading for the
// target it had (the player, or its own spot while it stands and fires) as the AI's 0.3 s loop
// does.
struct BareEnemy {
    int slot = -1;
    glm::vec3 target{0.f};
    int waypoint = -1; // index into the route while patrolling
    glm::vec3 post{0.f};
};

struct BareMission {
    NavMesh mesh; // the same bake; only its Detour mesh and query are used
    dtCrowd* crowd = nullptr;
    dtQueryFilter filter;
    SoldierValues soldier = soldierValues();
    std::vector<BareEnemy> enemies;
    double raysPerFrame = 0.0;

    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    std::unique_ptr<btCollisionWorld> world;
    std::vector<std::unique_ptr<btBoxShape>> boxShapes;
    std::unique_ptr<btCapsuleShape> capsuleShape;
    std::vector<std::unique_ptr<btCollisionObject>> objects; // the boxes, then one capsule per enemy
    std::size_t firstCapsule = 0;
    // Reused between rays, so only its first rays grow its arrays.
    btCollisionWorld::AllHitsRayResultCallback sight{btVector3(0, 0, 0), btVector3(0, 0, 1)};
    long frame = 0;
    double rayBudget = 0.0; // carries the fraction of the per-frame ray rate between frames
    std::size_t nextEye = 0;

    explicit BareMission(const OursSnapshot& snap) : raysPerFrame(snap.raysPerFrame) {
        Log::setEcho(false);
        mesh.bake(arenaGeometry());
        world = std::make_unique<btCollisionWorld>(&dispatcher, &broadphase, &configuration);
        buildStatics(snap.agents.size());
        buildCrowd(snap);
    }
    ~BareMission() {
        for (const auto& o : objects)
            world->removeCollisionObject(o.get());
        dtFreeCrowd(crowd);
    }

    void buildStatics(std::size_t capsules) {
        for (const CoverBox& b : arenaBoxes()) {
            boxShapes.push_back(std::make_unique<btBoxShape>(btVector3(b.half.x, b.half.y, b.half.z)));
            auto o = std::make_unique<btCollisionObject>();
            o->setCollisionShape(boxShapes.back().get());
            o->setWorldTransform(btTransform(btQuaternion(btVector3(0, 1, 0), glm::radians(b.yaw)),
                                             btVector3(b.center.x, b.center.y, b.center.z)));
            world->addCollisionObject(o.get(), 1, -1);
            objects.push_back(std::move(o));
        }
        firstCapsule = objects.size();
        capsuleShape =
            std::make_unique<btCapsuleShape>(soldier.radius, soldier.height - 2.f * soldier.radius);
        for (std::size_t i = 0; i < capsules; ++i) {
            auto o = std::make_unique<btCollisionObject>();
            o->setCollisionShape(capsuleShape.get());
            world->addCollisionObject(o.get(), 2, -1);
            objects.push_back(std::move(o));
        }
    }

    static float flatDistance(const glm::vec3& a, const glm::vec3& b) {
        return std::hypot(a.x - b.x, a.z - b.z);
    }

    void buildCrowd(const OursSnapshot& snap) {
        crowd = dtAllocCrowd();
        crowd->init(NavCrowd::kMaxAgents, snap.maxAgentRadius, mesh.detourMesh());
        crowd->setObstacleAvoidanceParams(0, &snap.avoidance);
        for (const AgentSnapshot& a : snap.agents) {
            BareEnemy e;
            e.slot = crowd->addAgent(&a.position.x, &a.params);
            e.target = a.target;
            e.post = a.post;
            for (int w = 0; w < 3; ++w)
                if (flatDistance(a.target, e.post + kRouteOffsets[w]) < 1.f) e.waypoint = w;
            enemies.push_back(e);
            request(e);
        }
    }

    void request(const BareEnemy& e) {
        dtPolyRef ref = 0;
        float nearest[3];
        const float half[3] = {2.f, 4.f, 2.f};
        mesh.detourQuery()->findNearestPoly(&e.target.x, half, &filter, &ref, nearest);
        if (ref) crowd->requestMoveTarget(e.slot, ref, nearest);
    }

    void steer() {
        const bool loopTick = frame % 18 == 0; // the AI's 0.3 s loops
        for (BareEnemy& e : enemies) {
            const float* at = crowd->getAgent(e.slot)->npos;
            if (e.waypoint >= 0 && flatDistance(glm::vec3(at[0], at[1], at[2]), e.target) < soldier.arrival) {
                e.waypoint = (e.waypoint + 1) % 3;
                e.target = e.post + kRouteOffsets[e.waypoint];
                request(e);
            } else if (loopTick) {
                request(e);
            }
            dtCrowdAgent* agent = crowd->getEditableAgent(e.slot);
            if (agent->params.maxSpeed > 0.f && agent->nneis > 0)
                agent->params.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
            else
                agent->params.updateFlags &= static_cast<unsigned char>(~DT_CROWD_OBSTACLE_AVOIDANCE);
        }
    }

    void step() {
        steer();
        crowd->update(kFrame, nullptr);
        syncCapsules();
        castSightRays();
        ++frame;
    }

    void syncCapsules() {
        for (std::size_t i = 0; i < enemies.size(); ++i) {
            const float* p = crowd->getAgent(enemies[i].slot)->npos;
            btCollisionObject& o = *objects[firstCapsule + i];
            o.setWorldTransform(btTransform(btQuaternion::getIdentity(),
                                            btVector3(p[0], p[1] + soldier.height * 0.5f, p[2])));
            world->updateSingleAabb(&o);
        }
    }

    // The measured number of rays, round-robin from the enemies' eyes to the player's chest.
    void castSightRays() {
        if (enemies.empty()) return;
        rayBudget += raysPerFrame;
        const btVector3 chest(kPlayerAt.x, kPlayerAt.y + kPlayerChest, kPlayerAt.z);
        for (; rayBudget >= 1.0; rayBudget -= 1.0) {
            const float* p = crowd->getAgent(enemies[nextEye].slot)->npos;
            nextEye = (nextEye + 1) % enemies.size();
            castAllHits(*world, sight, btVector3(p[0], p[1] + kEnemyEye, p[2]), chest);
            benchmark::DoNotOptimize(sight.m_hitFractions.size());
        }
    }
};

template <int count> void MissionFrameBare(benchmark::State& state) {
    BareMission mission(snapshotFor(count));
    for (int i = 0; i < kWarmUpFrames; ++i)
        mission.step();
    const std::size_t before = gAllocations;
    for (auto _ : state)
        mission.step();
    const double frames = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] = static_cast<double>(gAllocations - before) / frames;
    state.counters["rays_per_frame"] = mission.raysPerFrame;
    state.counters["agents"] = static_cast<double>(mission.enemies.size());
}

// --- both in one run ------------------------------------------------------------------------------

// This machine's speed drifts by tens of percent over seconds, so separate runs of ours and bare
// can catch different spells; the interleaved runs alternate blocks of both (InterleavedBlocks.h).
constexpr int kBlockFrames = 120;
constexpr int kBlocks = 10; // 1200 frames of each side, 20 s of game time

// Per-frame seconds of each side from the interleaved runs so far, by enemy count.
std::map<int, InterleavedSeconds> gInterleaved;

template <int count> void MissionFrameInterleaved(benchmark::State& state) {
    OursMission ours(count);
    if (!spawnedAll(ours, count, state)) return;
    BareMission bare(ours.measure());
    for (int i = 0; i < kWarmUpFrames; ++i)
        bare.step();
    const InterleavedSeconds seconds = runInterleavedBlocks(
        state, kBlockFrames,
        [&] {
            for (int i = 0; i < kBlockFrames; ++i)
                ours.engine.tick(kFrame);
        },
        [&] {
            for (int i = 0; i < kBlockFrames; ++i)
                bare.step();
        });
    state.counters["player_alive"] = ours.player->hitPoints > 0.f ? 1.0 : 0.0;
    if (seconds.frames <= 0.0) return;
    const InterleavedSeconds& result = gInterleaved[count] = seconds;
    // How much more ours grew from the smallest run than bare did over the same enemies.
    const auto smallest = gInterleaved.begin();
    if (smallest->first < count && smallest->second.ours > 0.0 && smallest->second.bare > 0.0 &&
        result.bare > 0.0)
        state.counters["growth_over_bare"] =
            (result.ours / smallest->second.ours) / (result.bare / smallest->second.bare);
}

// Bullet, Detour and Recast allocate through these from the start, so theirs are counted too.
const bool gLibraryAllocatorsCounted = [] {
    gAllocationObserver = traceAllocation;
    countLibraryAllocations();
    return true;
}();

} // namespace

BENCHMARK(MissionFrameOurs<10>)->Name("MissionFrame/10/ours")->Unit(benchmark::kMicrosecond);
BENCHMARK(MissionFrameBare<10>)->Name("MissionFrame/10/bare")->Unit(benchmark::kMicrosecond);
BENCHMARK(MissionFrameOurs<50>)->Name("MissionFrame/50/ours")->Unit(benchmark::kMicrosecond);
BENCHMARK(MissionFrameBare<50>)->Name("MissionFrame/50/bare")->Unit(benchmark::kMicrosecond);
BENCHMARK(MissionFrameOurs<200>)->Name("MissionFrame/200/ours")->Unit(benchmark::kMicrosecond);
BENCHMARK(MissionFrameBare<200>)->Name("MissionFrame/200/bare")->Unit(benchmark::kMicrosecond);
// An iteration is a block of each side; its time is ours per frame.
BENCHMARK(MissionFrameInterleaved<10>)
    ->Name("MissionFrame/10/interleaved")
    ->Iterations(kBlocks)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(MissionFrameInterleaved<200>)
    ->Name("MissionFrame/200/interleaved")
    ->Iterations(kBlocks)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
