#include "platform/physics/PhysicsWorld.h"

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ColliderBody.h"
#include "platform/physics/QueryCallbacks.h"
#include "platform/physics/RayTests.h"
#include "platform/physics/TriggerVolume.h"

#include <LinearMath/btAabbUtil2.h>
#include <algorithm>
#include <cmath>

namespace strike {

namespace {

// Problems a query reports once per world, so a bad call made every frame logs one line.
enum Problem : unsigned {
    kBadRay = 1u << 0,
    kZeroDirection = 1u << 1,
    kBadRadius = 1u << 2,
    kBadOverlap = 1u << 3,
};

bool finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Initial room in the reused buffers: enough for a busy line of fire without growing.
constexpr std::size_t kReservedHits = 64;
constexpr std::size_t kReservedMoves = 1024; // colliders moved in one frame before the list grows

// Room in Bullet's pools for collision pairs. Only the overlap queries take pairs (contact tests
// examine their candidates one at a time and hand each pair back), so a few dozen are plenty; a
// pair beyond them comes from the heap. Bullet's default, 4096 of each, fills about 4 MB per world
// as the world is made, which every level load paid.
constexpr int kContactPoolSize = 64;

btDefaultCollisionConstructionInfo collisionPools() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = kContactPoolSize;
    info.m_defaultMaxCollisionAlgorithmPoolSize = kContactPoolSize;
    return info;
}

} // namespace

PhysicsWorld::PhysicsWorld(Scene& scene)
    : scene_(&scene), configuration_(std::make_unique<btDefaultCollisionConfiguration>(collisionPools())),
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
      // No broadphase pairs: nothing here runs a narrow phase over pairs, and a pair cache would
      // grow and allocate as things move.
      pairCache_(std::make_unique<btNullPairCache>()),
      broadphase_(std::make_unique<btDbvtBroadphase>(pairCache_.get())),
      world_(std::make_unique<btCollisionWorld>(dispatcher_.get(), broadphase_.get(), configuration_.get())),
      rays_(std::make_unique<rays::RayCaster>(*broadphase_)),
      castSphere_(std::make_unique<btSphereShape>(0.5f)),
      overlapSphere_(std::make_unique<btSphereShape>(0.5f)),
      overlapProbe_(std::make_unique<btCollisionObject>()) {
    broadphase_->m_deferedcollide = true;
    broadphase_->setVelocityPrediction(1.f);
    overlapProbe_->setCollisionShape(overlapSphere_.get());
    hits_.reserve(kReservedHits);
    moved_.reserve(kReservedMoves);
    overlaps_.reserve(kReservedHits);
    bodiesFound_.reserve(kReservedHits);
}

PhysicsWorld::~PhysicsWorld() {
    // Whatever is still registered (objects moved to another scene) lets go of this world.
    for (ColliderBody* b : bodies_)
        b->detach(false);
    for (Collider* c : colliders_) {
        c->syncQueued_ = false;
        c->detach();
    }
    for (TriggerVolume* v : volumes_)
        if (v) v->world_ = nullptr;
}

PhysicsWorld& PhysicsWorld::of(Scene& scene) {
    if (PhysicsWorld* world = scene.findService<PhysicsWorld>()) return *world;
    return scene.addService<PhysicsWorld>(scene);
}

void PhysicsWorld::onPhase(FramePhase phase, Engine&) {
    if (phase != FramePhase::Physics) return;
    syncTransforms();
    stepVolumes();
}

template <class Registered> void PhysicsWorld::handOverAdopted(std::vector<Registered*>& registered) {
    for (std::size_t i = 0; i < registered.size();) {
        Registered& r = *registered[i];
        if (&r.scene() == scene_) {
            ++i;
            continue;
        }
        // Its object moved to another scene (kept across loads): it belongs to that world now.
        remove(r);
        PhysicsWorld::of(r.scene()).add(r);
        // slot i now holds another one
    }
}

