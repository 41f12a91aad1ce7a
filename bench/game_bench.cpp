// One frame of a shipped level as the game plays it ("ours"): the real GamePlay scene of the level
// with its HUD, event system and mission, tapped past the briefing and any hint into play, then
// held by two fingers: one pushing the joystick round a slow circle, one dragging the look area
// from side to side. Against it ("bare"), the same navigation and sight work written directly on
// DetourCrowd and Bullet: one crowd update of the level's agents as DetourCrowd held them on our
// side, and as many sight rays per frame as our frame made, against the level's boxes and one
// capsule per agent.
//
// GameFrame/<level>/interleaved runs both sides in one process in alternating blocks of frames
// (InterleavedBlocks.h) and reports ours per frame, bare per frame and their ratio;
// GameFrame/<level>/ours and /bare run one side each. Targets: ours/bare at most 2.0 on every
// shipped level, and no heap allocation in a steady frame. Every allocation is counted (operator
// new and the allocators Bullet, Detour and Recast let us hook): allocs_per_frame over all timed
// frames, allocs_per_frame_without_spawns over those that made no new object (an enemy spawned
// mid-mission is built on the heap). With GAME_BENCH_TRACE=N the first N allocations in timed
// frames print a backtrace. The UI's share of the frame is read with callgrind collecting only
// the timed frames of ours,
//   valgrind --tool=callgrind --toggle-collect='*runMeasuredFrames*' bench/game_bench
//   --benchmark_filter=GameFrame/6/ours/
// comparing EventSystem::onPhase + EventSystem::isPointerOverUI + Selectable::lateUpdate with
// Engine::tick.

#include "bench/AllHitsRay.h"
#include "bench/AllocationCounter.h"
#include "bench/BenchContent.h"
#include "bench/InterleavedBlocks.h"

#include "gameplay/GameController.h"
#include "gameplay/UIController.h"
#include "gameplay/UI_Aim.h"
#include "platform/audio/AudioDevice.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/MathUtil.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInputSource.h"
#include "platform/kit/KitPlayer.h"
#include "platform/nav/NavCrowd.h"
#include "platform/nav/NavMesh.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/scene/SceneManager.h"
#include "platform/touch/TouchJoystick.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "profile/GameConfiguration.h"
#include "scenes/GameScenes.h"
#include "scenes/gameplay/LevelGeometry.h"

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <benchmark/benchmark.h>
#include <btBulletCollisionCommon.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace strike;
using namespace strike::bench;
namespace fs = std::filesystem;

// GAME_BENCH_TRACE=N: backtraces of the first N allocations in timed frames, each frame that
// allocated closed by a line saying whether it made new objects.

constexpr int kShippedLevels = 8;
constexpr float kFrame = 1.f / 60.f;
constexpr int kMostFramesToPlay = 1800; // 30 s to get past the briefing and hints into play
constexpr int kWarmUpFrames = 300;      // 5 s of play: spawners, patrols and routines in their loops
constexpr int kMeasureFrames = 120;     // frames the sight-ray rate is taken over
constexpr int kBlockFrames = 120;
constexpr int kBlocks = 10;    // 1200 frames of each side, 20 s of game time
constexpr int kTapFrames = 12; // frames between two taps of the harness (a tap takes two)
// Finger ids well apart from the desktop mouse (finger 0).
constexpr int kStickFinger = 31, kLookFinger = 32, kTapFinger = 33;
// The player cannot die in the measured frames.
constexpr float kPlayerHitPoints = 1e9f;
// Eye and chest heights (world units above the feet) the bare sight rays run between.
constexpr float kEnemyEye = 1.6f;
constexpr float kPlayerChest = 1.2f;

// --- ours: the game's own frame -----------------------------------------------------------------

// What the bare side replays, taken from our frame once it is warm.
struct AgentSnapshot {
    glm::vec3 position{0.f}, target{0.f};
    dtCrowdAgentParams params{};
};
struct OursSnapshot {
    double raysPerFrame = 0.0;
    std::vector<AgentSnapshot> agents;
    dtObstacleAvoidanceParams avoidance{};
    float maxAgentRadius = 0.f;
    glm::vec3 player{0.f};
};
std::map<int, OursSnapshot> gSnapshots;

bool isSelfOrBelow(const GameObject* hit, const GameObject& object) {
    for (const Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent())
        if (&t->gameObject() == &object) return true;
    return false;
}

