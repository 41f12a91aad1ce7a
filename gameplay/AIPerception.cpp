// AI perception: the sight and hearing test run once per behaviour tick (CanSeeTarget), and the
// watch step the stand-watch and patrol loops share.

#include "gameplay/AI.h"

#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/kit/KitMover.h"
#include "platform/kit/KitNpcRoster.h"
#include "platform/kit/KitPlayer.h"
#include "platform/kit/KitWeapon.h"
#include "platform/kit/KitWeaponRack.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace strike {

namespace {
constexpr float kBlindFor = 1.f;         // seconds after spawning without perception
constexpr float kAlertSeconds = 6.f;     // how long being hurt or hearing keeps a character alert
constexpr float kHurtRangeFactor = 6.f;  // working range factor while alert from being hurt
constexpr float kDropDeafSeconds = 2.5f; // the player's gunfire is not heard this long after a drop
constexpr float kShotHeardSeconds = 2.f; // a shot can be heard this long after it started
constexpr float kLeanNearDistance = 2.f; // closer than this the lean point is not targeted
constexpr float kLeanThreshold = 0.1f;   // |lean amount| above this counts as leaning
constexpr float kRearBlindDot = -0.45f;  // about 116.7° off the facing and beyond is not seen

bool inHierarchy(const Transform* t, const Transform* root) {
    return t && root && (t == root || t->isChildOf(*root));
}
} // namespace

Transform* AI::leanPointTransform() const {
    const KitMover* walker = FPSWalker.get();
    GameObject* point = walker ? walker->leanPoint.get() : nullptr;
    return point ? &point->transform() : nullptr;
}

bool AI::targetIsLean() const {
    const Transform* t = target.get();
    return t && t == leanPointTransform();
}

bool AI::targetIsPlayerOrLean() const {
    const Transform* t = target.get();
    return t && (t == playerTransform.get() || t == leanPointTransform());
}

bool AI::targetIsEnabledCharacter() const {
    const KitNpcCharacter* other = TargetAIComponent.get();
    return other && other->enabled();
}

// Hurt recently, heard something, hunting, or searching: the rear blind zone is off.
bool AI::alert() const {
    const float t = now();
    return huntPlayer || timeout >= t || t <= attackedTime + kAlertSeconds;
}

// Hears the player's unsilenced gunfire within listenRange. `distance`: eye to the player's chest.
bool AI::hearPlayer(float distance) {
    const KitMover* walker = FPSWalker.get();
    const float t = now();
    if (!walker || t <= walker->dropTime() + kDropDeafSeconds || distance >= listenRange) return false;
    if (target && !targetIsPlayerOrLean()) return false;
    const KitWeaponRack* rack = playerWeaponRackComponent.get();
    KitWeapon* weapon = rack ? rack->currentWeapon() : nullptr;
    if (!weapon) return false;
    playerWeaponComponent = weapon;
    if (t >= weapon->shootStartTime() + kShotHeardSeconds || weapon->silenced) return false;
    if (targetIsLean()) {
        targetEyeHeight = 0.f;
        pursueTarget = true;
    } else {
        targetPlayer();
    }
    heardPlayer = true;
    timeout = t + kAlertSeconds;
    return true;
}

// Aims at the player's lean point while the player leans out from cover, back at the body when
// the lean ends or the player is close.
void AI::handleLean(float distance) {
    const KitMover* walker = FPSWalker.get();
    Transform* lean = leanPointTransform();
    if (!walker || !lean || distance >= attackRangeAmt) return;
    const float amount = std::fabs(walker->leanAmount());
    if (distance > kLeanNearDistance && amount > kLeanThreshold && target.get() == playerTransform.get() &&
        (now() < attackedTime + kAlertSeconds || heardPlayer)) {
        targetEyeHeight = 0.f;
        target = lean;
    }
    if ((distance < kLeanNearDistance || amount < kLeanThreshold) && target.get() == lean) targetPlayer();
}

// Walks the sight ray's hits nearest first: true when the sight is blocked.
bool AI::walkHits() const {
    const Transform* goal = target.get();
    const Transform* self = myTransform.get();
    const KitMover* walker = FPSWalker.get();
    const Collider* capsule = walker ? walker->bodyCapsule.get() : nullptr;
    const Collider* leanCollider = walker ? walker->leanCollider.get() : nullptr;
    const bool spareThePlayer = factionNum == 1 && !playerAttacked;
    for (const RaycastHit& hit : hits) {
        if (spareThePlayer && hit.collider && (hit.collider == capsule || hit.collider == leanCollider))
            return true;
        if (inHierarchy(hit.transform, goal)) return false;
        if (!inHierarchy(hit.transform, self)) return true;
    }
    return false;
}

