// Physics queries through PhysicsWorld ("ours") against the same Bullet calls written directly
// ("bare"), over one level of 200 static boxes and 50 enemy capsules. The ratio ours/bare is the
// engine's overhead; the target is at most 1.3. Every allocation (operator new and Bullet's own
// allocator) is counted, and each benchmark reports allocations per query in steady state.

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Layers.h"
#include "platform/physics/PhysicsWorld.h"

#include <LinearMath/btAlignedAllocator.h>
#include <benchmark/benchmark.h>
#include <btBulletCollisionCommon.h>
#include <cstdlib>
#include <memory>
#include <new>
#include <random>
#include <vector>

// --- allocation counting -------------------------------------------------------------------------

#include "bench/AllHitsRay.h"
#include "bench/AllocationCounter.h"

namespace {

using namespace strike;
using namespace strike::bench;

// Builds one random level, loads it into an engine scene and into a plain Bullet world, and times
// the same rays and sphere sweeps against each. main installs the counting allocator and registers
// the benchmarks; each world is then built when a benchmark first asks for it and kept until exit.
// Every benchmark passes its queries as one function to run, which warms up, times and turns the
// totals into per-query figures. The level is generated once and read by both sides, so neither
// can drift from the other.
constexpr int kBoxes = 200;
constexpr int kCapsules = 50;
constexpr int kRays = 1000;
constexpr int kSweeps = 100;
constexpr int kEnemyLayer = 13;
constexpr float kRayLength = 80.f;
constexpr float kSweepRadius = 0.3f;

struct BoxDef {
    // size holds full edge lengths, not half extents, and yaw below is in degrees.
    glm::vec3 position, size;
    float yaw;
    int layer;
};
struct CapsuleDef {
    // The foot of the capsule; both sides raise the shape's centre by 0.9.
    glm::vec3 position;
};
struct Ray {
    glm::vec3 origin, direction;
};

// The level and the queries, the same for both sides.
struct Level {
    std::vector<BoxDef> boxes;
    std::vector<CapsuleDef> capsules;
    std::vector<Ray> rays;

    Level() {
        std::mt19937 rng(1234);
        std::uniform_real_distribution<float> across(-50.f, 50.f), size(0.5f, 6.f), unit(-1.f, 1.f),
            yaw(0.f, 360.f);
        // The floor counts as one of the kBoxes, which is why the loop starts at 1. One unit thick
        // and centred at -0.5, its top is at y = 0.
        boxes.push_back({{0, -0.5f, 0}, {100, 1, 100}, 0.f, 0}); // floor
        for (int i = 1; i < kBoxes; ++i) {
            glm::vec3 s(size(rng), size(rng), size(rng));
            // Half the height as y stands the box on the floor. Every fifth index goes on layer
            // 11: of the 199 boxes, 39 land there and 160 on layer 10.
            boxes.push_back({{across(rng), s.y * 0.5f, across(rng)}, s, yaw(rng), i % 5 == 0 ? 11 : 10});
        }
        for (int i = 0; i < kCapsules; ++i)
            capsules.push_back({{across(rng), 0.f, across(rng)}});
        for (int i = 0; i < kRays; ++i) {
            // The vertical part spans -0.12 to 0.08 before normalising, so most rays run nearly
            // level and cross many boxes instead of ending at once in the floor or sky.
            glm::vec3 d(unit(rng), unit(rng) * 0.1f - 0.02f, unit(rng));
            // Unit length matters: the bare side multiplies direction by kRayLength to find the
            // end point, so this makes each ray exactly 80 long. Origins start 0.5 to 1.5 above
            // the floor.
            rays.push_back({{across(rng), 1.f + unit(rng) * 0.5f, across(rng)}, glm::normalize(d)});
        }
    }
};

const Level& level() {
    static const Level l;
    return l;
}

// --- ours ----------------------------------------------------------------------------------------

struct Ours {
    Engine engine{1};
    // Borrowed from the engine's scene, and valid only while engine lives.
    PhysicsWorld* world = nullptr;