class OursGame {
public:
    explicit OursGame(int level) {
        Log::setEcho(false);
        profile_ = fs::temp_directory_path() / ("strikeops-game-bench-" + std::to_string(level));
        fs::remove_all(profile_);
        store_ = PreferenceStore::open(profile_);
        PreferenceStore::setCurrent(store_.get());
        GameConfiguration::firstRunCheck();
        store_->setInt(GameConfiguration::gameSelectedlevel, level);
        engine_ = std::make_unique<Engine>(1);
        Input& input = engine_->addService<Input>();
        fingers_ = &input.addSource<ScriptedInputSource>();
        engine_->addService<AudioDevice>(AudioDevice::Mode::Null);
        SceneManager& scenes = engine_->addService<SceneManager>(*engine_);
        registerGameScenes(scenes, contentDirectory());
        if (!scenes.loadSceneNow("GamePlay")) {
            failure_ = "the gameplay scene could not be loaded";
            return;
        }
        for (int i = 0; i < kMostFramesToPlay && !inPlay(); ++i)
            handsOff();
        if (!inPlay()) {
            failure_ = "the mission did not get into play";
            return;
        }
        if (KitPlayer* player = mission()->_player.get())
            player->hitPoints = player->maxHitPoints = kPlayerHitPoints;
        // The event pass sees the HUD from the frame after it came up.
        bool found = false;
        for (int i = 0; i < kTapFrames && !(found = findControls()); ++i)
            handsOff();
        if (!found) {
            failure_ = "the HUD has no joystick or look area the fingers can reach";
            return;
        }
        for (int i = 0; i < kWarmUpFrames; ++i)
            frame();
    }
    ~OursGame() {
        engine_.reset();
        PreferenceStore::setCurrent(nullptr);
        store_.reset();
        fs::remove_all(profile_);
    }
    OursGame(const OursGame&) = delete;
    OursGame& operator=(const OursGame&) = delete;

    // Empty when the level got into play with both fingers down.
    const std::string& failure() const { return failure_; }
    Engine& engine() { return *engine_; }
    // Frames since measure() spent with a hint up instead of playing.
    int hintFrames() const { return hintFrames_; }

    // One frame of play: the fingers move, then the engine ticks.
    void frame() {
        if (!inPlay()) {
            // A hint came up: the fingers lift, the hint is read and closed, play goes on.
            ++hintFrames_;
            liftFingers();
            handsOff();
            return;
        }
        holdFingers();
        engine_->tick(kFrame);
    }

    bool inPlay() {
        const UIController* ui = this->ui();
        if (!ui) return false;
        const GameObject* hud = ui->hudParent.get();
        const GameObject* hint = ui->hintMenuParent.get();
        return hud && hud->activeInHierarchy() && !(hint && hint->activeInHierarchy());
    }

    // Runs kMeasureFrames frames counting the sight queries, then takes the crowd's state.
    OursSnapshot measure() {
        OursSnapshot snap;
        PhysicsWorld& world = PhysicsWorld::of(engine_->scene());
        const std::uint64_t before = world.queryCount();
        for (int i = 0; i < kMeasureFrames; ++i)
            frame();
        snap.raysPerFrame = static_cast<double>(world.queryCount() - before) / kMeasureFrames;
        hintFrames_ = 0; // counted again over the timed frames
        if (const Transform* body = mission()->playerBody.get()) snap.player = body->position();
        dtCrowd* crowd = NavMesh::of(engine_->scene()).crowd().detourCrowd();
        if (!crowd) return snap;
        snap.avoidance = *crowd->getObstacleAvoidanceParams(0);
        snap.maxAgentRadius = crowd->getQueryHalfExtents()[0]; // placement extents are (r, 1.5 r, r)
        for (int slot = 0; slot < crowd->getAgentCount(); ++slot) {
            const dtCrowdAgent* a = crowd->getAgent(slot);
            if (!a->active) continue;
            AgentSnapshot s;
            s.position = {a->npos[0], a->npos[1], a->npos[2]};
            s.target = a->targetState == DT_CROWDAGENT_TARGET_NONE
                           ? snap.player
                           : glm::vec3(a->targetPos[0], a->targetPos[1], a->targetPos[2]);
            s.params = a->params;
            s.params.userData = nullptr;
            snap.agents.push_back(s);
        }
        return snap;
    }

private:
    GameController* mission() const { return GameController::instance.get(); }
    UIController* ui() const {
        GameController* m = mission();
        return m ? m->ui.get() : nullptr;
    }
    const EventSystem* events() const { return EventSystem::find(*engine_); }