void PhysicsWorld::syncTransforms() {
    if (seenAdoptions_ != Scene::adoptions()) {
        seenAdoptions_ = Scene::adoptions();
        handOverAdopted(colliders_);
        handOverAdopted(bodies_);
    }
    for (Collider* c : moved_) {
        c->syncQueued_ = false;
        c->sync();
    }
    moved_.clear();
    // After the colliders: one that moved under a body has told it so.
    for (ColliderBody* b : bodies_)
        b->sync();
    // A freshly built level (or a large change within one frame) gets a balanced tree. Spawns and
    // deaths in play come a few colliders at a time and are inserted where they fit; moving ones are
    // re-inserted as they move anyway, so rebuilding the whole tree for them costs more than it saves.
    if (registrations_ > 0 && registrations_ * 2 >= colliders_.size()) broadphase_->optimize();
    registrations_ = 0;
}

void PhysicsWorld::add(Collider& collider) {
    if (collider.world_ == this) return;
    if (collider.world_) collider.world_->remove(collider);
    colliders_.push_back(&collider);
    collider.attach(*this, colliders_.size() - 1);
    ++registrations_;
}

void PhysicsWorld::remove(Collider& collider, bool notify) {
    if (collider.world_ != this) return;
    if (notify) forgetInVolumes(collider);
    // A volume's exit callback may have removed it already.
    if (collider.world_ != this) return;
    if (collider.syncQueued_) {
        collider.syncQueued_ = false;
        std::erase(moved_, &collider);
    }
    std::size_t i = collider.worldIndex_;
    collider.detach();
    colliders_[i] = colliders_.back();
    colliders_[i]->worldIndex_ = i;
    colliders_.pop_back();
    ++registrations_;
}

void PhysicsWorld::add(ColliderBody& body) {
    if (body.world_ == this) return;
    if (body.world_) body.world_->remove(body);
    bodies_.push_back(&body);
    body.attach(*this, bodies_.size() - 1);
}

void PhysicsWorld::remove(ColliderBody& body) {
    if (body.world_ != this) return;
    const std::size_t i = body.worldIndex_;
    body.detach();
    bodies_[i] = bodies_.back();
    bodies_[i]->worldIndex_ = i;
    bodies_.pop_back();
}

void PhysicsWorld::refreshBounds(btCollisionObject& object, const btVector3& min, const btVector3& max) {
    auto* proxy = static_cast<btDbvtProxy*>(object.getBroadphaseHandle());
    if (proxy && proxy->leaf && proxy->leaf->volume.Contain(btDbvtVolume::FromMM(min, max))) return;
    if (!proxy || !object.isStaticObject()) {
        world_->updateSingleAabb(&object);
        return;
    }
    // What updateSingleAabb hands the broadphase for a static object (ours all are), without
    // working out the shape's box a second time.
    const btVector3 threshold(gContactBreakingThreshold, gContactBreakingThreshold,
                              gContactBreakingThreshold);
    broadphase_->setAabb(proxy, min - threshold, max + threshold, dispatcher_.get());
}

void PhysicsWorld::queueSync(Collider& collider) {
    collider.syncQueued_ = true;
    moved_.push_back(&collider);
}

void PhysicsWorld::add(TriggerVolume& volume) {
    if (volume.world_ == this) return;
    if (volume.world_) volume.world_->remove(volume);
    volume.world_ = this;
    volumes_.push_back(&volume);
}

void PhysicsWorld::remove(TriggerVolume& volume) {
    if (volume.world_ != this) return;
    volume.world_ = nullptr;
    // Nulled, not erased: this may run while the volumes are being stepped.
    for (TriggerVolume*& v : volumes_)
        if (v == &volume) v = nullptr;
}

void PhysicsWorld::stepVolumes() {
    std::erase(volumes_, nullptr);
    for (std::size_t i = 0; i < volumes_.size(); ++i)
        if (TriggerVolume* v = volumes_[i]) v->step(*this);
}

