#pragma once
// Bullet result callbacks behind PhysicsWorld's queries (internal to platform/physics). They
// filter candidates by the collider's current layer, trigger flag, `self` and its ignored pairs,
// and write straight into the world's reused buffers, so a query allocates nothing.
// The ray callbacks are fed by RayTests' own broadphase walk (exact tests for boxes, spheres and
// capsules) as well as by Bullet's per-object ray test for the other shapes.

#include "platform/physics/Collider.h"
#include "platform/physics/Layers.h"
#include "platform/physics/QueryTriggers.h"
#include "platform/physics/RaycastHit.h"

#include <btBulletCollisionCommon.h>
#include <glm/geometric.hpp>
#include <vector>

namespace strike {

struct QueryFilter {
    std::uint32_t mask = Layers::kDefaultRaycastLayers;
    QueryTriggers triggers = QueryTriggers::Ignore;
    const Collider* self = nullptr;

    static Collider* colliderOf(const btCollisionObject* object) {
        return static_cast<Collider*>(object->getUserPointer());
    }
    bool accepts(const btCollisionObject* object) const {
        const Collider* c = colliderOf(object);
        if (!c || c == self) return false;
        if (!Layers::contains(mask, c->layer())) return false;
        if (c->isTrigger() && triggers == QueryTriggers::Ignore) return false;
        return !self || !self->ignores(*c);
    }
    bool accepts(const btBroadphaseProxy* proxy) const {
        return accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
};

inline glm::vec3 toGlm(const btVector3& v) { return glm::vec3(v.x(), v.y(), v.z()); }
inline btVector3 toBullet(const glm::vec3& v) { return btVector3(v.x, v.y, v.z); }

inline RaycastHit makeHit(const btCollisionObject* object, const btVector3& point, const btVector3& normal,
                          float distance) {
    RaycastHit hit;
    hit.point = toGlm(point);
    glm::vec3 n = toGlm(normal);
    float len = glm::length(n);
    hit.normal = len > 0.f ? n / len : n;
    hit.distance = distance;
    hit.collider = QueryFilter::colliderOf(object);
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
        out.push_back(makeHit(r.m_collisionObject, point,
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
        m_closestHitFraction = r.m_hitFraction;
        object = r.m_hitCollisionObject;
        normal = worldNormal(r.m_hitCollisionObject, r.m_hitNormalLocal, normalInWorldSpace);
        point = r.m_hitPointLocal; // Bullet reports the point in world space despite the name
        return r.m_hitFraction;
    }
    QueryFilter filter;
    float startFraction;
    const btCollisionObject* object = nullptr;
    btVector3 normal{0, 0, 0}, point{0, 0, 0};
};

// Colliders with a contact point at or inside zero distance from `probe`, each once.
struct OverlapCallback final : btCollisionWorld::ContactResultCallback {
    OverlapCallback(const QueryFilter& f, const btCollisionObject* probe, std::vector<Collider*>& out)
        : filter(f), probe(probe), out(out) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.accepts(proxy); }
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
};

} // namespace strike