    // A frame before play: start the mission, or read and close the hint that is up.
    void handsOff() {
        if (tapWait_ > 0) --tapWait_;
        if (tapWait_ == 0)
            if (UIController* ui = this->ui()) {
                const GameObject* hint = ui->hintMenuParent.get();
                if (hint && hint->activeInHierarchy()) {
                    const GameObject* details = ui->hintDeatilObj.get();
                    const Transform* gotIt = details && details->activeInHierarchy()
                                                 ? details->transform().find("GotItButton")
                                                 : nullptr;
                    if (gotIt)
                        tap(gotIt->gameObject());
                    else if (const GameObject* offer = ui->hintBtnObj.get())
                        tap(*offer);
                } else if (const GameObject* start = ui->startMissionBtn.get()) {
                    tap(*start);
                }
            }
        engine_->tick(kFrame);
    }

    // Taps the centre of `button` when it is the topmost target there.
    void tap(const GameObject& button) {
        const EventSystem* es = events();
        const RectTransform* rect = button.getComponent<RectTransform>();
        if (!es || !rect || !button.activeInHierarchy()) return;
        const glm::vec2 at = rect->screenRect().center();
        if (!isSelfOrBelow(es->raycast(at), button)) return;
        fingers_->tap(kTapFinger, at);
        tapWait_ = kTapFrames;
    }

    bool findControls() {
        Scene& scene = engine_->scene();
        const TouchJoystick* stick = scene.findObjectOfType<TouchJoystick>(true);
        const UI_Aim* aim = scene.findObjectOfType<UI_Aim>(true);
        const EventSystem* es = events();
        if (!stick || !aim || !es) return false;
        const Rect s = stick->getComponent<RectTransform>()->screenRect();
        stickCentre_ = s.center();
        stickRadius_ = 0.5f * std::min(s.width(), s.height());
        // The first point of a grid over the look area where the area is the topmost target, with
        // room for the drag on both sides.
        const Rect r = aim->getComponent<RectTransform>()->screenRect();
        constexpr int kSteps = 8;
        for (int i = 0; i < kSteps * kSteps; ++i) {
            const glm::vec2 p =
                r.min + r.size * glm::vec2((i % kSteps + 0.5f) / kSteps, (i / kSteps + 0.5f) / kSteps);
            if (isSelfOrBelow(es->raycast(p), aim->gameObject()) &&
                isSelfOrBelow(es->raycast(p + glm::vec2(kLookSwing, 0.f)), aim->gameObject()) &&
                isSelfOrBelow(es->raycast(p - glm::vec2(kLookSwing, 0.f)), aim->gameObject())) {
                lookAnchor_ = p;
                return true;
            }
        }
        return false;
    }

    // The stick pushed part way round a circle of 4 s, the look finger swinging 1 s each way.
    void holdFingers() {
        constexpr float kTurn = 6.2831853f;
        if (!fingersDown_) {
            fingers_->press(kStickFinger, stickCentre_);
            fingers_->press(kLookFinger, lookAnchor_);
            fingersDown_ = true;
            return;
        }
        ++heldFrames_;
        const float stickAngle = kTurn * static_cast<float>(heldFrames_) / 240.f;
        fingers_->moveTo(kStickFinger,
                         stickCentre_ + kStickPush * stickRadius_ *
                                            glm::vec2(std::sin(stickAngle), std::cos(stickAngle)));
        const float swing = std::sin(kTurn * static_cast<float>(heldFrames_) / 120.f);
        fingers_->moveTo(kLookFinger, lookAnchor_ + glm::vec2(kLookSwing * swing, 0.f));
    }

    void liftFingers() {
        if (!fingersDown_) return;
        fingers_->release(kStickFinger);
        fingers_->release(kLookFinger);
        fingersDown_ = false;
    }

    static constexpr float kLookSwing = 60.f;  // pixels each way
    static constexpr float kStickPush = 0.35f; // of the stick's radius: a walk round a small circle

    fs::path profile_;
    std::unique_ptr<PreferenceStore> store_;
    std::unique_ptr<Engine> engine_;
    ScriptedInputSource* fingers_ = nullptr;
    std::string failure_;
    int tapWait_ = 0;
    glm::vec2 stickCentre_{0.f}, lookAnchor_{0.f};
    float stickRadius_ = 0.f;
    bool fingersDown_ = false;
    long heldFrames_ = 0;
    int hintFrames_ = 0;
};

