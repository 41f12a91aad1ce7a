#include "platform/physics/RayTests.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <LinearMath/btAabbUtil2.h>
#include <algorithm>
#include <cmath>

namespace strike::rays {

namespace {

// Fraction at which a segment from `from` along `delta` enters the sphere of squared radius `r2`
// around the origin, if it starts outside it and reaches its surface at all; may lie beyond 1.
// The closest approach is found first, so a far ray and a small sphere lose no precision.
std::optional<btScalar> sphereEntry(const btVector3& from, const btVector3& delta, btScalar r2) {
    const btScalar outside = from.length2() - r2; // > 0 outside the sphere
    if (!(outside > 0)) return std::nullopt;
    const btScalar along = from.dot(delta);
    if (!(along < 0)) return std::nullopt; // moving away from the centre (saves the root)
    const btScalar a = delta.length2();
    const btScalar closest = (from + delta * (-along / a)).length2();
    if (closest > r2) return std::nullopt;
    // The nearer root of a t^2 + 2 along t + outside = 0, in the form that avoids cancellation.
    const btScalar discriminant = a * (r2 - closest);
    return outside / (-along + std::sqrt(discriminant));
}

// Entry fraction through the side of the infinite cylinder of squared radius `r2` around axis
// `upAxis`, for a segment starting outside it; the caller checks the height of the entry point.
std::optional<btScalar> cylinderEntry(btVector3 from, btVector3 delta, btScalar r2, int upAxis) {
    from[upAxis] = 0;
    delta[upAxis] = 0;
    if (!(delta.length2() > 0)) return std::nullopt; // along the axis: only the caps can be met
    return sphereEntry(from, delta, r2);             // the same quadratic in the two radial axes
}

} // namespace

std::optional<ShapeHit> rayBox(const btVector3& from, const btVector3& delta, const btVector3& halfExtents,
                               btScalar limit) {
    btScalar enter = -BT_LARGE_FLOAT;
    btScalar leave = BT_LARGE_FLOAT;
    int enterAxis = -1;
    for (int axis = 0; axis < 3; ++axis) {
        const btScalar o = from[axis];
        const btScalar d = delta[axis];
        const btScalar h = halfExtents[axis];
        if (d == 0) {
            if (std::fabs(o) > h) return std::nullopt; // parallel to this slab and outside it
            continue;
        }
        // The slab's near face is the one the ray comes from.
        const btScalar nearFace = d > 0 ? -h : h;
        const btScalar tNear = (nearFace - o) / d;
        const btScalar tFar = (-nearFace - o) / d;
        if (tNear > enter) {
            enter = tNear;
            enterAxis = axis;
        }
        leave = std::min(leave, tFar);
    }
    // A segment starting inside or on the box enters it at or before 0.
    if (enterAxis < 0 || enter > leave || !(enter > 0) || !(enter < limit)) return std::nullopt;
    ShapeHit hit;
    hit.fraction = enter;
    hit.normal[enterAxis] = delta[enterAxis] > 0 ? -1 : 1;
    return hit;
}

std::optional<ShapeHit> raySphere(const btVector3& from, const btVector3& delta, btScalar radius,
                                  btScalar limit) {
    const std::optional<btScalar> t = sphereEntry(from, delta, radius * radius);
    if (!t || !(*t > 0) || !(*t < limit)) return std::nullopt;
    ShapeHit hit;
    hit.fraction = *t;
    hit.normal = (from + delta * *t).normalized();
    return hit;
}

std::optional<ShapeHit> rayCapsule(const btVector3& from, const btVector3& delta, btScalar radius,
                                   btScalar halfHeight, int upAxis, btScalar limit) {
    const btScalar r2 = radius * radius;
    btVector3 nearest(0, 0, 0); // the point of the axis segment nearest to `from`
    nearest[upAxis] = std::clamp(from[upAxis], -halfHeight, halfHeight);
    if ((from - nearest).length2() <= r2) return std::nullopt; // starts inside or on the capsule
    // Starting outside every part, the ray enters the capsule where it first enters one of them:
    // the side of the cylinder between the caps, or either cap's sphere.
    btScalar best = limit;
    btVector3 centre(0, 0, 0); // the axis point the entry normal points away from
    bool found = false;
    const auto consider = [&](std::optional<btScalar> t, btScalar axial) {
        if (!t || !(*t > 0) || !(*t < best)) return;
        best = *t;
        centre = btVector3(0, 0, 0);
        centre[upAxis] = axial;
        found = true;
    };
    if (const std::optional<btScalar> side = cylinderEntry(from, delta, r2, upAxis)) {
        const btScalar height = from[upAxis] + delta[upAxis] * *side;
        if (std::fabs(height) <= halfHeight) consider(side, height);
    }
    for (const btScalar cap : {halfHeight, -halfHeight}) {
        btVector3 capCentre(0, 0, 0);
        capCentre[upAxis] = cap;
        consider(sphereEntry(from - capCentre, delta, r2), cap);
    }
    if (!found) return std::nullopt;
    ShapeHit hit;
    hit.fraction = best;
    hit.normal = (from + delta * best - centre).normalized();
    return hit;
}

std::optional<ShapeHit> rayLocal(const btCollisionShape& shape, const btVector3& from, const btVector3& delta,
                                 btScalar limit) {
    switch (shape.getShapeType()) {
    case BOX_SHAPE_PROXYTYPE:
        // Bullet's box holds its margin inside the half extents it was made with.
        return rayBox(from, delta, static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin(), limit);
    case SPHERE_SHAPE_PROXYTYPE:
        return raySphere(from, delta, static_cast<const btSphereShape&>(shape).getRadius(), limit);
    case CAPSULE_SHAPE_PROXYTYPE: {
        const auto& capsule = static_cast<const btCapsuleShape&>(shape);
        return rayCapsule(from, delta, capsule.getRadius(), capsule.getHalfHeight(), capsule.getUpAxis(),
                          limit);
    }
    default:
        return std::nullopt;
    }
}

std::optional<ShapeHit> rayPrimitive(const btCollisionShape& shape, const btTransform& pose,
                                     const btVector3& from, const btVector3& to, btScalar limit) {
    // Into the object's frame: v * basis is the inverse rotation (the basis is orthonormal).
    const btVector3 localFrom = (from - pose.getOrigin()) * pose.getBasis();
    const btVector3 localDelta = (to - from) * pose.getBasis();
    std::optional<ShapeHit> hit = rayLocal(shape, localFrom, localDelta, limit);
    if (hit) hit->normal = (pose.getBasis() * hit->normal).normalized();
    return hit;
}

bool isPrimitive(const btCollisionShape& shape) {
    const int type = shape.getShapeType();
    return type == BOX_SHAPE_PROXYTYPE || type == SPHERE_SHAPE_PROXYTYPE || type == CAPSULE_SHAPE_PROXYTYPE;
}

namespace {

// A compound whose children carry their own objects: each child is tested exactly in its own
// frame and filtered and reported as its object, in child order.
void testParts(const btCollisionObject& object, const btCompoundShape& compound, const btVector3& from,
               const btVector3& to, btCollisionWorld::RayResultCallback& result) {
    // Into the body's frame once, then into each child's.
    const btTransform& pose = object.getWorldTransform();
    const btVector3 bodyFrom = (from - pose.getOrigin()) * pose.getBasis();
    const btVector3 bodyDelta = (to - from) * pose.getBasis();
    for (int i = 0; i < compound.getNumChildShapes(); ++i) {
        const btCollisionShape& child = *compound.getChildShape(i);
        const btTransform& local = compound.getChildTransform(i);
        std::optional<ShapeHit> hit = rayLocal(child, (bodyFrom - local.getOrigin()) * local.getBasis(),
                                               bodyDelta * local.getBasis(), result.m_closestHitFraction);
        if (!hit) continue;
        auto* part = static_cast<btCollisionObject*>(child.getUserPointer());
        // The filter reads the object through a proxy; the part's own is not in the broadphase,
        // so the body's stands in for it (same filter group and mask) with the part as client.
        btBroadphaseProxy stand = *object.getBroadphaseHandle();
        stand.m_clientObject = part;
        if (!result.needsCollision(&stand)) continue;
        const btVector3 normal = (pose.getBasis() * (local.getBasis() * hit->normal)).normalized();
        btCollisionWorld::LocalRayResult found(part, nullptr, normal, hit->fraction);
        result.addSingleResult(found, true);
        if (result.m_closestHitFraction == 0) return;
    }
}

bool hasParts(const btCollisionShape& shape) {
    if (shape.getShapeType() != COMPOUND_SHAPE_PROXYTYPE) return false;
    const auto& compound = static_cast<const btCompoundShape&>(shape);
    return compound.getNumChildShapes() > 0 && compound.getChildShape(0)->getUserPointer() != nullptr;
}

} // namespace

void testObject(btCollisionObject& object, const btVector3& from, const btVector3& to,
                const btTransform& fromPose, const btTransform& toPose,
                btCollisionWorld::RayResultCallback& result) {
    const btCollisionShape* shape = object.getCollisionShape();
    if (hasParts(*shape)) {
        testParts(object, static_cast<const btCompoundShape&>(*shape), from, to, result);
        return;
    }
    if (!isPrimitive(*shape)) {
        if (!result.needsCollision(object.getBroadphaseHandle())) return;
        btCollisionWorld::rayTestSingle(fromPose, toPose, &object, shape, object.getWorldTransform(), result);
        return;
    }
    // The exact test first: most candidates are missed, and a miss needs no filter (which reads
    // the collider's object, far away in memory). The filter changes nothing the test reads.
    const std::optional<ShapeHit> hit =
        rayPrimitive(*shape, object.getWorldTransform(), from, to, result.m_closestHitFraction);
    if (!hit || !result.needsCollision(object.getBroadphaseHandle())) return;
    btCollisionWorld::LocalRayResult local(&object, nullptr, hit->normal, hit->fraction);
    result.addSingleResult(local, true);
}

namespace {

// World units past the closest hit so far within which a box is still visited: far above the
// rounding of a box's entry, so no box that could hold a nearer hit is skipped.
constexpr btScalar kPruneSlack = btScalar(1e-3);
constexpr std::size_t kStackRoom = 128; // nodes; a balanced tree of any level is far shallower

} // namespace

RayCaster::RayCaster(btDbvtBroadphase& broadphase) : broadphase_(&broadphase) { stack_.reserve(kStackRoom); }

void RayCaster::cast(const btVector3& from, const btVector3& to,
                     btCollisionWorld::RayResultCallback& result) {
    const btTransform fromPose(btQuaternion::getIdentity(), from);
    const btTransform toPose(btQuaternion::getIdentity(), to);
    // The cached ray data of btCollisionWorld::rayTest, so the same boxes pass the same test.
    const btVector3 direction = (to - from).normalized();
    btVector3 inverse;
    unsigned int signs[3];
    for (int axis = 0; axis < 3; ++axis) {
        inverse[axis] = direction[axis] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / direction[axis];
        signs[axis] = inverse[axis] < 0;
    }
    const btScalar length = direction.dot(to - from);
    // How far along the ray a box may start and still hold a hit nearer than the closest so far.
    const auto reachNow = [&] {
        return std::min(length, result.m_closestHitFraction * length + kPruneSlack);
    };
    btScalar reach = reachNow();
    for (const btDbvt& tree : broadphase_->m_sets) {
        if (!tree.m_root) continue;
        stack_.clear();
        stack_.push_back(tree.m_root);
        while (!stack_.empty()) {
            const btDbvtNode* node = stack_.back();
            stack_.pop_back();
            const btVector3 bounds[2] = {node->volume.Mins(), node->volume.Maxs()};
            btScalar entry = 1;
            if (!btRayAabb2(from, inverse, signs, bounds, entry, 0, reach)) continue;
            if (node->isinternal()) {
                // Popped second child first, as Bullet's walk does.
                stack_.push_back(node->childs[0]);
                stack_.push_back(node->childs[1]);
                continue;
            }
            auto* object =
                static_cast<btCollisionObject*>(static_cast<btBroadphaseProxy*>(node->data)->m_clientObject);
            testObject(*object, from, to, fromPose, toPose, result);
            // Nothing can come nearer than a hit at the very start.
            if (result.m_closestHitFraction == 0) return;
            reach = reachNow();
        }
    }
}

} // namespace strike::rays
