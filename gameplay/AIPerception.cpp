// AIPerception: the sight and hearing test run once per behaviour tick (CanSeeTarget), and the
// watch step the stand-watch and patrol loops share.

#include "gameplay/AIPerception.h"

#include "gameplay/AI.h"
#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/kit/KitLayers.h"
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

KitWeapon* AIPerception::playerWeaponComponent() const { return playerWeaponComponent_.get(); }

void AIPerception::onEnable(AI& ai) {
    hits_.reserve(kSightHitCapacity); // the sight ray's hit buffer, kept across frames
    collisionState_ = false;
    searchMask_ = KitLayers::kEnemySightMask;
    colliders_.clear();
    std::vector<Collider*> found;
    ai.gameObject().getComponentsInChildren<Collider>(found, true);
    for (Collider* c : found)
        colliders_.emplace_back(c);
}

// Hurt recently, heard something, hunting, or searching: the rear blind zone is off.
bool AIPerception::alert(const AI& ai) const {
    const float t = ai.now();
    return ai.huntPlayer || ai.timeout >= t || t <= ai.attackedTime + kAlertSeconds;
}

// Hears the player's unsilenced gunfire within listenRange. `distance`: eye to the player's chest.
bool AIPerception::hearPlayer(AI& ai, float distance) {
    const KitMover* walker = ai.FPSWalker.get();
    const float t = ai.now();
    if (!walker || t <= walker->dropTime() + kDropDeafSeconds || distance >= ai.listenRange) return false;
    if (ai.target && !ai.targetIsPlayerOrLean()) return false;
    const KitWeaponRack* rack = ai.playerWeaponRackComponent_.get();
    KitWeapon* weapon = rack ? rack->currentWeapon() : nullptr;
    if (!weapon) return false;
    playerWeaponComponent_ = weapon;
    if (t >= weapon->shootStartTime() + kShotHeardSeconds || weapon->silenced) return false;
    if (ai.targetIsLean()) {
        ai.targetEyeHeight = 0.f;
        pursueTarget_ = true;
    } else {
        ai.targetPlayer();
    }
    ai.heardPlayer = true;
    ai.timeout = t + kAlertSeconds;
    return true;
}

// Aims at the player's lean point while the player leans out from cover, back at the body when
// the lean ends or the player is close.
void AIPerception::handleLean(AI& ai, float distance) {
    const KitMover* walker = ai.FPSWalker.get();
    Transform* lean = ai.leanPointTransform();
    if (!walker || !lean || distance >= ai.attackRangeAmt) return;
    const float amount = std::fabs(walker->leanAmount());
    if (distance > kLeanNearDistance && amount > kLeanThreshold &&
        ai.target.get() == ai.playerTransform.get() &&
        (ai.now() < ai.attackedTime + kAlertSeconds || ai.heardPlayer)) {
        ai.targetEyeHeight = 0.f;
        ai.target = lean;
    }
    if ((distance < kLeanNearDistance || amount < kLeanThreshold) && ai.target.get() == lean)
        ai.targetPlayer();
}

// Walks the sight ray's hits nearest first: true when the sight is blocked.
bool AIPerception::walkHits(const AI& ai) const {
    const Transform* goal = ai.target.get();
    const Transform* self = ai.myTransform_.get();
    const KitMover* walker = ai.FPSWalker.get();
    const Collider* capsule = walker ? walker->bodyCapsule.get() : nullptr;
    const Collider* leanCollider = walker ? walker->leanCollider.get() : nullptr;
    const bool spareThePlayer = ai.factionNum == 1 && !ai.playerAttacked;
    for (const RaycastHit& hit : hits_) {
        if (spareThePlayer && hit.collider && (hit.collider == capsule || hit.collider == leanCollider))
            return true;
        if (inHierarchy(hit.transform, goal)) return false;
        if (!inHierarchy(hit.transform, self)) return true;
    }
    return false;
}

// Blocked sight of a character that has just fired nearby still gives it away.
void AIPerception::sightBlockedByOther(AI& ai) {
    sightBlocked_ = true;
    const AI* other = dynamic_cast<const AI*>(ai.TargetAIComponent.get());
    const Transform* self = ai.myTransform_.get();
    if (other && !ai.huntPlayer && self && other->attackTime > ai.now() &&
        glm::distance(other->transform().position(), self->position()) < ai.listenRange) {
        ai.heardTarget = true;
        ai.timeout = ai.now() + kAlertSeconds;
    }
    targetVisible_ = false;
}

