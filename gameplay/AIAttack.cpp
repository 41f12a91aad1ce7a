// AI attack: the attack loop (chase, turn, hold and fire), the burst and the search move.

#include "gameplay/AI.h"

#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/kit/KitNpcGun.h"
#include "platform/nav/NavMeshAgent.h"

#include <glm/geometric.hpp>

namespace strike {

namespace {
constexpr float kTickSeconds = 0.3f;       // behaviour loop period
constexpr float kLevelSettleSeconds = 1.f; // no attack in the first second of a level
constexpr float kSearchSeconds = 6.f;      // how long a lost target is searched for
constexpr float kBurstHoldSeconds = 2.f;   // after a burst the character stays put this long
constexpr float kRecoveryJitter = 0.75f;   // extra random pause after a burst, seconds
constexpr float kAttackTurnSpeed = 20.f, kTurnSeconds = 2.f;
} // namespace

void AI::startTurn(const glm::vec3& position, float rotationSpeed, float turnTimer, bool attacking) {
    stopRoutines(kRotateRoutine);
    startRoutine(kRotateRoutine, RotateTowards(position, rotationSpeed, turnTimer, attacking));
}

void AI::SearchTarget(const glm::vec3&) {
    if (!attackFinished) return;
    if (!targetIsPlayerOrLean() && !targetIsEnabledCharacter()) {
        damaged = false;
        timeout = 0.f;
        return;
    }
    if (huntPlayer) return;
    speedAmt = runSpeed;
    if (const Transform* t = target.get()) TravelToPoint(t->position());
}

Routine AI::Shoot() {
    speedAmt = 0.f;
    attackFinished = false;
    SetSpeed(0.f);
    if (NavMeshAgent* a = agent.get()) a->stop();
    setAnimState(3);
    if (Animator* anim = animator_.get()) anim->setTrigger("Attack");
    co_await wait(delayShootTime);
    if (KitNpcGun* gun = npcWeaponComponent_.get()) gun->Fire();
    if (cancelAttackTaunt)
        if (AudioSource* voice = vocalFx.get()) voice->stop();
    attackTime = now() + kBurstHoldSeconds;
    co_await wait(delayShootTime + random().range(shotDuration, shotDuration + kRecoveryJitter));
    attackFinished = true;
    setAnimState(0);
}

// Step 9 of an attack tick: the target is in sight. Sets `shoot` when a burst is due.
void AI::engageVisibleTarget(float distance, bool& shoot) {
    timeout = now() + kSearchSeconds;
    if (distance <= shootRange) {
        if (!turning_) startTurn(lastVisibleTargetPosition, kAttackTurnSpeed, kTurnSeconds, true);
        speedAmt = 0.f;
        SetSpeed(0.f);
        if (NavMeshAgent* a = agent.get()) a->setSpeed(0.f);
    } else if (!huntPlayer) {
        SearchTarget(lastVisibleTargetPosition);
    }
    InitializeAnim();
    speedAmt = runSpeed;
    glm::vec3 aim = lastVisibleTargetPosition - (transform().position() + transform().up() * eyeHeight);
    aim.y = 0.f;
    const float angle = glm::length(aim) > 0.f ? math::angle(aim, transform().forward()) : 0.f;
    if (distance < shootRange && angle < shootAngle) {
        if (attackFinished) {
            shoot = true;
        } else {
            speedAmt = 0.f;
            SetSpeed(0.f);
            if (NavMeshAgent* a = agent.get()) a->stop();
        }
    }
}

// Step 10 of an attack tick, the target out of sight: search on, or stop once the search time
// is over. False when the attack loop ends.
bool AI::searchOrGiveUp() {
    if (timeout <= now()) {
        heardTarget = heardPlayer = false;
        voice_.endEngagement();
        speedAmt = 0.f;
        SetSpeed(0.f);
        if (NavMeshAgent* a = agent.get()) a->stop();
        target = nullptr;
        return false;
    }
    InitializeAnim();
    speedAmt = runSpeed;
    SetSpeed(runSpeed);
    SearchTarget(lastVisibleTargetPosition);
    return true;
}

// One attack tick up to its wait. False when the attack loop ends.
bool AI::attackTick(bool& shoot) {
    const KitNpcCharacter* other = TargetAIComponent.get();
    if (!target || (other && !other->enabled() && !huntPlayer)) {
        heardPlayer = heardTarget = damaged = false;
        TargetAIComponent = nullptr;
        timeout = 0.f;
        return false;
    }
    voice_.tauntOrAlert(*this);
    const float distance = glm::distance(transform().position(), target->position());
    if (huntPlayer) {
        InitializeAnim();
        target = playerTransform;
        speedAmt = runSpeed;
        if (const Transform* p = playerTransform.get()) TravelToPoint(p->position());
    } else {
        if (heardPlayer && targetIsPlayerOrLean()) {
            InitializeAnim();
            speedAmt = runSpeed;
            SearchTarget(target->position());
        }
        if (heardTarget) {
            InitializeAnim();
            speedAmt = runSpeed;
            SearchTarget(target->position());
        }
        if (distance > attackRangeAmt) {
            target = nullptr;
            speedAmt = walkSpeed;
            return false;
        }
    }
    const Transform* goal = target.get();
    if (!goal) return true; // a hunter without a player: the next tick drops it
    const Transform* lean = leanPointTransform();
    lastVisibleTargetPosition = perception_.pursueTarget() && lean
                                    ? lean->position()
                                    : goal->position() + goal->up() * targetEyeHeight;
    CanSeeTarget();
    if (perception_.targetVisible()) {
        engageVisibleTarget(distance, shoot);
    } else if (!huntPlayer && attackFinished) {
        return searchOrGiveUp();
    }
    return true;
}

Routine AI::AttackTarget() {
    for (;;) {
        if (time().timeSinceLevelLoad() < kLevelSettleSeconds) co_await wait(kLevelSettleSeconds);
        bool shoot = false;
        if (!attackTick(shoot)) co_return;
        if (shoot) co_await Shoot();
        if (animInit_)
            co_await nextFrame();
        else
            co_await wait(kTickSeconds);
    }
}

} // namespace strike