// Allocations in timed frames of ours, and those in frames that made no new object (a spawned
// enemy is built on the heap; a steady frame should allocate nothing).
struct FrameAllocations {
    std::size_t all = 0, withoutNewObjects = 0, framesWithout = 0;
};

// The timed frames of ours; kept out of line so callgrind can collect just these.
[[gnu::noinline]] void runMeasuredFrames(OursGame& game, int frames, FrameAllocations& counted) {
    gTracing = gTracesLeft > 0;
    for (int i = 0; i < frames; ++i) {
        const std::size_t objects = game.engine().scene().objects().size();
        const std::size_t before = gAllocations;
        game.frame();
        const std::size_t made = gAllocations - before;
        counted.all += made;
        const bool spawned = game.engine().scene().objects().size() > objects;
        if (!spawned) {
            counted.withoutNewObjects += made;
            ++counted.framesWithout;
        }
        if (gTracing && made > 0) {
            char line[64];
            const int n = std::snprintf(line, sizeof line, "--- end of a frame %s new objects\n",
                                        spawned ? "with" : "without");
            [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, line, static_cast<std::size_t>(n));
        }
    }
    gTracing = false;
}

void reportAllocations(benchmark::State& state, const FrameAllocations& counted, double frames) {
    state.counters["allocs_per_frame"] = static_cast<double>(counted.all) / frames;
    state.counters["allocs_per_frame_without_spawns"] =
        counted.framesWithout ? static_cast<double>(counted.withoutNewObjects) / counted.framesWithout : 0.0;
}

void GameFrameOurs(benchmark::State& state, int level) {
    OursGame game(level);
    if (!game.failure().empty()) {
        state.SkipWithError(game.failure().c_str());
        return;
    }
    gSnapshots[level] = game.measure();
    FrameAllocations counted;
    for (auto _ : state)
        runMeasuredFrames(game, 1, counted);
    reportAllocations(state, counted, static_cast<double>(state.iterations()));
    state.counters["agents"] = static_cast<double>(gSnapshots[level].agents.size());
    state.counters["rays_per_frame"] = gSnapshots[level].raysPerFrame;
    state.counters["hint_frames"] = game.hintFrames();
    state.counters["in_play"] = game.inPlay() ? 1.0 : 0.0;
}

// --- bare: the same work on DetourCrowd and Bullet ------------------------------------------------

const LevelRecord* levelRecord(int level) {
    const std::vector<LevelRecord>& levels = shippedContent("game_bench").levels;
    return level >= 1 && level <= static_cast<int>(levels.size())
               ? &levels[static_cast<std::size_t>(level - 1)]
               : nullptr;
}

// The snapshot from our frame at `level`, made now when that run was filtered out.
const OursSnapshot* snapshotFor(int level) {
    auto found = gSnapshots.find(level);
    if (found != gSnapshots.end()) return &found->second;
    OursGame game(level);
    if (!game.failure().empty()) return nullptr;
    return &(gSnapshots[level] = game.measure());
}

// One replayed agent: it walks between where it was and where it was heading, re-asking for its
// target on the AI's 0.3 s loop.
struct BareAgent {
    int slot = -1;
    glm::vec3 from{0.f}, to{0.f};
    bool outward = true;
};

class BareGame {
public:
    BareGame(const LevelRecord& level, const OursSnapshot& snap) : snap_(snap) {
        Log::setEcho(false);
        mesh_.bake(gameplay_scene::navGeometryOf(level), gameplay_scene::navSettingsOf(level));
        world_ = std::make_unique<btCollisionWorld>(&dispatcher_, &broadphase_, &configuration_);
        buildStatics(level);
        buildCrowd();
    }
    ~BareGame() {
        for (const auto& o : objects_)
            world_->removeCollisionObject(o.get());
        dtFreeCrowd(crowd_);
    }
    BareGame(const BareGame&) = delete;
    BareGame& operator=(const BareGame&) = delete;

    bool ready() const { return crowd_ != nullptr && mesh_.detourMesh() != nullptr; }
    std::size_t agents() const { return agents_.size(); }