// Blocked sight of a character that has just fired nearby still gives it away.
void AI::sightBlockedByOther() {
    sightBlocked = true;
    const AI* other = dynamic_cast<const AI*>(TargetAIComponent.get());
    const Transform* self = myTransform.get();
    if (other && !huntPlayer && self && other->attackTime > now() &&
        glm::distance(other->transform().position(), self->position()) < listenRange) {
        heardTarget = true;
        timeout = now() + kAlertSeconds;
    }
    targetVisible = false;
}

// Step 4 of the perception step: the sight ray from `eye` to the target.
void AI::testSight(const glm::vec3& eye) {
    const Transform* self = myTransform.get();
    const Transform* goal = target.get();
    if (!goal || !(targetIsPlayerOrLean() || targetIsEnabledCharacter())) {
        targetVisible = false;
        return;
    }
    targetPos = goal->position() + goal->up() * targetEyeHeight;
    const glm::vec3 toTarget = targetPos - eye;
    targetDistance = glm::length(toTarget);
    targetDirection = targetDistance > 0.f ? toTarget / targetDistance : self->forward();
    if (targetDistance > attackRangeAmt) {
        targetVisible = false;
        sightBlocked = true;
        return;
    }
    // Bullet reports the hits in no particular order: walked nearest first, a wall in front of
    // the target blocks it whatever order they came in.
    const std::span<const RaycastHit> found =
        PhysicsWorld::of(scene()).raycastAll(eye, targetDirection, targetDistance, searchMask);
    hits.assign(found.begin(), found.end());
    std::sort(hits.begin(), hits.end(),
              [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    sightBlocked = false;

    const KitMover* walker = FPSWalker.get();
    const bool sprinting = walker && walker->sprinting();
    if (!alert() && goal == playerTransform.get() && !heardPlayer && !sprinting &&
        glm::dot(targetDirection, self->forward()) < kRearBlindDot) {
        playerIsBehind = true;
        sightBlocked = true;
        targetVisible = false;
        return;
    }
    playerIsBehind = false;
    if (walkHits()) return sightBlockedByOther();
    for (const RaycastHit& hit : hits)
        if (inHierarchy(hit.transform, goal)) {
            attackHit = hit;
            break;
        }
    targetVisible = true;
    pursueTarget = targetIsLean();
}

void AI::CanSeeTarget() {
    if (now() < spawnTime + kBlindFor) return;
    const Transform* self = myTransform.get();
    if (!self) return;
    const KitNpcCharacter* other = TargetAIComponent.get();
    const Transform* current = target.get();
    // A dead player counts as gone, like a dead character whose object is inactive.
    const KitPlayer* body = current && targetIsPlayerOrLean() ? player() : nullptr;
    if ((other && !other->enabled()) || (current && !current->gameObject().activeInHierarchy()) ||
        (body && body->dead())) {
        TargetAIComponent = nullptr;
        target = nullptr;
        targetVisible = false;
        heardTarget = false;
        return;
    }
    const glm::vec3 eye = self->position() + upVec * eyeHeight;
    const KitMover* walker = FPSWalker.get();
    const Transform* playerBody = playerTransform.get();
    if ((factionNum != 1 || playerAttacked) && walker && walker->bodyCapsule && playerBody) {
        const float d = glm::distance(eye, playerBody->position() + upVec * playerAimHeight());
        if (!heardPlayer && !huntPlayer && hearPlayer(d)) return;
        if (huntPlayer) targetPlayer();
        handleLean(d);
    }
    testSight(eye);
}

// --- the watch step shared by the stand-watch and patrol loops ---

void AI::switchOffPlayerCollisions() {
    const GameObject* player = playerObj.get();
    const KitMover* walker = FPSWalker.get();
    CapsuleCollider* capsule = walker ? walker->bodyCapsule.get() : nullptr;
    if (collisionState || !player || !player->activeInHierarchy() || !capsule) return;
    PhysicsWorld& world = PhysicsWorld::of(scene());
    for (const Ref<Collider>& ref : colliders)
        if (Collider* c = ref.get()) world.ignoreCollision(*c, *capsule);
    collisionState = true;
}

bool AI::WatchStep() {
    const float t = now();
    attackRangeAmt = t < attackedTime + kAlertSeconds ? attackRange * kHurtRangeFactor : attackRange;
    switchOffPlayerCollisions();
    CanSeeTarget();
    if ((target && targetVisible) || heardPlayer || heardTarget) return true;
    if (KitNpcRoster* roster = registryComponent.get())
        roster->findClosestTarget(gameObject(), *this, transform().position(), attackRangeAmt, factionNum);
    return false;
}

} // namespace strike
