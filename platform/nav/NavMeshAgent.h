#pragma once
// NavMeshAgent: moves its object over the scene's NavMesh as one agent of the DetourCrowd, with
// a speed, an acceleration and steering around walls and other agents. The agent joins the crowd
// in onEnable at the nearest mesh point and leaves it in onDisable; each navigation step it writes
// its position to the Transform and turns the Transform toward its velocity.
//
// Arrival: with autoBraking the agent slows at its acceleration so it comes to rest on the
// destination (minus stoppingDistance); without it, it walks at full speed and stops dead there.
// The path is kept after arrival (hasPath true, remainingDistance about 0).

#include "platform/core/Component.h"
#include "platform/nav/NavPath.h"

#include <cstdint>
#include <glm/vec3.hpp>

struct dtCrowdAgent;
struct dtCrowdAgentParams;

namespace strike {

class NavMesh;
class NavCrowd;

class NavMeshAgent final : public Component {
public:
    NavMeshAgent() = default;
    // Copies the configuration only; the copy joins the crowd on its own when it is enabled.
    NavMeshAgent(const NavMeshAgent& other);
    ~NavMeshAgent() override = default;

    // --- configuration (changes apply at once) ---
    float speed() const { return speed_; }
    void setSpeed(float unitsPerSecond);
    float acceleration() const { return acceleration_; }
    void setAcceleration(float unitsPerSecondSquared);
    float angularSpeed() const { return angularSpeed_; }
    void setAngularSpeed(float degreesPerSecond) {
        angularSpeed_ = degreesPerSecond > 0.f ? degreesPerSecond : 0.f;
    }
    float stoppingDistance() const { return stoppingDistance_; }
    void setStoppingDistance(float distance) { stoppingDistance_ = distance > 0.f ? distance : 0.f; }
    float radius() const { return radius_; }
    // Up to kMaxNavAgentRadius; a wider radius is refused with an error and the current one kept.
    void setRadius(float radius);
    float height() const { return height_; }
    void setHeight(float height);
    // Height of the object's pivot above the mesh surface.
    float baseOffset() const { return baseOffset_; }
    void setBaseOffset(float offset) { baseOffset_ = offset; }
    bool autoBraking() const { return autoBraking_; }
    void setAutoBraking(bool on) { autoBraking_ = on; }
    // Whether each step writes the position / turns the rotation of the Transform.
    bool updatePosition() const { return updatePosition_; }
    void setUpdatePosition(bool on) { updatePosition_ = on; }
    bool updateRotation() const { return updateRotation_; }
    void setUpdateRotation(bool on) { updateRotation_ = on; }

    // --- movement ---
    // Plans a path to the mesh point nearest `target` and starts walking. False when the agent is
    // off the mesh or no mesh point is near `target`.
    bool setDestination(const glm::vec3& target);
    // The destination on the mesh (the agent's position when it has none).
    glm::vec3 destination() const;
    // Drops the path; the agent slows to a halt.
    void resetPath();
    // Halts along the current path (slowing at its acceleration) / walks on.
    void stop() { setStopped(true); }
    void resume() { setStopped(false); }
    void setStopped(bool stopped);
    bool isStopped() const { return stopped_; }

    bool hasPath() const;
    // True while the crowd is still searching the path (paths are normally solved at once).
    bool pathPending() const;
    NavPathStatus pathStatus() const;
    bool isOnNavMesh() const;
    // Distance left along the path corners; infinity without a path (or while it is pending).
    float remainingDistance() const;
    // Current velocity, world units per second (zero off the mesh).
    glm::vec3 velocity() const;
    // Replaces the current velocity (e.g. zero for an instant halt after stop()).
    void setVelocity(const glm::vec3& velocity);
    // The next corner the agent is heading for (its destination when it sees it).
    glm::vec3 steeringTarget() const;
    // The simulated position, also when updatePosition is off.
    glm::vec3 nextPosition() const;
    // Moves the agent to the mesh point nearest `position` (within a small distance) and drops
    // its path. False, and the agent stays where it was, when there is none.
    bool warp(const glm::vec3& position);

protected:
    void onEnable() override;
    void onDisable() override;

private:
    friend class NavCrowd;
    enum class Motion : std::uint8_t { Idle, Following, Approaching, Arrived };

    // Called by the crowd.
    void joinCrowd();
    void leaveCrowd(bool keepPlace);
    void rejoinCrowd();
    void loseMesh();
    void beforeCrowdUpdate(float dt);
    void afterCrowdUpdate(float dt);

    dtCrowdAgent* crowdAgent() const;
    void fillParams(dtCrowdAgentParams& params) const;
    void applyParams();
    bool planTo(std::uint32_t targetRef, const glm::vec3& target);
    bool retarget(dtCrowdAgent& agent, std::uint32_t targetRef, const glm::vec3& target);
    void steerAroundOthers(dtCrowdAgent& agent) const;
    void checkApproach(dtCrowdAgent& agent, float dt);
    void approach(dtCrowdAgent& agent, float dt);
    void arrive(dtCrowdAgent& agent, const glm::vec3* snapTo);
    float approachRadius(float dt) const;
    float measureCorridor(const dtCrowdAgent& agent) const;
    bool followTransform();
    bool relocate(const glm::vec3& feet, bool keepDestination);
    void writeTransform(const dtCrowdAgent& agent, float dt);
    void clearPath();
    void reportOffMesh(const glm::vec3& at, const char* reason);
    float joinDistance() const;
    glm::vec3 feet() const;

    // Configuration (copied by instantiate).
    float speed_ = 3.5f;
    float acceleration_ = 8.f;
    float angularSpeed_ = 120.f;
    float stoppingDistance_ = 0.f;
    float radius_ = 0.5f;
    float height_ = 2.f;
    float baseOffset_ = 0.f;
    bool autoBraking_ = true;
    bool updatePosition_ = true;
    bool updateRotation_ = true;

    // Runtime state (never copied).
    NavMesh* mesh_ = nullptr; // the scene's mesh while enabled
    int slot_ = -1;           // Detour crowd index; -1 while off the mesh
    Motion motion_ = Motion::Idle;
    NavPathStatus pathStatus_ = NavPathStatus::Invalid;
    glm::vec3 destination_{0.f}; // requested destination, snapped to the mesh
    glm::vec3 goal_{0.f};        // where the path ends (the destination or the closest reachable point)
    bool stopped_ = false;
    bool cornersFresh_ = false; // the crowd's corners belong to the current path
    bool rejoinPending_ = false;
    glm::vec3 rejoinPosition_{0.f};
    bool offMeshReported_ = false;
    // The last destination asked for and its nearest mesh point; kept while the agent stays in
    // the crowd of the same mesh (a bake makes every agent leave and join again).
    bool snapKept_ = false;
    glm::vec3 snapTarget_{0.f};
    glm::vec3 snapPoint_{0.f};
    std::uint32_t snapRef_ = 0;
    std::uint64_t writtenVersion_ = 0; // transform version after our last write (or check)
    glm::vec3 writtenPosition_{0.f};
};

} // namespace strike