// The sight ray from `eye` to the target.
void AIPerception::testSight(AI& ai, const glm::vec3& eye) {
    const Transform* self = ai.myTransform_.get();
    const Transform* goal = ai.target.get();
    if (!goal || !(ai.targetIsPlayerOrLean() || ai.targetIsEnabledCharacter())) {
        targetVisible_ = false;
        return;
    }
    targetPos_ = goal->position() + goal->up() * ai.targetEyeHeight;
    const glm::vec3 toTarget = targetPos_ - eye;
    targetDistance_ = glm::length(toTarget);
    targetDirection_ = targetDistance_ > 0.f ? toTarget / targetDistance_ : self->forward();
    if (targetDistance_ > ai.attackRangeAmt) {
        targetVisible_ = false;
        sightBlocked_ = true;
        return;
    }
    // Bullet reports the hits in no particular order: walked nearest first, a wall in front of
    // the target blocks it whatever order they came in.
    const std::span<const RaycastHit> found =
        PhysicsWorld::of(ai.scene()).raycastAll(eye, targetDirection_, targetDistance_, searchMask_);
    hits_.assign(found.begin(), found.end());
    std::sort(hits_.begin(), hits_.end(),
              [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    sightBlocked_ = false;

    const KitMover* walker = ai.FPSWalker.get();
    const bool sprinting = walker && walker->sprinting();
    if (!alert(ai) && goal == ai.playerTransform.get() && !ai.heardPlayer && !sprinting &&
        glm::dot(targetDirection_, self->forward()) < kRearBlindDot) {
        ai.playerIsBehind = true;
        sightBlocked_ = true;
        targetVisible_ = false;
        return;
    }
    ai.playerIsBehind = false;
    if (walkHits(ai)) return sightBlockedByOther(ai);
    for (const RaycastHit& hit : hits_)
        if (inHierarchy(hit.transform, goal)) {
            attackHit_ = hit;
            break;
        }
    targetVisible_ = true;
    pursueTarget_ = ai.targetIsLean();
}

void AIPerception::CanSeeTarget(AI& ai) {
    if (ai.now() < spawnTime_ + kBlindFor) return;
    const Transform* self = ai.myTransform_.get();
    if (!self) return;
    const KitNpcCharacter* other = ai.TargetAIComponent.get();
    const Transform* current = ai.target.get();
    // A dead player counts as gone, like a dead character whose object is inactive.
    const KitPlayer* body = current && ai.targetIsPlayerOrLean() ? ai.player() : nullptr;
    if ((other && !other->enabled()) || (current && !current->gameObject().activeInHierarchy()) ||
        (body && body->dead())) {
        ai.TargetAIComponent = nullptr;
        ai.target = nullptr;
        targetVisible_ = false;
        ai.heardTarget = false;
        return;
    }
    const glm::vec3 eye = self->position() + ai.upVec_ * ai.eyeHeight;
    const KitMover* walker = ai.FPSWalker.get();
    const Transform* playerBody = ai.playerTransform.get();
    if ((ai.factionNum != 1 || ai.playerAttacked) && walker && walker->bodyCapsule && playerBody) {
        const float d = glm::distance(eye, playerBody->position() + ai.upVec_ * ai.playerAimHeight());
        if (!ai.heardPlayer && !ai.huntPlayer && hearPlayer(ai, d)) return;
        if (ai.huntPlayer) ai.targetPlayer();
        handleLean(ai, d);
    }
    testSight(ai, eye);
}

// --- the watch step shared by the stand-watch and patrol loops ---

void AIPerception::switchOffPlayerCollisions(AI& ai) {
    const GameObject* player = ai.playerObj_.get();
    const KitMover* walker = ai.FPSWalker.get();
    CapsuleCollider* capsule = walker ? walker->bodyCapsule.get() : nullptr;
    if (collisionState_ || !player || !player->activeInHierarchy() || !capsule) return;
    PhysicsWorld& world = PhysicsWorld::of(ai.scene());
    for (const Ref<Collider>& ref : colliders_)
        if (Collider* c = ref.get()) world.ignoreCollision(*c, *capsule);
    collisionState_ = true;
}

bool AIPerception::WatchStep(AI& ai) {
    const float t = ai.now();
    ai.attackRangeAmt =
        t < ai.attackedTime + kAlertSeconds ? ai.attackRange * kHurtRangeFactor : ai.attackRange;
    switchOffPlayerCollisions(ai);
    CanSeeTarget(ai);
    if ((ai.target && targetVisible_) || ai.heardPlayer || ai.heardTarget) return true;
    if (KitNpcRoster* roster = ai.registryComponent_.get())
        roster->findClosestTarget(ai.gameObject(), ai, ai.transform().position(), ai.attackRangeAmt,
                                  ai.factionNum);
    return false;
}

} // namespace strike
