#include "platform/nav/NavMeshAgent.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Transform.h"
#include "platform/nav/NavMesh.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <glm/geometric.hpp>
#include <limits>

namespace strike {

namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();
// Within this of its goal an agent has arrived even when it is barely moving.
constexpr float kArriveTolerance = 0.01f;
// Below this speed an agent keeps its facing.
constexpr float kTurnMinSpeed = 0.05f;
// Moves of the Transform smaller than this (squared) are our own writes read back.
constexpr float kMovedEpsilonSqr = 1e-8f;

glm::vec3 toVec(const float* v) { return {v[0], v[1], v[2]}; }
float flatDistance(const glm::vec3& a, const glm::vec3& b) { return std::hypot(a.x - b.x, a.z - b.z); }
bool finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool pending(const dtCrowdAgent& a) {
    return a.targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
           a.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           a.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

} // namespace

NavMeshAgent::NavMeshAgent(const NavMeshAgent& other)
    : Component(other), speed_(other.speed_), acceleration_(other.acceleration_),
      angularSpeed_(other.angularSpeed_), stoppingDistance_(other.stoppingDistance_), radius_(other.radius_),
      height_(other.height_), baseOffset_(other.baseOffset_), autoBraking_(other.autoBraking_),
      updatePosition_(other.updatePosition_), updateRotation_(other.updateRotation_) {}

// --- configuration ---

void NavMeshAgent::setSpeed(float unitsPerSecond) {
    speed_ = std::isfinite(unitsPerSecond) && unitsPerSecond > 0.f ? unitsPerSecond : 0.f;
    applyParams();
}

void NavMeshAgent::setAcceleration(float unitsPerSecondSquared) {
    acceleration_ =
        std::isfinite(unitsPerSecondSquared) && unitsPerSecondSquared > 0.f ? unitsPerSecondSquared : 0.f;
    applyParams();
}

void NavMeshAgent::setRadius(float radius) {
    if (radius > kMaxNavAgentRadius) {
        Log::error("NavMeshAgent::setRadius: '", gameObject().name(), "': radius ", radius, " is more than ",
                   kMaxNavAgentRadius, "; kept ", radius_);
        return;
    }
    radius_ = std::isfinite(radius) && radius > 0.f ? radius : 0.f;
    applyParams();
}

void NavMeshAgent::setHeight(float height) {
    height_ = std::isfinite(height) && height > 0.01f ? height : 0.01f;
    applyParams();
}

void NavMeshAgent::setStopped(bool stopped) {
    if (stopped_ == stopped) return;
    stopped_ = stopped;
    applyParams();
}

dtCrowdAgent* NavMeshAgent::crowdAgent() const {
    if (slot_ < 0 || !mesh_) return nullptr;
    dtCrowd* crowd = mesh_->crowd().detourCrowd();
    return crowd ? crowd->getEditableAgent(slot_) : nullptr;
}

void NavMeshAgent::fillParams(dtCrowdAgentParams& p) const {
    p = dtCrowdAgentParams{};
    const float reach = std::max(radius_, 0.1f);
    p.radius = radius_;
    p.height = height_;
    p.maxAcceleration = acceleration_;
    p.maxSpeed = stopped_ ? 0.f : speed_;
    p.collisionQueryRange = reach * 8.f;
    p.pathOptimizationRange = reach * 30.f;
    p.separationWeight = 2.f;
    // Obstacle avoidance is switched per step (see steerAroundOthers).
    p.updateFlags =
        DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_SEPARATION;
    p.obstacleAvoidanceType = 0;
    p.queryFilterType = 0;
    p.userData = const_cast<NavMeshAgent*>(this);
}

void NavMeshAgent::applyParams() {
    if (!crowdAgent()) return;
    dtCrowdAgentParams params;
    fillParams(params);
    mesh_->crowd().detourCrowd()->updateAgentParameters(slot_, &params);
}

// --- lifecycle and crowd membership ---

void NavMeshAgent::onEnable() {
    mesh_ = &NavMesh::of(scene());
    mesh_->crowd().attach(*this);
}

void NavMeshAgent::onDisable() {
    if (mesh_) mesh_->crowd().detach(*this);
    mesh_ = nullptr;
}

float NavMeshAgent::joinDistance() const { return std::max(height_, 2.f * radius_); }

glm::vec3 NavMeshAgent::feet() const { return transform().position() - glm::vec3(0.f, baseOffset_, 0.f); }

void NavMeshAgent::reportOffMesh(const glm::vec3& at, const char* reason) {
    if (offMeshReported_) return;
    offMeshReported_ = true;
    Log::warning("NavMeshAgent: '", gameObject().name(), "' at (", at.x, ", ", at.y, ", ", at.z,
                 ") is not on the navigation mesh: ", reason);
}

void NavMeshAgent::joinCrowd() {
    if (!mesh_ || slot_ >= 0) return;
    snapKept_ = false; // a new mesh (or scene) may have other points
    const glm::vec3 at = rejoinPending_ ? rejoinPosition_ : feet();
    rejoinPending_ = false;
    writtenVersion_ = transform().version();
    writtenPosition_ = transform().position();
    dtCrowd* crowd = mesh_->crowd().detourCrowd();
    if (!crowd) return reportOffMesh(at, "no navigation mesh is baked");
    const std::optional<NavHit> hit = mesh_->samplePosition(at, joinDistance());
    if (!hit) return reportOffMesh(at, "no mesh point is near enough");
    dtCrowdAgentParams params;
    fillParams(params);
    const int slot = crowd->addAgent(&hit->position.x, &params);
    if (slot < 0) return reportOffMesh(at, "the crowd is full");
    slot_ = slot;
    offMeshReported_ = false;
    cornersFresh_ = false;
    writeTransform(*crowd->getAgent(slot_), 0.f);
}

void NavMeshAgent::leaveCrowd(bool keepPlace) {
    if (dtCrowdAgent* agent = crowdAgent()) {
        if (keepPlace) {
            rejoinPosition_ = toVec(agent->npos);
            rejoinPending_ = true;
        }
        mesh_->crowd().detourCrowd()->removeAgent(slot_);
    }
    slot_ = -1;
    cornersFresh_ = false;
    snapKept_ = false;
    if (!keepPlace) clearPath();
}

void NavMeshAgent::rejoinCrowd() {
    const bool hadPath = motion_ != Motion::Idle;
    joinCrowd();
    if (slot_ < 0 || !hadPath || !setDestination(destination_)) clearPath();
}

void NavMeshAgent::loseMesh() {
    slot_ = -1;
    mesh_ = nullptr;
    snapKept_ = false;
    rejoinPending_ = false;
    clearPath();
}

void NavMeshAgent::clearPath() {
    motion_ = Motion::Idle;
    pathStatus_ = NavPathStatus::Invalid;
}

bool NavMeshAgent::relocate(const glm::vec3& feetPosition, bool keepDestination) {
    const bool hadPath = keepDestination && motion_ != Motion::Idle;
    leaveCrowd(false);
    rejoinPosition_ = feetPosition;
    rejoinPending_ = true;
    joinCrowd();
    if (slot_ < 0) return false;
    if (hadPath) setDestination(destination_);
    return true;
}

bool NavMeshAgent::warp(const glm::vec3& position) {
    if (!mesh_ || !mesh_->crowd().detourCrowd() || !finite(position)) return false;
    const glm::vec3 target = position - glm::vec3(0.f, baseOffset_, 0.f);
    // A warp to nowhere leaves the agent where it is.
    if (!mesh_->samplePosition(target, joinDistance())) return false;
    offMeshReported_ = false;
    return relocate(target, false);
}

// Other code moved the Transform since our last write: the agent goes where it was put.
bool NavMeshAgent::followTransform() {
    if (!updatePosition_) return false;
    const std::uint64_t version = transform().version();
    if (version == writtenVersion_) return false;
    writtenVersion_ = version;
    const glm::vec3 now = transform().position();
    const glm::vec3 delta = now - writtenPosition_;
    if (glm::dot(delta, delta) < kMovedEpsilonSqr) return false;
    writtenPosition_ = now;
    relocate(now - glm::vec3(0.f, baseOffset_, 0.f), true);
    return true;
}

void NavMeshAgent::writeTransform(const dtCrowdAgent& agent, float dt) {
    Transform& t = transform();
    const glm::vec3 was = t.position();
    const glm::quat facing = t.rotation();
    glm::vec3 at = was;
    glm::quat turned = facing;
    if (updatePosition_) at = toVec(agent.npos) + glm::vec3(0.f, baseOffset_, 0.f);
    if (updateRotation_ && dt > 0.f) {
        const glm::vec3 flat(agent.vel[0], 0.f, agent.vel[2]);
        if (glm::dot(flat, flat) > kTurnMinSpeed * kTurnMinSpeed)
            turned = math::rotateTowards(facing, math::lookRotation(flat), angularSpeed_ * dt);
    }
    // One write for both, and none for an agent at rest: everything under it stays untouched.
    if (at != was || turned != facing) t.setPositionAndRotation(at, turned);
    writtenVersion_ = t.version();
    writtenPosition_ = t.position();
}

// --- paths ---

bool NavMeshAgent::setDestination(const glm::vec3& target) {
    if (!crowdAgent() || !finite(target)) return false;
    // A patrol asks for the same waypoint every tick: the nearest mesh point of the very same
    // target on the same mesh is the one found last time.
    if (!snapKept_ || std::memcmp(&target, &snapTarget_, sizeof target) != 0) {
        snapTarget_ = target;
        snapRef_ = mesh_->snap(target, kAllAreas, snapPoint_);
        snapKept_ = true;
    }
    const std::uint32_t ref = snapRef_;
    const glm::vec3 snapped = snapPoint_;
    if (!ref) return false;
    destination_ = snapped;
    return planTo(ref, snapped);
}

// Same end polygon as the current path: only the end point moves (cheap for chasing a target).
bool NavMeshAgent::retarget(dtCrowdAgent& agent, std::uint32_t targetRef, const glm::vec3& target) {
    if (motion_ != Motion::Following || pathStatus_ != NavPathStatus::Complete ||
        agent.targetState != DT_CROWDAGENT_TARGET_VALID || agent.corridor.getLastPoly() != targetRef)
        return false;
    std::uint32_t* path = mesh_->crowd().pathScratch();
    const int count = agent.corridor.getPathCount();
    std::copy_n(agent.corridor.getPath(), count, path);
    agent.corridor.setCorridor(&target.x, path, count);
    dtVcopy(agent.targetPos, &target.x);
    goal_ = target;
    cornersFresh_ = false;
    return true;
}

// Asks the crowd to walk to `target`, and solves the path right away so hasPath and
// remainingDistance are known this frame. The crowd finishes the search when that fails.
bool NavMeshAgent::planTo(std::uint32_t targetRef, const glm::vec3& target) {
    dtCrowdAgent* agent = crowdAgent();
    if (!agent) return false;
    if (retarget(*agent, targetRef, target)) return true;
    dtCrowd& crowd = *mesh_->crowd().detourCrowd();
    if (!crowd.requestMoveTarget(slot_, targetRef, &target.x)) return false;
    motion_ = Motion::Following;
    pathStatus_ = NavPathStatus::Complete;
    goal_ = target;
    cornersFresh_ = false;

    dtNavMeshQuery& query = *mesh_->detourQuery();
    std::uint32_t* path = mesh_->crowd().pathScratch();
    int count = 0;
    const dtPolyRef start = agent->corridor.getFirstPoly();
    if (!start ||
        dtStatusFailed(query.findPath(start, targetRef, agent->npos, &target.x, &mesh_->filterFor(kAllAreas),
                                      path, &count, NavCrowd::kMaxAgentPath)) ||
        count == 0)
        return true;
    glm::vec3 end = target;
    if (path[count - 1] != targetRef) {
        // Unreachable: walk to the closest reachable point and do not keep re-planning.
        if (dtStatusFailed(query.closestPointOnPoly(path[count - 1], &target.x, &end.x, nullptr)))
            return true;
        pathStatus_ = NavPathStatus::Partial;
        agent->targetRef = path[count - 1];
        dtVcopy(agent->targetPos, &end.x);
    }
    agent->corridor.setCorridor(&end.x, path, count);
    agent->boundary.reset();
    agent->partial = false;
    agent->targetReplan = false;
    agent->targetReplanTime = 0.f;
    agent->targetState = DT_CROWDAGENT_TARGET_VALID;
    goal_ = end;
    return true;
}

void NavMeshAgent::resetPath() {
    if (crowdAgent()) mesh_->crowd().detourCrowd()->resetMoveTarget(slot_);
    clearPath();
}

// --- the navigation step ---

// Detour's obstacle avoidance also brakes for walls ahead, which the path already keeps the agent
// clear of; an agent alone would slow down and veer well before a destination near a wall. So it
// steers around only while other agents are near (neighbours found by the last step), and never
// while halted (it would only jitter in place).
void NavMeshAgent::steerAroundOthers(dtCrowdAgent& agent) const {
    if (!stopped_ && agent.nneis > 0)
        agent.params.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
    else
        agent.params.updateFlags &= static_cast<unsigned char>(~DT_CROWD_OBSTACLE_AVOIDANCE);
}

void NavMeshAgent::beforeCrowdUpdate(float dt) {
    followTransform();
    dtCrowdAgent* agent = crowdAgent();
    if (!agent) return;
    steerAroundOthers(*agent);
    if (motion_ == Motion::Following)
        checkApproach(*agent, dt);
    else if (motion_ == Motion::Approaching)
        approach(*agent, dt);
}

void NavMeshAgent::afterCrowdUpdate(float dt) {
    dtCrowdAgent* agent = crowdAgent();
    if (!agent) return;
    cornersFresh_ = true;
    if (motion_ == Motion::Following && agent->targetState == DT_CROWDAGENT_TARGET_FAILED) clearPath();
    writeTransform(*agent, dt);
}

// How far from its goal the agent takes over its own final approach: before the crowd's own
// fixed slow-down (two radii) begins, and early enough to brake at its acceleration.
float NavMeshAgent::approachRadius(float dt) const {
    float braking = 0.f;
    if (autoBraking_ && acceleration_ > 0.f) braking = speed_ * speed_ / (2.f * acceleration_);
    return std::max(2.f * radius_, braking) + 2.f * speed_ * dt + kArriveTolerance;
}

void NavMeshAgent::checkApproach(dtCrowdAgent& agent, float dt) {
    if (!cornersFresh_ || agent.targetState != DT_CROWDAGENT_TARGET_VALID || agent.ncorners == 0) return;
    if (stoppingDistance_ > 0.f && measureCorridor(agent) <= stoppingDistance_) return arrive(agent, nullptr);
    const bool endInSight = agent.ncorners == 1 && (agent.cornerFlags[0] & DT_STRAIGHTPATH_END);
    if (!endInSight) return;
    if (flatDistance(toVec(agent.npos), goal_) - stoppingDistance_ > approachRadius(dt)) return;
    motion_ = Motion::Approaching;
    approach(agent, dt);
}

// The last straight stretch: the agent steers itself at full speed, braking at its acceleration
// with autoBraking, and lands exactly on the goal (minus stoppingDistance).
void NavMeshAgent::approach(dtCrowdAgent& agent, float dt) {
    const glm::vec3 pos = toVec(agent.npos);
    glm::vec3 toGoal = goal_ - pos;
    toGoal.y = 0.f;
    const float distance = glm::length(toGoal);
    if (distance > 2.f * approachRadius(dt) + 1.f) {
        // Pushed far off the last stretch: plan again.
        if (!setDestination(destination_)) resetPath();
        return;
    }
    const float left = distance - stoppingDistance_;
    const float moving = std::hypot(agent.vel[0], agent.vel[2]);
    if (!stopped_ && left <= std::max(moving * dt, kArriveTolerance)) {
        const glm::vec3 landing = distance > 0.f ? pos + toGoal * (std::max(left, 0.f) / distance) : pos;
        return arrive(agent, &landing);
    }
    float speed = stopped_ ? 0.f : speed_;
    if (autoBraking_ && acceleration_ > 0.f) speed = std::min(speed, std::sqrt(2.f * acceleration_ * left));
    speed = std::min(speed, left / dt);
    const glm::vec3 velocity = distance > 0.f ? toGoal * (speed / distance) : glm::vec3(0.f);
    mesh_->crowd().detourCrowd()->requestMoveVelocity(slot_, &velocity.x);
}

// Ends the walk. With `snapTo` the agent is placed there at rest; otherwise it slows to a halt.
void NavMeshAgent::arrive(dtCrowdAgent& agent, const glm::vec3* snapTo) {
    if (snapTo) {
        agent.corridor.movePosition(&snapTo->x, mesh_->detourQuery(), &mesh_->filterFor(kAllAreas));
        dtVcopy(agent.npos, agent.corridor.getPos());
        dtVset(agent.vel, 0.f, 0.f, 0.f);
        dtVset(agent.nvel, 0.f, 0.f, 0.f);
        dtVset(agent.dvel, 0.f, 0.f, 0.f);
    }
    const float zero[3] = {0.f, 0.f, 0.f};
    mesh_->crowd().detourCrowd()->requestMoveVelocity(slot_, zero);
    motion_ = Motion::Arrived;
}

// Length of the rest of the path from the agent's position along its corners.
float NavMeshAgent::measureCorridor(const dtCrowdAgent& agent) const {
    const float* corners = agent.cornerVerts;
    int count = agent.ncorners;
    if (!cornersFresh_ || count == 0 || !(agent.cornerFlags[count - 1] & DT_STRAIGHTPATH_END)) {
        // The crowd only keeps the next few corners: measure the whole corridor.
        NavCrowd& crowd = mesh_->crowd();
        count = 0;
        const dtPathCorridor& c = agent.corridor;
        if (dtStatusFailed(mesh_->detourQuery()->findStraightPath(
                c.getPos(), c.getTarget(), c.getPath(), c.getPathCount(), crowd.cornerScratch(),
                crowd.cornerFlagScratch(), crowd.pathScratch(), &count, NavCrowd::kMaxMeasuredCorners)))
            return kInfinity;
        corners = crowd.cornerScratch();
    }
    glm::vec3 previous = toVec(agent.npos);
    float total = 0.f;
    for (int i = 0; i < count; ++i) {
        const glm::vec3 corner = toVec(&corners[i * 3]);
        total += glm::distance(previous, corner);
        previous = corner;
    }
    return total;
}

// --- state ---

glm::vec3 NavMeshAgent::destination() const {
    return motion_ != Motion::Idle ? destination_ : transform().position();
}

bool NavMeshAgent::hasPath() const { return motion_ != Motion::Idle && crowdAgent() != nullptr; }

bool NavMeshAgent::pathPending() const {
    const dtCrowdAgent* agent = crowdAgent();
    return agent && motion_ == Motion::Following && pending(*agent);
}

NavPathStatus NavMeshAgent::pathStatus() const { return hasPath() ? pathStatus_ : NavPathStatus::Invalid; }

bool NavMeshAgent::isOnNavMesh() const {
    const dtCrowdAgent* agent = crowdAgent();
    return agent && agent->state == DT_CROWDAGENT_STATE_WALKING;
}

float NavMeshAgent::remainingDistance() const {
    const dtCrowdAgent* agent = crowdAgent();
    if (!agent || motion_ == Motion::Idle) return kInfinity;
    if (motion_ != Motion::Following) return glm::distance(toVec(agent->npos), goal_);
    if (pending(*agent)) return kInfinity;
    return measureCorridor(*agent);
}

glm::vec3 NavMeshAgent::velocity() const {
    const dtCrowdAgent* agent = crowdAgent();
    return agent ? toVec(agent->vel) : glm::vec3(0.f);
}

void NavMeshAgent::setVelocity(const glm::vec3& velocity) {
    dtCrowdAgent* agent = crowdAgent();
    if (!agent || !finite(velocity)) return;
    dtVcopy(agent->vel, &velocity.x);
}

glm::vec3 NavMeshAgent::steeringTarget() const {
    const dtCrowdAgent* agent = crowdAgent();
    if (!agent || motion_ == Motion::Idle) return transform().position();
    if (motion_ == Motion::Following && cornersFresh_ && agent->ncorners > 0)
        return toVec(agent->cornerVerts);
    return goal_;
}

glm::vec3 NavMeshAgent::nextPosition() const {
    const dtCrowdAgent* agent = crowdAgent();
    return agent ? toVec(agent->npos) + glm::vec3(0.f, baseOffset_, 0.f) : transform().position();
}

} // namespace strike
