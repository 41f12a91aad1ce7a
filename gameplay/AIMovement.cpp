// AI movement: spawning into a behaviour loop, travel and speed primitives, waypoints, the
// stand-watch and patrol loops and the turn routine.

#include "gameplay/AI.h"

#include "platform/core/Clock.h"
#include "platform/core/EulerMemo.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Transform.h"
#include "platform/kit/KitPatrolRoute.h"
#include "platform/nav/NavMeshAgent.h"

#include <glm/geometric.hpp>

namespace strike {

namespace {
// Runs a character's movement as coroutine loops. SpawnNPC stops every routine, then starts the
// attack loop for a hunter, and otherwise StandWatch or Patrol. Both of those loops run the watch
// step each tick, await AttackTarget when it reports something, and move only once attackTime has
// passed. A loop hands over by starting its successor and returning at once, so two never steer
// together. Callers set speedAmt before TravelToPoint, which passes it to the agent and to
// SetSpeed for animation and stride; startPosition_ is the post that StandWatch returns to.
constexpr float kTickSeconds = 0.3f;        // behaviour loop period
constexpr float kHunterRange = 2048.f;      // a hunter pursues across the whole map
constexpr float kCatchUpRunSeconds = 2.f;   // a follower keeps running this long after catching up
constexpr float kSettledYawDegrees = 1e-3f; // a turn smaller than this is not written
} // namespace

float AI::distanceTo(const glm::vec3& point) const { return glm::distance(point, transform().position()); }

// Also called by Patrol and StandWatch once huntPlayer is set; they must return right after it,
// because their replacement has already been started here. The stop comes before the navmesh
// check, so a character that fails the check is left with no loop running.
void AI::SpawnNPC() {
    stopAllRoutines();
    // No burst or turn survives the stop; without this a burst cut short would block travel forever.
    attackFinished = true;
    // A leftover cancelRotate_ would end the next turn before its first frame, and a leftover
    // turning_ would keep CommandNPC from starting one.
    turning_ = cancelRotate_ = false;
    NavMeshAgent* a = agent.get();
    if (!a || !a->isOnNavMesh()) {
        Log::error(kNavmeshMissing, " ('", gameObject().name(), "')");
        return;
    }
    perception_.spawned(now());
    startRoutine("PlayFootSteps", PlayFootSteps());
    if (objectWithAnims.get() != &transform()) startRoutine("UpdateModelYaw", UpdateModelYaw());
    if (huntPlayer) {
        // Perception listens for and re-targets the player only for factions other than 1, or
        // after the player has attacked, so a hunter cannot stay in faction 1.
        factionNum = 2;
        targetPlayer();
        if (const Transform* t = target.get())
            lastVisibleTargetPosition = t->position() + t->up() * targetEyeHeight;
        attackRange = kHunterRange;
        startRoutine("AttackTarget", AttackTarget());
        speedAmt = runSpeed;
        if (const Transform* p = playerTransform.get()) TravelToPoint(p->position());
        return;
    }
    Log::info("SpawnNPC: '", gameObject().name(), "' firstWaypoint ", firstWaypoint);
    const KitPatrolRoute* route = waypointGroup.get();
    // firstWaypoint counts from 1 and the route from 0, so 1 means at(0). A null result leads to
    // standing watch.
    Transform* first = route ? route->at(firstWaypoint - 1) : nullptr;
    if (route && !first)
        Log::warning("SpawnNPC: '", gameObject().name(), "' firstWaypoint ", firstWaypoint,
                     " is not one of the ", route->count(), " waypoints; standing watch");
    if (standWatch || !first) {
        TravelToPoint(startPosition_);
        startRoutine("StandWatch", StandWatch());
        return;
    }
    curWayPoint_ = first;
    speedAmt = runSpeed;
    // The first waypoint replaces the spawn place as the post, so a patrol that later loses its
    // route stands watch there.
    startPosition_ = first->position();
    TravelToPoint(startPosition_);
    startRoutine("Patrol", Patrol());
}

// Does nothing during a burst (attackFinished false). SetSpeed comes last because it asks the
// agent for a path, which the destination has to be set for first.
void AI::TravelToPoint(const glm::vec3& position) {
    if (!attackFinished) return;
    NavMeshAgent* a = agent.get();
    if (!a) return;
    a->setDestination(position);
    a->resume();
    a->setSpeed(speedAmt);
    SetSpeed(speedAmt);
}

// Chooses animation and stride only; the agent's own speed is not touched. The first test is
// strict, so exactly walkSpeed still walks. Without a path even a high speed counts as standing.
void AI::SetSpeed(float speed) {
    const NavMeshAgent* a = agent.get();
    const bool hasPath = a && a->hasPath();
    if (speed > walkSpeed && hasPath) {
        setAnimState(2);
        gait_.setStride(runStepTime);
    } else if (speed > 0.f && hasPath) {
        setAnimState(1);
        gait_.setStride(walkStepTime);
    } else {
        // A burst or a pending attackTime keeps its animation, while the footsteps fall silent
        // either way.
        if (attackFinished && attackTime < now()) setAnimState(0);
        gait_.setStride(-1.f);
    }
}

// Makes StandWatch's first move repeat on the next frame instead of a tick later. The first call
// raises animInit_, the second lowers it, and animInitialized_ keeps further calls from raising it
// again.
void AI::InitializeAnim() {
    if (animInit_ || animInitialized_) {
        animInit_ = false;
    } else {
        animInit_ = true;
        animInitialized_ = true;
    }
}

Transform* AI::PickNextWaypoint(Transform*, int curWaypointNumber) {
    const KitPatrolRoute* route = waypointGroup.get();
    if (!route) return nullptr;
    const int count = static_cast<int>(route->count());
    const int n = curWaypointNumber;
    // Walks the route back and forth: with 4 waypoints the indices run 0, 1, 2, 3, 2, 1, 0, 1. It
    // needs at least two waypoints; Patrol ends a single-waypoint route before calling it.
    if (!countBackwards_) {
        if (n < count - 1) return route->at(n + 1);
        countBackwards_ = true;
        return route->at(n - 1);
    }
    if (n != 0) return route->at(n - 1);
    countBackwards_ = false;
    return route->at(1);
}

void AI::stopMoving() {
    speedAmt = 0.f;
    if (NavMeshAgent* a = agent.get()) a->stop();
    SetSpeed(0.f);
    if (attackFinished && attackTime < now()) setAnimState(0);
}

// Two thresholds prevent flicker between run and walk. With pickNextDestDist at 2, a player more
// than 4 away sets run speed; nearer than that, speedAmt is left alone until 2 seconds after the
// last such tick, then becomes walk speed.
void AI::setFollowSpeed() {
    const Transform* player = playerTransform.get();
    if (player && distanceTo(player->position()) > 2.f * pickNextDestDist) {
        speedAmt = runSpeed;
        lastRunTime_ = now();
    } else if (now() > lastRunTime_ + kCatchUpRunSeconds) {
        speedAmt = walkSpeed;
    }
}

// Step 7 of a patrol tick: the ordered move, following, or on toward `wp`. False: the loop ends.
bool AI::patrolMove(const glm::vec3& wp) {
    if (orderedMove && !followPlayer) {
        if (distanceTo(startPosition_) > pickNextDestDist) {
            speedAmt = runSpeed;
            TravelToPoint(startPosition_);
            return true;
        }
        stopMoving();
        // StandWatch takes over at the ordered place, and false makes Patrol return, so only one
        // loop keeps moving the character.
        startRoutine("StandWatch", StandWatch());
        return false;
    }
    if (followPlayer && !orderedMove) {
        setFollowSpeed();
        const Transform* player = playerTransform.get();
        if (player && distanceTo(player->position()) > pickNextDestDist)
            TravelToPoint(player->position());
        else
            stopMoving();
        return true;
    }
    // Right after a waypoint switch `wp` is still the reached one: a one-tick pause there.
    speedAmt = walkOnPatrol ? walkSpeed : runSpeed;
    TravelToPoint(wp);
    return true;
}

Routine AI::Patrol() {
    for (;;) {
        if (huntPlayer) {
            SpawnNPC();
            co_return;
        }
        const KitPatrolRoute* route = waypointGroup.get();
        Transform* current = curWayPoint_.get();
        if (!route || !current) {
            startRoutine("StandWatch", StandWatch());
            co_return;
        }
        const glm::vec3 wp = current->position();
        const float d = distanceTo(wp);
        const int n = route->indexOf(current);
        const int count = static_cast<int>(route->count());
        const bool endOfPass = patrolOnce && n == count - 1;
        if (d < pickNextDestDist && (endOfPass || count == 1)) {
            speedAmt = 0.f;
            // The reached waypoint becomes the post; otherwise StandWatch would walk the character
            // back to the old one.
            startPosition_ = wp;
            startRoutine("StandWatch", StandWatch());
            co_return;
        }
        if (!endOfPass && d < pickNextDestDist) {
            curWayPoint_ = PickNextWaypoint(current, n);
            // A spawned character with walkOnPatrol off runs to its first waypoint and walks from
            // then on.
            if (spawned) walkOnPatrol = true;
        }
        if (perception_.WatchStep(*this)) {
            // Awaited rather than started, so the patrol stays suspended until the attack routine
            // ends.
            co_await AttackTarget();
        } else if (now() > attackTime && !patrolMove(wp)) {
            co_return;
        }
        co_await wait(kTickSeconds);
    }
}

// Steps 4 and 5 of a stand-watch tick: back to the post, follow the player, or stand.
void AI::standWatchMove() {
    // An ordered move outranks following: the character first runs to its post, and once there the
    // last test below makes it stand even if followPlayer is set.
    if (!followPlayer || orderedMove) {
        if (distanceTo(startPosition_) > pickNextDestDist) {
            speedAmt = orderedMove ? runSpeed : walkSpeed;
            InitializeAnim();
            TravelToPoint(startPosition_);
            return;
        }
        if (!followPlayer) {
            stopMoving();
            return;
        }
    }
    const Transform* player = playerTransform.get();
    if (!orderedMove && player && distanceTo(player->position()) > pickNextDestDist) {
        setFollowSpeed();
        InitializeAnim();
        TravelToPoint(player->position());
    } else {
        stopMoving();
    }
}

Routine AI::StandWatch() {
    for (;;) {
        if (huntPlayer) {
            SpawnNPC();
            co_return;
        }
        if (perception_.WatchStep(*this)) co_await AttackTarget();
        if (now() > attackTime) standWatchMove();
        if (animInit_)
            co_await nextFrame();
        else
            co_await wait(kTickSeconds);
    }
}

// Eases toward the aim by a fraction of the remaining angle each frame: speed 10 at 0.02 s per
// frame covers 0.2 of it, so 90° leaves about 72°. `position` is taken by value because the
// coroutine outlives the caller's argument and changes it during pursuit.
Routine AI::RotateTowards(glm::vec3 position, float rotationSpeed, float turnTimer, bool attacking) {
    const float started = now();
    SetSpeed(0.f);
    if (NavMeshAgent* a = agent.get()) a->stop();
    // A body that already faces its aim writes nothing, so it asks about the same two rotations
    // every frame: their angles are kept rather than worked out again.
    math::EulerMemo currentAngles, turnedAngles;
    while (now() < started + turnTimer && !cancelRotate_) {
        turning_ = true;
        glm::vec3 aim = position;
        const Transform* goal = target.get();
        if (perception_.pursueTarget()) {
            // Kept in `position` so that, if pursuit ends during the turn, the fallback aim is the
            // lean point.
            if (const Transform* lean = leanPointTransform()) position = lean->position();
            aim = lastVisibleTargetPosition;
        } else {
            if (goal && attacking && (goal == playerTransform.get() || targetIsEnabledCharacter()))
                aim = goal->position() + goal->up() * targetEyeHeight;
            lastVisibleTargetPosition = aim;
        }
        const glm::vec3 v = aim - transform().position();
        if (v.x == 0.f || v.z == 0.f) break;
        // A paused clock turns nothing (and leaves the pose, and its version, untouched).
        if (const float fraction = rotationSpeed * time().deltaTime(); fraction > 0.f) {
            const glm::quat facing = math::lookRotation(glm::vec3(v.x, 0.f, v.z));
            const glm::quat current = transform().rotation();
            const glm::quat turned = math::slerp(current, facing, fraction);
            // Facing the aim already: no write, so the body's pose (and its colliders) stay put.
            const float yaw = turnedAngles(turned).y;
            // Compared as an angle difference, so 359.9995° and 0.0002° count as 0.0007° apart and
            // nothing is written.
            if (std::abs(math::deltaAngle(currentAngles(current).y, yaw)) > kSettledYawDegrees)
                transform().setEulerAngles(glm::vec3(0.f, yaw, 0.f));
        }
        co_await nextFrame();
    }
    // Reached on timeout, cancel and break alike, but not when the routine is stopped from
    // outside, which is why SpawnNPC resets both flags too.
    cancelRotate_ = false;
    turning_ = false;
}

} // namespace strike