    void step() {
        steer();
        crowd_->update(kFrame, nullptr);
        syncCapsules();
        castSightRays();
        ++frame_;
    }

private:
    void buildStatics(const LevelRecord& level) {
        // The pieces as the level builder places them: a box turned by its yaw, a ramp's slab
        // pitched to its slope.
        for (const GeometryRecord& g : level.geometry) {
            const glm::vec3 extents =
                g.kind == GeometryRecord::Kind::Ramp ? glm::vec3(g.size.x, g.size.y, g.slabLength()) : g.size;
            const glm::quat q = math::fromEuler(glm::vec3(-g.slopeDegrees(), g.yaw, 0.f));
            boxShapes_.push_back(
                std::make_unique<btBoxShape>(btVector3(extents.x, extents.y, extents.z) * 0.5f));
            auto o = std::make_unique<btCollisionObject>();
            o->setCollisionShape(boxShapes_.back().get());
            o->setWorldTransform(
                btTransform(btQuaternion(q.x, q.y, q.z, q.w), btVector3(g.center.x, g.center.y, g.center.z)));
            world_->addCollisionObject(o.get(), 1, -1);
            objects_.push_back(std::move(o));
        }
        firstCapsule_ = objects_.size();
        for (const AgentSnapshot& a : snap_.agents) {
            capsuleShapes_.push_back(std::make_unique<btCapsuleShape>(
                a.params.radius, std::max(0.1f, a.params.height - 2.f * a.params.radius)));
            auto o = std::make_unique<btCollisionObject>();
            o->setCollisionShape(capsuleShapes_.back().get());
            world_->addCollisionObject(o.get(), 2, -1);
            objects_.push_back(std::move(o));
        }
    }

    void buildCrowd() {
        if (!mesh_.detourMesh()) return;
        crowd_ = dtAllocCrowd();
        crowd_->init(NavCrowd::kMaxAgents, std::max(snap_.maxAgentRadius, 0.1f), mesh_.detourMesh());
        crowd_->setObstacleAvoidanceParams(0, &snap_.avoidance);
        for (const AgentSnapshot& a : snap_.agents) {
            BareAgent agent;
            agent.slot = crowd_->addAgent(&a.position.x, &a.params);
            agent.from = a.position;
            agent.to = a.target;
            if (agent.slot < 0) continue;
            agents_.push_back(agent);
            request(agent);
        }
    }

    void request(const BareAgent& a) {
        dtPolyRef ref = 0;
        float nearest[3];
        const float half[3] = {2.f, 4.f, 2.f};
        const glm::vec3& target = a.outward ? a.to : a.from;
        mesh_.detourQuery()->findNearestPoly(&target.x, half, &filter_, &ref, nearest);
        if (ref) crowd_->requestMoveTarget(a.slot, ref, nearest);
    }

    void steer() {
        const bool loopTick = frame_ % 18 == 0;
        for (BareAgent& a : agents_) {
            const float* at = crowd_->getAgent(a.slot)->npos;
            const glm::vec3& target = a.outward ? a.to : a.from;
            if (std::hypot(at[0] - target.x, at[2] - target.z) < 1.f) {
                a.outward = !a.outward;
                request(a);
            } else if (loopTick) {
                request(a);
            }
        }
    }

    void syncCapsules() {
        for (std::size_t i = 0; i < agents_.size(); ++i) {
            const dtCrowdAgent* a = crowd_->getAgent(agents_[i].slot);
            btCollisionObject& o = *objects_[firstCapsule_ + i];
            o.setWorldTransform(
                btTransform(btQuaternion::getIdentity(),
                            btVector3(a->npos[0], a->npos[1] + a->params.height * 0.5f, a->npos[2])));
            world_->updateSingleAabb(&o);
        }
    }

    // The measured number of rays, round-robin from the agents' eyes to the player's chest (from
    // above the player when the level has no agents).
    void castSightRays() {
        rayBudget_ += snap_.raysPerFrame;
        const btVector3 chest(snap_.player.x, snap_.player.y + kPlayerChest, snap_.player.z);
        for (; rayBudget_ >= 1.0; rayBudget_ -= 1.0) {
            btVector3 eye = chest + btVector3(0.f, 10.f, 0.f);
            if (!agents_.empty()) {
                const float* p = crowd_->getAgent(agents_[nextEye_].slot)->npos;
                nextEye_ = (nextEye_ + 1) % agents_.size();
                eye = btVector3(p[0], p[1] + kEnemyEye, p[2]);
            }
            castAllHits(*world_, sight_, eye, chest);
            benchmark::DoNotOptimize(sight_.m_hitFractions.size());
        }
    }