    Ours() {
        Log::setEcho(false);
        Scene& scene = engine.scene();
        for (const BoxDef& b : level().boxes) {
            GameObject& o = scene.createObject("Box");
            o.setLayer(b.layer);
            o.transform().setPosition(b.position);
            o.transform().setEulerAngles({0, b.yaw, 0});
            o.addComponent<BoxCollider>(b.size);
        }
        for (const CapsuleDef& c : level().capsules) {
            GameObject& o = scene.createObject("Enemy");
            o.setLayer(kEnemyLayer);
            o.transform().setPosition(c.position);
            o.addComponent<CapsuleCollider>(0.4f, 1.8f, 1, glm::vec3(0, 0.9f, 0));
        }
        world = &PhysicsWorld::of(scene);
        // Runs after every collider is added, so no benchmark has to pay for this first sync.
        engine.tick(1.f / 60.f); // syncs and balances the tree
    }
};

Ours& ours() {
    static Ours o;
    return o;
}

// --- bare: the same Bullet world and calls, written directly -------------------------------------

struct Bare {
    // Declaration order matters: the dispatcher, broadphase and world each use members above them,
    // and members are destroyed in reverse.
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btCollisionWorld world{&dispatcher, &broadphase, &configuration};
    // Bullet keeps only raw pointers, so these two vectors own the shapes and objects. Objects are
    // declared last and so go before the shapes they point to.
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;

    void add(std::unique_ptr<btCollisionShape> shape, const btTransform& pose, int layer) {
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(shape.get());
        object->setWorldTransform(pose);
        // The layer becomes a single group bit, for example 1 << 13 = 8192 for capsules, which a
        // query's mask is tested against. The mask of -1 lets the object accept every group.
        world.addCollisionObject(object.get(), 1 << layer, -1);
        // Moving a unique_ptr leaves its target where it is, so the pointers already given to
        // Bullet stay valid.
        shapes.push_back(std::move(shape));
        objects.push_back(std::move(object));
    }

