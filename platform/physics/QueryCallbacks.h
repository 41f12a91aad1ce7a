#pragma once
// Bullet result callbacks behind PhysicsWorld's queries (internal to platform/physics). They
// filter candidates by the collider's current layer, trigger flag, `self` and its ignored pairs,
// and write straight into the world's reused buffers, so a query allocates nothing.
// The ray callbacks are fed by RayTests' own broadphase walk (exact tests for boxes, spheres and
// capsules) as well as by Bullet's per-object ray test for the other shapes.

#include "platform/physics/Collider.h"
#include "platform/physics/ColliderBody.h"
#include "platform/physics/Layers.h"
#include "platform/physics/QueryTriggers.h"
#include "platform/physics/RaycastHit.h"

#include <btBulletCollisionCommon.h>
#include <glm/geometric.hpp>
#include <span>
#include <vector>

namespace strike {

struct QueryFilter {
    std::uint32_t mask = Layers::kDefaultRaycastLayers;
    QueryTriggers triggers = QueryTriggers::Ignore;
    const Collider* self = nullptr;

    // The body a Bullet object stands for, if it is one (see ColliderBody).
    static const ColliderBody* bodyOf(const btCollisionObject* object) {
        return object->getUserIndex() == ColliderBody::kBulletTag
                   ? static_cast<const ColliderBody*>(object->getUserPointer())
                   : nullptr;
    }
    // The collider a Bullet object stands for; a body's object stands for its members, one of
    // which `child` (the index of a child of its compound) names.
    static Collider* colliderOf(const btCollisionObject* object, int child = -1) {
        if (const ColliderBody* body = bodyOf(object)) {
            const std::span<Collider* const> members = body->members();
            return child >= 0 && static_cast<std::size_t>(child) < members.size() ? members[child] : nullptr;
        }
        return static_cast<Collider*>(object->getUserPointer());
    }
    bool accepts(const Collider* c) const {
        if (!c || c == self) return false;
        if (!Layers::contains(mask, c->layer())) return false;
        if (c->isTrigger() && triggers == QueryTriggers::Ignore) return false;
        return !self || !self->ignores(*c);
    }
    // A body is a candidate while any of its members could be accepted.
    bool accepts(const btCollisionObject* object) const {
        if (const ColliderBody* body = bodyOf(object)) {
            for (const Collider* member : body->members())
                if (accepts(member)) return true;
            return false;
        }
        return accepts(static_cast<const Collider*>(object->getUserPointer()));
    }
    bool accepts(const btBroadphaseProxy* proxy) const {
        return accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
};

inline glm::vec3 toGlm(const btVector3& v) { return glm::vec3(v.x(), v.y(), v.z()); }
inline btVector3 toBullet(const glm::vec3& v) { return btVector3(v.x, v.y, v.z); }

inline RaycastHit makeHit(Collider* collider, const btVector3& point, const btVector3& normal,
                          float distance) {
    RaycastHit hit;
    hit.point = toGlm(point);
    glm::vec3 n = toGlm(normal);
    float len = glm::length(n);
    hit.normal = len > 0.f ? n / len : n;
    hit.distance = distance;
    hit.collider = collider;
    hit.object = &hit.collider->gameObject();
    hit.transform = &hit.object->transform();
    return hit;
}

inline btVector3 worldNormal(const btCollisionObject* object, const btVector3& normal, bool inWorldSpace) {
    return inWorldSpace ? normal : object->getWorldTransform().getBasis() * normal;
}

// Closest hit of a ray.
struct ClosestRayCallback final : btCollisionWorld::RayResultCallback {
    ClosestRayCallback(const QueryFilter& f, const btVector3& from, const btVector3& to)
        : filter(f), from(from), to(to) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.accepts(proxy); }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        normal = worldNormal(r.m_collisionObject, r.m_hitNormalLocal, normalInWorldSpace);
        return r.m_hitFraction;
    }
    QueryFilter filter;
    btVector3 from, to, normal{0, 0, 0};
};