void PhysicsWorld::forgetInVolumes(Collider& collider) {
    for (std::size_t i = 0; i < volumes_.size(); ++i)
        if (TriggerVolume* v = volumes_[i]) v->forget(collider);
}

bool PhysicsWorld::reportOnce(unsigned problem) {
    if (reported_ & problem) return false;
    reported_ |= problem;
    return true;
}

bool PhysicsWorld::prepareRay(const char* where, const glm::vec3& origin, const glm::vec3& direction,
                              float maxDistance, glm::vec3& to, float& length) {
    if (!finite(origin) || !finite(direction) || std::isnan(maxDistance)) {
        if (reportOnce(kBadRay))
            Log::error("PhysicsWorld::", where, ": origin (", origin.x, ", ", origin.y, ", ", origin.z,
                       "), direction (", direction.x, ", ", direction.y, ", ", direction.z, ") or distance ",
                       maxDistance, " is not finite; no hit (repeats are not logged)");
        return false;
    }
    float dirLength = glm::length(direction);
    if (!(dirLength > 1e-12f)) {
        if (reportOnce(kZeroDirection))
            Log::error("PhysicsWorld::", where,
                       ": direction (0, 0, 0) has no direction; no hit (repeats are not logged)");
        return false;
    }
    if (!(maxDistance > 0.f)) return false;
    length = std::min(maxDistance, kMaxDistance);
    to = origin + direction * (length / dirLength);
    return true;
}

std::optional<RaycastHit> PhysicsWorld::raycast(const glm::vec3& origin, const glm::vec3& direction,
                                                float maxDistance, std::uint32_t mask, QueryTriggers triggers,
                                                const Collider* self) {
    glm::vec3 to;
    float length = 0.f;
    if (!prepareRay("raycast", origin, direction, maxDistance, to, length)) return std::nullopt;
    ClosestRayCallback cb(QueryFilter{mask, triggers, self}, toBullet(origin), toBullet(to));
    ++queries_;
    rays_->cast(cb.from, cb.to, cb);
    if (!cb.hasHit()) return std::nullopt;
    btVector3 point;
    point.setInterpolate3(cb.from, cb.to, cb.m_closestHitFraction);
    return makeHit(QueryFilter::colliderOf(cb.m_collisionObject), point, cb.normal,
                   cb.m_closestHitFraction * length);
}

std::span<const RaycastHit> PhysicsWorld::raycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                                     float maxDistance, std::uint32_t mask,
                                                     QueryTriggers triggers, const Collider* self) {
    hits_.clear();
    glm::vec3 to;
    float length = 0.f;
    if (!prepareRay("raycastAll", origin, direction, maxDistance, to, length)) return {};
    AllHitsRayCallback cb(QueryFilter{mask, triggers, self}, toBullet(origin), toBullet(to), length, hits_);
    ++queries_;
    rays_->cast(cb.from, cb.to, cb);
    return hits_;
}

std::optional<RaycastHit> PhysicsWorld::linecast(const glm::vec3& from, const glm::vec3& to,
                                                 std::uint32_t mask, QueryTriggers triggers,
                                                 const Collider* self) {
    glm::vec3 d = to - from;
    float length = glm::length(d);
    if (length == 0.f) return std::nullopt; // an empty segment hits nothing; NaN is logged by raycast
    return raycast(from, d, length, mask, triggers, self);
}

