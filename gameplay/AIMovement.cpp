// AI movement: spawning into a behaviour loop, travel and speed primitives, waypoints, the
// stand-watch and patrol loops, the turn routine, the model's yaw offset and footsteps.

#include "gameplay/AI.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/kit/KitPatrolRoute.h"
#include "platform/nav/NavMeshAgent.h"

#include <glm/geometric.hpp>

namespace strike {

namespace {
constexpr float kTickSeconds = 0.3f;      // behaviour loop period
constexpr float kHunterRange = 2048.f;    // a hunter pursues across the whole map
constexpr float kCatchUpRunSeconds = 2.f; // a follower keeps running this long after catching up
constexpr float kModelYawSpeed = 180.f;   // degrees per second
constexpr float kSettledYawDegrees = 1e-3f; // a turn smaller than this is not written
} // namespace

float AI::distanceTo(const glm::vec3& point) const { return glm::distance(point, transform().position()); }

void AI::SpawnNPC() {
    stopAllRoutines();
    // No burst or turn survives the stop; without this a burst cut short would block travel forever.
    attackFinished = true;
    turning = cancelRotate = false;
    NavMeshAgent* a = agent.get();
    if (!a || !a->isOnNavMesh()) {
        Log::error(kNavmeshMissing, " ('", gameObject().name(), "')");
        return;
    }
    spawnTime = now();
    startRoutine("PlayFootSteps", PlayFootSteps());
    if (objectWithAnims.get() != &transform()) startRoutine("UpdateModelYaw", UpdateModelYaw());
    if (huntPlayer) {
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
    Transform* first = route ? route->at(firstWaypoint - 1) : nullptr;
    if (route && !first)
        Log::warning("SpawnNPC: '", gameObject().name(), "' firstWaypoint ", firstWaypoint,
                     " is not one of the ", route->count(), " waypoints; standing watch");
    if (standWatch || !first) {
        TravelToPoint(startPosition);
        startRoutine("StandWatch", StandWatch());
        return;
    }
    curWayPoint = first;
    speedAmt = runSpeed;
    startPosition = first->position();
    TravelToPoint(startPosition);
    startRoutine("Patrol", Patrol());
}

void AI::TravelToPoint(const glm::vec3& position) {
    if (!attackFinished) return;
    NavMeshAgent* a = agent.get();
    if (!a) return;
    a->setDestination(position);
    a->resume();
    a->setSpeed(speedAmt);
    SetSpeed(speedAmt);
}

void AI::SetSpeed(float speed) {
    const NavMeshAgent* a = agent.get();
    const bool hasPath = a && a->hasPath();
    if (speed > walkSpeed && hasPath) {
        setAnimState(2);
        stepInterval = runStepTime;
    } else if (speed > 0.f && hasPath) {
        setAnimState(1);
        stepInterval = walkStepTime;
    } else {
        if (attackFinished && attackTime < now()) setAnimState(0);
        stepInterval = -1.f;
    }
}

void AI::InitializeAnim() {
    if (animInit || animInitialized) {
        animInit = false;
    } else {
        animInit = true;
        animInitialized = true;
    }
}

Transform* AI::PickNextWaypoint(Transform*, int curWaypointNumber) {
    const KitPatrolRoute* route = waypointGroup.get();
    if (!route) return nullptr;
    const int count = static_cast<int>(route->count());
    const int n = curWaypointNumber;
    if (!countBackwards) {
        if (n < count - 1) return route->at(n + 1);
        countBackwards = true;
        return route->at(n - 1);
    }
    if (n != 0) return route->at(n - 1);
    countBackwards = false;
    return route->at(1);
}

void AI::stopMoving() {
    speedAmt = 0.f;
    if (NavMeshAgent* a = agent.get()) a->stop();
    SetSpeed(0.f);
    if (attackFinished && attackTime < now()) setAnimState(0);
}

void AI::setFollowSpeed() {
    const Transform* player = playerTransform.get();
    if (player && distanceTo(player->position()) > 2.f * pickNextDestDist) {
        speedAmt = runSpeed;
        lastRunTime = now();
    } else if (now() > lastRunTime + kCatchUpRunSeconds) {
        speedAmt = walkSpeed;
    }
}

// Step 7 of a patrol tick: the ordered move, following, or on toward `wp`. False: the loop ends.
bool AI::patrolMove(const glm::vec3& wp) {
    if (orderedMove && !followPlayer) {
        if (distanceTo(startPosition) > pickNextDestDist) {
            speedAmt = runSpeed;
            TravelToPoint(startPosition);
            return true;
        }
        stopMoving();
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
        Transform* current = curWayPoint.get();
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
            startPosition = wp;
            startRoutine("StandWatch", StandWatch());
            co_return;
        }
        if (!endOfPass && d < pickNextDestDist) {
            curWayPoint = PickNextWaypoint(current, n);
            if (spawned) walkOnPatrol = true;
        }
        if (WatchStep()) {
            co_await AttackTarget();
        } else if (now() > attackTime && !patrolMove(wp)) {
            co_return;
        }
        co_await wait(kTickSeconds);
    }
}

// Steps 4 and 5 of a stand-watch tick: back to the post, follow the player, or stand.
void AI::standWatchMove() {
    if (!followPlayer || orderedMove) {
        if (distanceTo(startPosition) > pickNextDestDist) {
            speedAmt = orderedMove ? runSpeed : walkSpeed;
            InitializeAnim();
            TravelToPoint(startPosition);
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
        if (WatchStep()) co_await AttackTarget();
        if (now() > attackTime) standWatchMove();
        if (animInit)
            co_await nextFrame();
        else
            co_await wait(kTickSeconds);
    }
}

Routine AI::RotateTowards(glm::vec3 position, float rotationSpeed, float turnTimer, bool attacking) {
    const float started = now();
    SetSpeed(0.f);
    if (NavMeshAgent* a = agent.get()) a->stop();
    while (now() < started + turnTimer && !cancelRotate) {
        turning = true;
        glm::vec3 aim = position;
        const Transform* goal = target.get();
        if (pursueTarget) {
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
            const float yaw = math::toEuler(turned).y;
            if (std::abs(math::deltaAngle(math::toEuler(current).y, yaw)) > kSettledYawDegrees)
                transform().setEulerAngles(glm::vec3(0.f, yaw, 0.f));
        }
        co_await nextFrame();
    }
    cancelRotate = false;
    turning = false;
}

Routine AI::UpdateModelYaw() {
    bool written = false;
    for (;;) {
        const float goal = stepInterval > 0.f ? movingYaw : idleYaw;
        const float previous = yawAmt;
        yawAmt = math::moveTowards(yawAmt, goal, kModelYawSpeed * time().deltaTime());
        // Unchanged yaw: no write, so the model's pose version (and its colliders' sync) stays.
        if (!written || yawAmt != previous) {
            if (Transform* model = objectWithAnims.get()) {
                model->setLocalEulerAngles(glm::vec3(0.f, yawAmt, 0.f));
                written = true;
            }
        }
        co_await nextFrame();
    }
}

Routine AI::PlayFootSteps() {
    for (;;) {
        // Standing still is checked before the source is looked at: most frames of most enemies.
        AudioSource* source = !footSteps.empty() && stepInterval > 0.f ? footstepsFx.get() : nullptr;
        if (source) {
            source->setPitch(1.f);
            source->setVolume(footStepVol);
            const int index = random().range(0, static_cast<int>(footSteps.size()));
            source->playOneShot(footSteps[static_cast<std::size_t>(index)]);
        }
        co_await wait(stepInterval);
    }
}

} // namespace strike
