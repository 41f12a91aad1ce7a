#pragma once
// RayTests: the ray walk behind PhysicsWorld's raycast, raycastAll and linecast (internal to
// platform/physics). The ray walks Bullet's broadphase tree itself and tests each object the
// result callback accepts: boxes, spheres and capsules exactly, in the shape's own frame (slab
// and quadratic tests); any other shape (triangle meshes, compounds) through Bullet's own
// per-object ray test. Hits reach the callback in the tree's walk order, the order
// btCollisionWorld::rayTest reports them in, with unit normals in world space.
//
// The primitives keep the rules of Bullet's ray test: a shape the ray starts inside of or on is
// not hit; a hit exactly at the ray's end is not reported; a hit must come before the callback's
// closest fraction. Unlike Bullet's iterative cast, the fraction is the exact entry point: that
// cast stops once within a centimetre of the shape, so it lands short of round and slanted
// surfaces, reports rays that pass within a centimetre, and misses a box a ray starts within a
// centimetre of.

#include <btBulletCollisionCommon.h>
#include <optional>
#include <vector>

namespace strike::rays {

// Where a segment enters a shape: the fraction of the segment and the outward unit normal there,
// in the frame the segment was given in.
struct ShapeHit {
    btScalar fraction = 0;
    btVector3 normal{0, 0, 0};
};

// The segment from `from` to `from + delta` against a shape centred on the origin of its own
// frame. A hit needs 0 < fraction < `limit` (at most 1); a segment that starts inside or on the
// shape, or runs along its surface without entering, has none.
std::optional<ShapeHit> rayBox(const btVector3& from, const btVector3& delta, const btVector3& halfExtents,
                               btScalar limit);
std::optional<ShapeHit> raySphere(const btVector3& from, const btVector3& delta, btScalar radius,
                                  btScalar limit);
// A capsule along local axis `upAxis` (0 = x, 1 = y, 2 = z): cap centres at +-`halfHeight`.
std::optional<ShapeHit> rayCapsule(const btVector3& from, const btVector3& delta, btScalar radius,
                                   btScalar halfHeight, int upAxis, btScalar limit);

// A box, sphere or capsule at `pose` against the world segment from `from` to `to`, with the
// normal in world space; none for any other shape.
std::optional<ShapeHit> rayPrimitive(const btCollisionShape& shape, const btTransform& pose,
                                     const btVector3& from, const btVector3& to, btScalar limit);
bool isPrimitive(const btCollisionShape& shape);

// The object's shape against the world segment from `from` to `to`, reported to `result` as
// Bullet's rayTestSingle would, if `result` accepts the object (asked only once a primitive is
// hit). A compound whose child shapes point at collision objects of their own (user pointer), as
// a ColliderBody's does, is tested child by child, each filtered and reported as that object. `fromPose` and
// `toPose` are the segment's ends as poses without rotation, for the shapes Bullet tests itself.
void testObject(btCollisionObject& object, const btVector3& from, const btVector3& to,
                const btTransform& fromPose, const btTransform& toPose,
                btCollisionWorld::RayResultCallback& result);

// The ray walk of one world's broadphase tree. It visits the tree in the order
// btDbvtBroadphase::rayTest does, so hits reach the callback in the same order, but skips boxes
// the segment enters beyond the callback's closest hit so far (with a millimetre to spare), as
// they cannot hold a nearer hit. The walk's stack is kept between casts: once it has grown to
// the tree's depth, a cast allocates nothing.
class RayCaster {
public:
    explicit RayCaster(btDbvtBroadphase& broadphase);

    // Casts the world segment from `from` to `to` (not of zero length) through every object
    // whose box it crosses and that `result` accepts.
    void cast(const btVector3& from, const btVector3& to, btCollisionWorld::RayResultCallback& result);

private:
    btDbvtBroadphase* broadphase_;
    std::vector<const btDbvtNode*> stack_;
};

} // namespace strike::rays