    OursSnapshot snap_;
    NavMesh mesh_; // the same bake; only its Detour mesh and query are used
    dtCrowd* crowd_ = nullptr;
    dtQueryFilter filter_;
    std::vector<BareAgent> agents_;
    btDefaultCollisionConfiguration configuration_;
    btCollisionDispatcher dispatcher_{&configuration_};
    btDbvtBroadphase broadphase_;
    std::unique_ptr<btCollisionWorld> world_;
    std::vector<std::unique_ptr<btBoxShape>> boxShapes_;
    std::vector<std::unique_ptr<btCapsuleShape>> capsuleShapes_;
    std::vector<std::unique_ptr<btCollisionObject>> objects_; // the pieces, then one capsule per agent
    std::size_t firstCapsule_ = 0;
    btCollisionWorld::AllHitsRayResultCallback sight_{btVector3(0, 0, 0), btVector3(0, 0, 1)};
    long frame_ = 0;
    double rayBudget_ = 0.0;
    std::size_t nextEye_ = 0;
};

void GameFrameBare(benchmark::State& state, int level) {
    const LevelRecord* record = levelRecord(level);
    const OursSnapshot* snap = record ? snapshotFor(level) : nullptr;
    if (!snap) {
        state.SkipWithError("the level could not be played on our side");
        return;
    }
    BareGame bare(*record, *snap);
    if (!bare.ready()) {
        state.SkipWithError("the level's navigation mesh could not be baked");
        return;
    }
    for (int i = 0; i < kWarmUpFrames; ++i)
        bare.step();
    const std::size_t before = gAllocations;
    for (auto _ : state)
        bare.step();
    const double frames = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] = static_cast<double>(gAllocations - before) / frames;
    state.counters["agents"] = static_cast<double>(bare.agents());
    state.counters["rays_per_frame"] = snap->raysPerFrame;
}

// --- both in one run ------------------------------------------------------------------------------

// Alternating blocks of frames, so both sides meet the same spells of this machine's speed.
void GameFrameInterleaved(benchmark::State& state, int level) {
    const LevelRecord* record = levelRecord(level);
    OursGame ours(level);
    if (!record || !ours.failure().empty()) {
        state.SkipWithError(record ? ours.failure().c_str() : "no such level");
        return;
    }
    const OursSnapshot snap = ours.measure();
    BareGame bare(*record, snap);
    if (!bare.ready()) {
        state.SkipWithError("the level's navigation mesh could not be baked");
        return;
    }
    for (int i = 0; i < kWarmUpFrames; ++i)
        bare.step();
    FrameAllocations counted;
    const InterleavedSeconds seconds = runInterleavedBlocks(
        state, kBlockFrames, [&] { runMeasuredFrames(ours, kBlockFrames, counted); },
        [&] {
            for (int i = 0; i < kBlockFrames; ++i)
                bare.step();
        });
    reportAllocations(state, counted, seconds.frames);
    state.counters["agents"] = static_cast<double>(bare.agents());
    state.counters["rays_per_frame"] = snap.raysPerFrame;
    state.counters["hint_frames"] = ours.hintFrames();
    state.counters["in_play"] = ours.inPlay() ? 1.0 : 0.0;
}

// Bullet, Detour and Recast allocate through these from the start, so theirs are counted too.
const bool gRegistered = [] {
    gAllocationObserver = traceAllocation;
    if (const char* traces = std::getenv("GAME_BENCH_TRACE")) gTracesLeft = std::atoi(traces);
    countLibraryAllocations();
    for (int level = 1; level <= kShippedLevels; ++level) {
        const std::string name = "GameFrame/" + std::to_string(level);
        benchmark::RegisterBenchmark((name + "/ours").c_str(),
                                     [level](benchmark::State& s) { GameFrameOurs(s, level); })
            ->Iterations(kBlocks * kBlockFrames)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark((name + "/bare").c_str(),
                                     [level](benchmark::State& s) { GameFrameBare(s, level); })
            ->Iterations(kBlocks * kBlockFrames)
            ->Unit(benchmark::kMicrosecond);
        // An iteration is a block of each side; its time is ours per frame.
        benchmark::RegisterBenchmark((name + "/interleaved").c_str(),
                                     [level](benchmark::State& s) { GameFrameInterleaved(s, level); })
            ->Iterations(kBlocks)
            ->UseManualTime()
            ->Unit(benchmark::kMicrosecond);
    }
    return true;
}();

} // namespace

BENCHMARK_MAIN();