// Every hit of a ray, appended to `out` in the order Bullet reports them.
struct AllHitsRayCallback final : btCollisionWorld::RayResultCallback {
    AllHitsRayCallback(const QueryFilter& f, const btVector3& from, const btVector3& to, float length,
                       std::vector<RaycastHit>& out)
        : filter(f), from(from), to(to), length(length), out(out) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.accepts(proxy); }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        m_collisionObject = r.m_collisionObject;
        btVector3 point;
        point.setInterpolate3(from, to, r.m_hitFraction);
        out.push_back(makeHit(QueryFilter::colliderOf(r.m_collisionObject), point,
                              worldNormal(r.m_collisionObject, r.m_hitNormalLocal, normalInWorldSpace),
                              r.m_hitFraction * length));
        return m_closestHitFraction; // stays 1: keep reporting along the whole ray
    }
    QueryFilter filter;
    btVector3 from, to;
    float length;
    std::vector<RaycastHit>& out;
};

// Closest hit of a convex sweep. Shapes the swept shape already touches or overlaps where it
// starts come back from Bullet at distance 0; they are skipped, so a sweep along a floor or out
// of a wall it stands against is not blocked by it.
struct ClosestSweepCallback final : btCollisionWorld::ConvexResultCallback {
    // World units of travel below which a hit counts as "already there at the start".
    static constexpr float kStartContact = 1e-5f;

    ClosestSweepCallback(const QueryFilter& f, float length)
        : filter(f), startFraction(kStartContact / length) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.accepts(proxy); }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        if (r.m_hitFraction <= startFraction) return m_closestHitFraction;
        // A body's child comes with its index; the body was a candidate for any member, so each
        // child is filtered here.
        const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = QueryFilter::colliderOf(r.m_hitCollisionObject, child);
        if (QueryFilter::bodyOf(r.m_hitCollisionObject) && !filter.accepts(c)) return m_closestHitFraction;
        if (!c) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        collider = c;
        normal = worldNormal(r.m_hitCollisionObject, r.m_hitNormalLocal, normalInWorldSpace);
        point = r.m_hitPointLocal; // Bullet reports the point in world space despite the name
        return r.m_hitFraction;
    }
    QueryFilter filter;
    float startFraction;
    Collider* collider = nullptr;
    btVector3 normal{0, 0, 0}, point{0, 0, 0};
};

// Colliders with a contact point at or inside zero distance from `probe`, each once. Bodies are
// not handed to Bullet whole: Bullet would test a compound's children with its contact-point
// algorithms rather than the closest-point ones it uses for a lone shape, so a limb could touch a
// zone a frame apart from the same limb on its own. They are collected in `bodies` instead, for
// PhysicsWorld to test each member as a shape of its own.
struct OverlapCallback final : btCollisionWorld::ContactResultCallback {
    OverlapCallback(const QueryFilter& f, const btCollisionObject* probe, std::vector<Collider*>& out,
                    std::vector<const ColliderBody*>& bodies)
        : filter(f), probe(probe), out(out), bodies(bodies) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (const ColliderBody* body = QueryFilter::bodyOf(object)) {
            if (filter.accepts(object)) bodies.push_back(body);
            return false;
        }
        return filter.accepts(object);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override {
        if (cp.getDistance() > 0.f) return 0;
        const btCollisionObject* other =
            a->getCollisionObject() == probe ? b->getCollisionObject() : a->getCollisionObject();
        Collider* c = QueryFilter::colliderOf(other);
        if (!c) return 0;
        for (const Collider* seen : out)
            if (seen == c) return 0;
        out.push_back(c);
        return 0;
    }
    QueryFilter filter;
    const btCollisionObject* probe;
    std::vector<Collider*>& out;
    std::vector<const ColliderBody*>& bodies;
};

} // namespace strike
