/*
 * Moves and turns colliders of several shapes and checks, without tolerance, that the physics
 * world hands Bullet the right pose and broadphase box. The expected pose is worked out from the
 * transform. The expected box comes from Bullet itself, by copying what the sync left behind,
 * letting Bullet update the same object and comparing the two.
 */
#include "PhysicsTestSupport.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <btBulletCollisionCommon.h>
#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <vector>

namespace strike::test {
namespace {

// Finds the object through its user pointer, which has to be the collider's address. Gives null
// when the world holds no object for it.
btCollisionObject* bulletObjectOf(PhysicsWorld& world, const Collider& collider) {
    btCollisionObjectArray& objects = world.bullet().getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i)
        if (objects[i]->getUserPointer() == &collider) return objects[i];
    return nullptr;
}

btVector3 point(const glm::vec3& p) { return btVector3(p.x, p.y, p.z); }

// Compares exactly, and only x, y and z: Bullet's own == would also compare the unused fourth
// component.
bool same(const btVector3& a, const btVector3& b) {
    return a.x() == b.x() && a.y() == b.y() && a.z() == b.z();
}

// Every collider kind, centred and off centre, moved far and turned each frame: the pose handed
// to Bullet is the transform's, and the broadphase box is exactly the one Bullet works out for
// the shape there itself.
TEST_F(PhysicsTest, SyncedPosesAndBroadphaseBoxesAreExactlyBulletsOwn) {
    struct Case {
        const char* label;
        std::function<Collider&(GameObject&)> add;
        // Repeats the centre given to the collider in add. The expected origin is computed from
        // it, so the two must agree.
        glm::vec3 center;
    };
    const Case cases[] = {
        {"box",
         [](GameObject& o) -> Collider& { return o.addComponent<BoxCollider>(glm::vec3(1.f, 2.f, 0.5f)); },
         glm::vec3(0.f)},
        {"box off centre",
         [](GameObject& o) -> Collider& {
             return o.addComponent<BoxCollider>(glm::vec3(0.3f, 1.1f, 0.7f), glm::vec3(0.2f, -0.4f, 0.1f));
         },
         glm::vec3(0.2f, -0.4f, 0.1f)},
        {"sphere", [](GameObject& o) -> Collider& { return o.addComponent<SphereCollider>(0.35f); },
         glm::vec3(0.f)},
        {"sphere off centre",
         [](GameObject& o) -> Collider& {
             return o.addComponent<SphereCollider>(0.35f, glm::vec3(0.f, 0.5f, 0.f));
         },
         glm::vec3(0.f, 0.5f, 0.f)},
        {"capsule along x",
         [](GameObject& o) -> Collider& { return o.addComponent<CapsuleCollider>(0.2f, 1.5f, 0); },
         glm::vec3(0.f)},
        {"capsule along y off centre",
         [](GameObject& o) -> Collider& {
             return o.addComponent<CapsuleCollider>(0.3f, 1.8f, 1, glm::vec3(0.f, 0.9f, 0.f));
         },
         glm::vec3(0.f, 0.9f, 0.f)},
        {"capsule along z",
         [](GameObject& o) -> Collider& { return o.addComponent<CapsuleCollider>(0.25f, 0.9f, 2); },
         glm::vec3(0.f)},
    };
    // The turned parent makes world poses differ from local ones, so handing over a local pose
    // would fail.
    GameObject& parent = scene().createObject("Parent");
    parent.transform().setEulerAngles({0.f, 30.f, 0.f});
    std::vector<Collider*> colliders;
    for (const Case& c : cases) {
        GameObject& o = scene().createObject(c.label, &parent.transform());
        colliders.push_back(&c.add(o));
    }
    // Puts the colliders into the world before they move, so the loop checks updates and not the
    // first insertion.
    tick();
    for (int frame = 1; frame <= 4; ++frame) {
        for (std::size_t i = 0; i < colliders.size(); ++i) {
            // From one frame to the next each collider travels 7 along x and -5 along z, about 8.6
            // units.
            Transform& t = colliders[i]->transform();
            // Far enough each frame that no fattened box still holds the shape.
            t.setLocalPositionAndRotation(
                glm::vec3(7.f * frame + float(i), 0.37f * float(i), -5.f * frame),
                glm::quat(glm::vec3(0.3f * frame, 0.71f * float(i) + 0.2f * frame, -0.45f * frame)));
        }
        tick();
        for (std::size_t i = 0; i < colliders.size(); ++i) {
            SCOPED_TRACE(testing::Message() << cases[i].label << ", frame " << frame);
            btCollisionObject* object = bulletObjectOf(world(), *colliders[i]);
            ASSERT_NE(object, nullptr);
            const Transform& t = colliders[i]->transform();
            const glm::quat q = t.rotation();
            // The quaternion parts go in one by one as x, y, z, w. The origin is the collider's
            // centre in the world, not the object's position: the off-centre sphere sits 0.5 along
            // its object's own y axis.
            const btTransform expected(btQuaternion(q.x, q.y, q.z, q.w),
                                       point(t.transformPoint(cases[i].center)));
            for (int row = 0; row < 3; ++row)
                EXPECT_TRUE(same(object->getWorldTransform().getBasis()[row], expected.getBasis()[row]));
            EXPECT_TRUE(same(object->getWorldTransform().getOrigin(), expected.getOrigin()));

            // The cast is unchecked and holds only while the world's broadphase is a
            // btDbvtBroadphase.
            auto* proxy = static_cast<btDbvtProxy*>(object->getBroadphaseHandle());
            // These are copies and must be taken before updateSingleAabb, which writes to the same
            // proxy; read afterwards, they would be compared with themselves.
            const btVector3 min = proxy->m_aabbMin, max = proxy->m_aabbMax;
            // The tree leaf keeps a volume of its own beside the proxy's box, so both are
            // compared.
            const btDbvtVolume leaf = proxy->leaf->volume;
            world().bullet().updateSingleAabb(object);
            EXPECT_TRUE(same(min, proxy->m_aabbMin));
            EXPECT_TRUE(same(max, proxy->m_aabbMax));
            EXPECT_TRUE(same(leaf.Mins(), proxy->leaf->volume.Mins()));
            EXPECT_TRUE(same(leaf.Maxs(), proxy->leaf->volume.Maxs()));
        }
    }
}

} // namespace
} // namespace strike::test
