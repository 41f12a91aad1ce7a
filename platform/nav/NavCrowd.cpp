/*
 * Keeps the list of attached agents apart from the Detour crowd, so the crowd can be freed and
 * rebuilt while the agents stay listed. step() brackets the Detour update with a call to each
 * agent before and after it. suspend() and resume() work as a pair around a mesh change, and
 * shutdown() empties both.
 */
#include "platform/nav/NavCrowd.h"

#include "platform/core/Log.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"

#include <DetourCrowd.h>

#include <algorithm>
#include <type_traits>

namespace strike {

static_assert(std::is_same_v<dtPolyRef, std::uint32_t>, "scratch buffers hold Detour polygon references");
static_assert(NavCrowd::kMaxAgentPath >= NavCrowd::kMaxMeasuredCorners,
              "path scratch doubles as corner refs");

namespace {

// Obstacle avoidance used by every agent: adaptive sampling of medium quality.
void setAvoidance(dtCrowd& crowd) {
    dtObstacleAvoidanceParams p{};
    p.velBias = 0.5f;
    p.weightDesVel = 2.f;
    p.weightCurVel = 0.75f;
    p.weightSide = 0.75f;
    p.weightToi = 2.5f;
    p.horizTime = 2.5f;
    p.gridSize = 33;
    p.adaptiveDivs = 5;
    p.adaptiveRings = 2;
    p.adaptiveDepth = 2;
    crowd.setObstacleAvoidanceParams(0, &p);
}

} // namespace

NavCrowd::~NavCrowd() { shutdown(); }

int NavCrowd::activeAgentCount() const {
    if (!crowd_) return 0;
    int active = 0;
    // getAgentCount() is the crowd's capacity, not its occupancy, so the slots in use have to be
    // counted.
    for (int i = 0; i < crowd_->getAgentCount(); ++i)
        if (crowd_->getAgent(i)->active) ++active;
    return active;
}

void NavCrowd::attach(NavMeshAgent& agent) {
    if (std::find(agents_.begin(), agents_.end(), &agent) != agents_.end()) return;
    agents_.push_back(&agent);
    agent.joinCrowd();
}

void NavCrowd::detach(NavMeshAgent& agent) {
    auto it = std::find(agents_.begin(), agents_.end(), &agent);
    if (it == agents_.end()) return;
    agent.leaveCrowd(false);
    agents_.erase(it);
}

void NavCrowd::step(float dt) {
    // Written as a negated comparison so that a NaN dt is refused as well.
    if (!crowd_ || !(dt > 0.f)) return;
    for (NavMeshAgent* agent : agents_)
        agent->beforeCrowdUpdate(dt);
    crowd_->update(dt, nullptr);
    for (NavMeshAgent* agent : agents_)
        agent->afterCrowdUpdate(dt);
}

void NavCrowd::suspend() {
    // Agents leave while the crowd still exists, since their slots belong to it.
    for (NavMeshAgent* agent : agents_)
        agent->leaveCrowd(true);
    dtFreeCrowd(crowd_);
    crowd_ = nullptr;
}

void NavCrowd::resume() {
    if (!crowd_ && mesh_.detourMesh()) {
        crowd_ = dtAllocCrowd();
        // The radius bounds the crowd's neighbour grid and agent placement search.
        const float maxRadius = std::max(2.f, 2.f * mesh_.settings().agentRadius);
        // An agentRadius of 0.5 gives the floor of 2, and 1.5 gives 3.
        if (!crowd_ || !crowd_->init(kMaxAgents, maxRadius, mesh_.detourMesh())) {
            Log::error("NavCrowd: Detour could not create a crowd of ", kMaxAgents, " agents");
            dtFreeCrowd(crowd_);
            crowd_ = nullptr;
        } else {
            setAvoidance(*crowd_);
        }
    }
    // Runs even when no crowd was made, so agents must cope with a null detourCrowd().
    for (NavMeshAgent* agent : agents_)
        agent->rejoinCrowd();
}

// A second call, such as the destructor's, finds no agents and a null crowd, which dtFreeCrowd
// accepts.
void NavCrowd::shutdown() {
    for (NavMeshAgent* agent : agents_) {
        agent->leaveCrowd(false);
        agent->loseMesh();
    }
    agents_.clear();
    dtFreeCrowd(crowd_);
    crowd_ = nullptr;
}

} // namespace strike