    Bare() {
        for (const BoxDef& b : level().boxes) {
            btQuaternion q(btVector3(0, 1, 0), glm::radians(b.yaw));
            // btBoxShape takes half extents, so the floor's 100 x 1 x 100 becomes 50 x 0.5 x 50.
            add(std::make_unique<btBoxShape>(btVector3(b.size.x, b.size.y, b.size.z) * 0.5f),
                btTransform(q, btVector3(b.position.x, b.position.y, b.position.z)), b.layer);
        }
        // Bullet's capsule height excludes the round ends: 1.8 - 2 x 0.4 = 1.0 between the sphere
        // centres, which gives the full 1.8.
        for (const CapsuleDef& c : level().capsules)
            add(std::make_unique<btCapsuleShape>(0.4f, 1.8f - 0.8f),
                btTransform(btQuaternion::getIdentity(),
                            btVector3(c.position.x, c.position.y + 0.9f, c.position.z)),
                kEnemyLayer);
        // Rebalances the broadphase tree once, after all the inserts, so queries do not run on a
        // tree shaped by insertion order.
        broadphase.optimize();
    }
    ~Bare() {
        // The vectors are destroyed before world, whose destructor still visits any object it
        // holds. Removing them first keeps it from touching freed memory.
        for (auto& o : objects)
            world.removeCollisionObject(o.get());
    }
};

Bare& bare() {
    static Bare b;
    return b;
}

btVector3 bt(const glm::vec3& v) { return btVector3(v.x, v.y, v.z); }

// Runs `pass` once to warm the buffers, then times it, reporting allocations and hits per query.
template <class Pass> void run(benchmark::State& state, int queries, Pass pass) {
    // This pass comes before the timed loop, so one-off buffer growth shows up in neither the time
    // nor the count.
    std::size_t hits = pass();
    std::size_t allocations = 0;
    for (auto _ : state) {
        // Counting around pass() alone leaves out anything the benchmark library allocates between
        // iterations.
        std::size_t before = gAllocations;
        hits = pass();
        allocations += gAllocations - before;
        benchmark::DoNotOptimize(hits);
    }
    // queries must match what one pass really performs. 50 iterations of 1000 rays make 50000, the
    // divisor for the allocations.
    double total = static_cast<double>(state.iterations()) * queries;
    state.counters["allocs_per_query"] = static_cast<double>(allocations) / total;
    // hits holds only the last pass, so it is divided by queries and not by total: 2500 hits over
    // 1000 rays give 2.5.
    state.counters["hits_per_query"] = static_cast<double>(hits) / queries;
    state.SetItemsProcessed(static_cast<std::int64_t>(total));
}

void raycastAllOurs(benchmark::State& state) {
    // Fetching the world here builds it on first use, ahead of the timing in run.
    PhysicsWorld& world = *ours().world;
    run(state, kRays, [&] {
        std::size_t hits = 0;
        for (const Ray& r : level().rays)
            hits += world.raycastAll(r.origin, r.direction, kRayLength).size();
        return hits;
    });
}

void raycastAllBare(benchmark::State& state) {
    btCollisionWorld& world = bare().world;
    // One callback serves all the rays. castAllHits is given each ray's own ends, so the zeros
    // here are not what gets cast.
    btCollisionWorld::AllHitsRayResultCallback cb(btVector3(0, 0, 0), btVector3(0, 0, 0));
    // The mask is set by hand because Bullet's default would accept every layer.
    cb.m_collisionFilterMask = static_cast<int>(Layers::kDefaultRaycastLayers);
    run(state, kRays, [&] {
        std::size_t hits = 0;
        for (const Ray& r : level().rays) {
            castAllHits(world, cb, bt(r.origin), bt(r.origin + r.direction * kRayLength));
            // Has to be read before the next cast reuses the callback.
            hits += static_cast<std::size_t>(cb.m_collisionObjects.size());
        }
        return hits;
    });
}

void sphereCastOurs(benchmark::State& state) {
    PhysicsWorld& world = *ours().world;
    run(state, kSweeps, [&] {
        std::size_t hits = 0;
        for (int i = 0; i < kSweeps; ++i) {
            // Sweeps use the first kSweeps of the stored rays, so kSweeps must not exceed kRays.
            const Ray& r = level().rays[i];
            // Each sweep adds 0 or 1, so hits_per_query is the share of sweeps that hit something.
            hits += world.sphereCast(r.origin, kSweepRadius, r.direction, kRayLength).has_value();
        }
        return hits;
    });
}

void sphereCastBare(benchmark::State& state) {
    btCollisionWorld& world = bare().world;
    btSphereShape sphere(kSweepRadius);
    run(state, kSweeps, [&] {
        std::size_t hits = 0;
        for (int i = 0; i < kSweeps; ++i) {
            const Ray& r = level().rays[i];
            btVector3 from = bt(r.origin), to = bt(r.origin + r.direction * kRayLength);
            // A new callback for each sweep, because it remembers the closest fraction so far; a
            // reused one would reject hits farther off than the previous sweep's.
            btCollisionWorld::ClosestConvexResultCallback cb(from, to);
            cb.m_collisionFilterMask = static_cast<int>(Layers::kDefaultRaycastLayers);
            world.convexSweepTest(&sphere, btTransform(btQuaternion::getIdentity(), from),
                                  btTransform(btQuaternion::getIdentity(), to), cb);
            hits += cb.hasHit();
        }
        return hits;
    });
}

// Steady-state allocation check of the other queries (no bare twin needed).
void otherQueriesOurs(benchmark::State& state) {
    PhysicsWorld& world = *ours().world;
    // Three queries are made per ray, so one pass counts as 300.
    run(state, 3 * kSweeps, [&] {
        std::size_t hits = 0;
        for (int i = 0; i < kSweeps; ++i) {
            const Ray& r = level().rays[i];
            hits += world.raycast(r.origin, r.direction, kRayLength).has_value();
            hits += world.linecast(r.origin, r.origin + r.direction * 20.f).has_value();
            // An overlap can add several hits at once, so hits_per_query here is not a share and
            // may exceed 1.
            hits += world.overlapSphere(r.origin, 4.f).size();
        }
        return hits;
    });
}

} // namespace

int main(int argc, char** argv) {
    // Before any Bullet object exists, so every Bullet allocation is counted and freed alike.
    btAlignedAllocSetCustom(bulletAlloc, libraryFree);
    // Registration stores only the function, so neither world is built until
    // RunSpecifiedBenchmarks calls it.
    benchmark::RegisterBenchmark("RaycastAll/ours", raycastAllOurs)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("RaycastAll/bare", raycastAllBare)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("SphereCast/ours", sphereCastOurs)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("SphereCast/bare", sphereCastBare)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("OtherQueries/ours", otherQueriesOurs)->Unit(benchmark::kMicrosecond);
    benchmark::Initialize(&argc, argv);
    // Initialize has already removed the flags it knows, so anything left over is a mistake and
    // stops the program before any benchmark runs.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