std::optional<RaycastHit> PhysicsWorld::sphereCast(const glm::vec3& origin, float radius,
                                                   const glm::vec3& direction, float maxDistance,
                                                   std::uint32_t mask, QueryTriggers triggers,
                                                   const Collider* self) {
    if (!(radius >= 0.f) || !std::isfinite(radius)) {
        if (reportOnce(kBadRadius))
            Log::error("PhysicsWorld::sphereCast: radius ", radius, " is not a finite length >= 0; no hit",
                       " (repeats are not logged)");
        return std::nullopt;
    }
    if (radius == 0.f) return raycast(origin, direction, maxDistance, mask, triggers, self);
    glm::vec3 to;
    float length = 0.f;
    if (!prepareRay("sphereCast", origin, direction, maxDistance, to, length)) return std::nullopt;
    castSphere_->setUnscaledRadius(radius);
    ClosestSweepCallback cb(QueryFilter{mask, triggers, self}, length);
    btTransform fromPose(btQuaternion::getIdentity(), toBullet(origin));
    btTransform toPose(btQuaternion::getIdentity(), toBullet(to));
    ++queries_;
    world_->convexSweepTest(castSphere_.get(), fromPose, toPose, cb);
    if (!cb.hasHit() || !cb.collider) return std::nullopt;
    return makeHit(cb.collider, cb.point, cb.normal, cb.m_closestHitFraction * length);
}

std::span<Collider* const> PhysicsWorld::overlapSphere(const glm::vec3& center, float radius,
                                                       std::uint32_t mask, QueryTriggers triggers,
                                                       const Collider* self) {
    overlaps_.clear();
    if (!finite(center) || !(radius >= 0.f) || !std::isfinite(radius)) {
        if (reportOnce(kBadOverlap))
            Log::error("PhysicsWorld::overlapSphere: centre (", center.x, ", ", center.y, ", ", center.z,
                       ") or radius ", radius, " is not valid; nothing found (repeats are not logged)");
        return {};
    }
    overlapSphere_->setUnscaledRadius(std::max(radius, 1e-4f));
    overlapProbe_->setWorldTransform(btTransform(btQuaternion::getIdentity(), toBullet(center)));
    OverlapCallback cb(QueryFilter{mask, triggers, self}, overlapProbe_.get(), overlaps_, bodiesFound_);
    ++queries_;
    world_->contactTest(overlapProbe_.get(), cb);
    overlapMembers(*overlapProbe_, cb);
    return overlaps_;
}

std::span<Collider* const> PhysicsWorld::overlapCollider(const Collider& probe, std::uint32_t mask,
                                                         QueryTriggers triggers) {
    overlaps_.clear();
    if (probe.world_ != this || !probe.object_) return {};
    // A member's own object is not kept where it is; the body knows.
    if (probe.body_) probe.body_->placeMember(probe);
    OverlapCallback cb(QueryFilter{mask, triggers, &probe}, probe.object_.get(), overlaps_, bodiesFound_);
    ++queries_;
    world_->contactTest(probe.object_.get(), cb);
    overlapMembers(*probe.object_, cb);
    return overlaps_;
}

void PhysicsWorld::overlapMembers(btCollisionObject& probe, OverlapCallback& cb) {
    if (bodiesFound_.empty()) return;
    btVector3 min, max;
    probe.getCollisionShape()->getAabb(probe.getWorldTransform(), min, max);
    for (const ColliderBody* body : bodiesFound_)
        for (Collider* member : body->members()) {
            if (!cb.filter.accepts(member)) continue;
            body->placeMember(*member);
            // Shapes whose boxes do not meet are apart: Bullet's pair test could only report them
            // at a positive distance, which does not count.
            btVector3 lo, hi;
            member->shapeBox(member->object_->getWorldTransform(), lo, hi);
            if (!TestAabbAgainstAabb2(min, max, lo, hi)) continue;
            world_->contactPairTest(&probe, member->object_.get(), cb);
        }
    bodiesFound_.clear();
}

void PhysicsWorld::ignoreCollision(Collider& a, Collider& b, bool ignore) {
    if (&a == &b) return;
    if (ignore) {
        a.addIgnored(b);
        b.addIgnored(a);
    } else {
        a.removeIgnored(b);
        b.removeIgnored(a);
    }
}

bool PhysicsWorld::isIgnoring(const Collider& a, const Collider& b) const { return a.ignores(b); }

} // namespace strike
