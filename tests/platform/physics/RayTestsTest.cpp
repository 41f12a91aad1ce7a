#include "PhysicsTestSupport.h"

#include "platform/physics/QueryCallbacks.h"

#include <algorithm>
#include <btBulletCollisionCommon.h>
#include <cmath>
#include <functional>
#include <glm/geometric.hpp>
#include <optional>
#include <random>
#include <set>
#include <vector>

namespace strike::test {
namespace {

// Float arithmetic on coordinates of a few hundred units; Bullet's iterative cast is off by
// millimetres on round sides, far beyond this.
constexpr float kExact = 1e-4f;

// One shape of each kind, far enough apart that the rays of one never reach another.
class ShapeRayTest : public PhysicsTest {
protected:
    ShapeRayTest() {
        place("Box", {0, 0, 0}).addComponent<BoxCollider>(glm::vec3(2, 4, 6));
        place("Sphere", {100, 0, 0}).addComponent<SphereCollider>(1.5f);
        place("Capsule", {200, 0, 0}).addComponent<CapsuleCollider>(0.5f, 3.f, 1);
        // Long side along x once turned: 2 x 1 x 4 scaled, yawed a quarter turn.
        place("TurnedBox", {300, 0, 0}, {0, 90, 0}, {2, 1, 4}).addComponent<BoxCollider>();
        place("DiamondBox", {400, 0, 0}, {0, 45, 0}).addComponent<BoxCollider>(glm::vec3(2.f));
        place("TallSphere", {500, 0, 0}, {0, 0, 0}, {1, 3, 2}).addComponent<SphereCollider>(0.5f);
        // Radius 1, cap centres 1 from the middle, lying along x.
        place("LyingCapsule", {600, 0, 0}, {0, 0, 90}, glm::vec3(2.f))
            .addComponent<CapsuleCollider>(0.5f, 2.f, 1);
        place("RaisedCapsule", {700, 0, 0})
            .addComponent<CapsuleCollider>(0.4f, 1.8f, 1, glm::vec3(0, 0.9f, 0));
    }

    GameObject& place(const std::string& name, const glm::vec3& position,
                      const glm::vec3& euler = glm::vec3(0.f), const glm::vec3& scale = glm::vec3(1.f)) {
        GameObject& o = scene().createObject(name);
        o.transform().setPosition(position);
        o.transform().setEulerAngles(euler);
        o.transform().setLocalScale(scale);
        return o;
    }
};

TEST_F(ShapeRayTest, RaysEnterEachShapeExactlyWithTheSurfaceNormal) {
    const float root2 = std::sqrt(2.f);
    struct Case {
        const char* label;
        glm::vec3 origin, direction;
        float maxDistance;
        const char* hit; // nullptr: nothing is hit
        float distance;
        glm::vec3 normal;
    };
    const Case cases[] = {
        // Box, half extents (1, 2, 3).
        {"box +x face head on", {5, 0.5f, 0.5f}, {-1, 0, 0}, 20, "Box", 4, {1, 0, 0}},
        {"box -y face", {0.2f, -7, -1}, {0, 1, 0}, 20, "Box", 5, {0, -1, 0}},
        {"box +z face at a slant", {0, 0, 8}, {0.1f, 0.2f, -1}, 20, "Box", 5 * std::sqrt(1.05f), {0, 0, 1}},
        {"box top just inside its edge", {0.999f, 5, 0}, {0, -1, 0}, 20, "Box", 3, {0, 1, 0}},
        {"box just past its edge", {1.001f, 5, 0}, {0, -1, 0}, 20, nullptr, 0, {}},
        {"box passed alongside a face", {1.5f, -10, 0}, {0, 1, 0}, 20, nullptr, 0, {}},
        {"box from inside", {0, 0, 0}, {1, 0, 0}, 20, nullptr, 0, {}},
        {"box from its face inwards", {1, 0, 0}, {-1, 0, 0}, 20, nullptr, 0, {}},
        {"box from its face outwards", {1, 0, 0}, {1, 0, 0}, 20, nullptr, 0, {}},
        {"box ray ending short", {5, 0, 0}, {-1, 0, 0}, 3.9f, nullptr, 0, {}},
        {"box ray ending on the face", {5, 0, 0}, {-1, 0, 0}, 4, nullptr, 0, {}},
        {"box ray pointing away", {5, 0, 0}, {1, 0, 0}, 20, nullptr, 0, {}},
        {"box from 5 mm in front of a face", {0.3f, -2.005f, 0.2f}, {0, 1, 0}, 20, "Box", 0.005f, {0, -1, 0}},
        // Sphere of radius 1.5.
        {"sphere head on", {100, 0, -10}, {0, 0, 1}, 20, "Sphere", 8.5f, {0, 0, -1}},
        {"sphere off centre", {100.9f, 0, -10}, {0, 0, 1}, 20, "Sphere", 8.8f, {0.6f, 0, -0.8f}},
        {"sphere just missed", {101.501f, 0, -10}, {0, 0, 1}, 20, nullptr, 0, {}},
        {"sphere passed 2 mm outside at a slant", {90, 0, 0.509491f}, {1, 0, 0.1f}, 25, nullptr, 0, {}},
        {"sphere from inside", {100.5f, 0.5f, 0}, {0, 0, 1}, 20, nullptr, 0, {}},
        {"sphere from its surface inwards", {100, 0, -1.5f}, {0, 0, 1}, 20, nullptr, 0, {}},
        {"sphere ray ending short", {100, 0, -10}, {0, 0, 1}, 8.4f, nullptr, 0, {}},
        {"sphere behind the origin", {100, 0, 5}, {0, 0, 1}, 20, nullptr, 0, {}},
        // Capsule of radius 0.5 along y, cap centres at y = +-1.
        {"capsule round side", {195, 0.3f, 0}, {1, 0, 0}, 20, "Capsule", 4.5f, {-1, 0, 0}},
        {"capsule round side off centre",
         {195, 0.3f, 0.3f},
         {1, 0, 0},
         20,
         "Capsule",
         4.6f,
         {-0.8f, 0, 0.6f}},
        {"capsule top cap", {200, 6, 0}, {0, -1, 0}, 20, "Capsule", 4.5f, {0, 1, 0}},
        {"capsule top cap off axis", {200.3f, 6, 0}, {0, -1, 0}, 20, "Capsule", 4.6f, {0.6f, 0.8f, 0}},
        {"capsule bottom cap from the side",
         {195, -1.3f, 0},
         {1, 0, 0},
         20,
         "Capsule",
         4.6f,
         {-0.8f, -0.6f, 0}},
        {"capsule cap at a slant",
         {203, 4, 0},
         {-1, -1, 0},
         20,
         "Capsule",
         3 * root2 - 0.5f,
         {1 / root2, 1 / root2, 0}},
        {"capsule passed along its axis", {200.6f, 6, 0}, {0, -1, 0}, 20, nullptr, 0, {}},
        {"capsule passed over its top", {195, 1.6f, 0}, {1, 0, 0}, 20, nullptr, 0, {}},
        {"capsule from inside its cap", {200, 1.2f, 0}, {1, 0, 0}, 20, nullptr, 0, {}},
        {"capsule from inside its middle", {200, -0.5f, 0.2f}, {0, 1, 0}, 20, nullptr, 0, {}},
        // Turned, scaled and offset shapes.
        {"turned box long side", {310, 0, 0}, {-1, 0, 0}, 20, "TurnedBox", 8, {1, 0, 0}},
        {"turned box short side", {300, 0, 10}, {0, 0, -1}, 20, "TurnedBox", 9, {0, 0, 1}},
        {"diamond box slanted face",
         {405, 0, 0.2f},
         {-1, 0, 0},
         20,
         "DiamondBox",
         5.2f - root2,
         {1 / root2, 0, 1 / root2}},
        {"tall sphere takes the largest scale", {500, 0, -10}, {0, 0, 1}, 20, "TallSphere", 8.5f, {0, 0, -1}},
        {"lying capsule side", {600, 5, 0}, {0, -1, 0}, 20, "LyingCapsule", 4, {0, 1, 0}},
        {"lying capsule cap", {610, 0, 0}, {-1, 0, 0}, 20, "LyingCapsule", 8, {1, 0, 0}},
        {"raised capsule top cap", {700, 5, 0}, {0, -1, 0}, 20, "RaisedCapsule", 3.2f, {0, 1, 0}},
        {"raised capsule side below its centre",
         {705, 0.6f, 0},
         {-1, 0, 0},
         20,
         "RaisedCapsule",
         4.6f,
         {1, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const std::optional<RaycastHit> closest =
            world().raycast(c.origin, c.direction, c.maxDistance, Layers::kAllLayers);
        const std::span<const RaycastHit> all =
            world().raycastAll(c.origin, c.direction, c.maxDistance, Layers::kAllLayers);
        if (!c.hit) {
            EXPECT_FALSE(closest) << closest->object->name() << " at " << closest->distance;
            EXPECT_TRUE(all.empty());
            continue;
        }
        if (!closest || all.size() != 1) { // the other cases still run
            ADD_FAILURE() << "expected one hit, raycastAll found " << all.size();
            continue;
        }
        const glm::vec3 unit = glm::normalize(c.direction);
        for (const RaycastHit& h : {*closest, all[0]}) {
            EXPECT_EQ(h.object->name(), c.hit);
            EXPECT_NEAR(h.distance, c.distance, kExact);
            const glm::vec3 point = c.origin + unit * c.distance;
            EXPECT_NEAR(glm::distance(h.point, point), 0.f, kExact);
            EXPECT_NEAR(glm::length(h.normal), 1.f, 1e-6f);
            EXPECT_NEAR(glm::distance(h.normal, c.normal), 0.f, kExact)
                << "(" << h.normal.x << ", " << h.normal.y << ", " << h.normal.z << ")";
        }
    }
}

// Every kind of shape in a few units of space, turned and scaled, with a triangle mesh among them:
// seeded rays through it are answered by the exact tests and compared with Bullet's own rayTest.
class MixedShapesTest : public PhysicsTest {
protected:
    // Bullet's iterative cast stops once the ray's point is this close to the shape (world units):
    // short of the surface by up to this much across it, more along a slanting ray. It also
    // reports rays that pass this close, and misses a box a ray starts this close in front of.
    static constexpr float kBulletStop = 0.01f;
    // Bullet's normal comes from a step of its iteration before the last, so it is approximate:
    // nine in ten fall within 3 degrees of the exact one, and near a box's edge it may be tens of
    // degrees off.
    static constexpr float kCloseNormalCos = 0.9986f;

    MixedShapesTest() {
        add("Crate", {-3, 0, 0}, {0, 0, 0}, {1, 1, 1}).addComponent<BoxCollider>(glm::vec3(1.5f, 1, 2));
        add("Tilted", {2, 1, -2}, {20, 35, 10}, {1.5f, 0.5f, 2}).addComponent<BoxCollider>();
        add("Plate", {0, -2, 0}, {5, -30, 12}, {1, 1, 1}).addComponent<BoxCollider>(glm::vec3(6, 0.1f, 5));
        add("Ball", {0, 2, 3}, {0, 0, 0}, {1, 1, 1}).addComponent<SphereCollider>(1.2f);
        add("Egg", {-2, -1, 3}, {30, 0, 0}, {0.5f, 1, 0.7f}).addComponent<SphereCollider>(1.f);
        add("Upright", {3, 0, 2}, {0, 0, 0}, {1, 1, 1})
            .addComponent<CapsuleCollider>(0.4f, 1.8f, 1, glm::vec3(0, 0.9f, 0));
        add("Leaning", {-1, 1, -3}, {25, 40, -15}, {1, 1.5f, 1}).addComponent<CapsuleCollider>(0.5f, 2.f, 1);
        add("Sideways", {1, -1, 0}, {0, 60, 0}, {1, 1, 1}).addComponent<CapsuleCollider>(0.3f, 3.f, 0);
        add("Log", {-3, 2, -1}, {10, 0, 70}, {2, 1, 1}).addComponent<CapsuleCollider>(0.35f, 1.5f, 2);
        // A ramp and a tent of triangles.
        add("Mesh", {1, 3, -1}, {0, 20, 15}, {1.5f, 1, 1})
            .addComponent<MeshCollider>(
                std::vector<glm::vec3>{{-1, 0, -1}, {1, 0, -1}, {1, 1, 1}, {-1, 1, 1}, {0, 2, 0}},
                std::vector<std::uint32_t>{0, 1, 2, 0, 2, 3, 0, 1, 4, 1, 2, 4, 2, 3, 4});
    }

    GameObject& add(const std::string& name, const glm::vec3& position, const glm::vec3& euler,
                    const glm::vec3& scale) {
        GameObject& o = scene().createObject(name);
        o.transform().setPosition(position);
        o.transform().setEulerAngles(euler);
        o.transform().setLocalScale(scale);
        targets.push_back(position);
        return o;
    }

    struct Hit {
        const Collider* collider;
        float distance;
        glm::vec3 normal;
    };

    // Bullet's own answer for the whole world.
    std::vector<Hit> bulletHits(const glm::vec3& from, const glm::vec3& to) {
        btCollisionWorld::AllHitsRayResultCallback cb(toBullet(from), toBullet(to));
        world().bullet().rayTest(cb.m_rayFromWorld, cb.m_rayToWorld, cb);
        std::vector<Hit> out;
        for (int i = 0; i < cb.m_collisionObjects.size(); ++i)
            out.push_back({static_cast<const Collider*>(cb.m_collisionObjects[i]->getUserPointer()),
                           cb.m_hitFractions[i] * glm::distance(from, to), toGlm(cb.m_hitNormalWorld[i])});
        return out;
    }

    bool bulletHitsOne(const Collider* collider, const glm::vec3& from, const glm::vec3& to) {
        for (const Hit& h : bulletHits(from, to))
            if (h.collider == collider) return true;
        return false;
    }

    // A collider the two answers disagree on must be one the ray grazes (Bullet's answer flips
    // when the ray is nudged by Bullet's stopping distance), one the ray ends at (it flips when
    // the ray is that much longer or shorter), or one the ray starts right in front of (we hit it
    // within that distance, Bullet hits it from a little further back).
    bool explained(const Collider* collider, const glm::vec3& from, const glm::vec3& to,
                   const std::vector<Hit>& ours) {
        const bool hit = bulletHitsOne(collider, from, to);
        for (int axis = 0; axis < 3; ++axis)
            for (float sign : {-1.f, 1.f}) {
                glm::vec3 nudge(0.f);
                nudge[axis] = sign * kBulletStop;
                if (bulletHitsOne(collider, from + nudge, to + nudge) != hit) return true;
            }
        const glm::vec3 unit = glm::normalize(to - from);
        for (float sign : {-1.f, 1.f})
            if (bulletHitsOne(collider, from, to + unit * (sign * kBulletStop)) != hit) return true;
        for (const Hit& h : ours)
            if (h.collider == collider && h.distance < kBulletStop &&
                bulletHitsOne(collider, from - unit * (2 * kBulletStop), to))
                return true;
        return false;
    }

    // Whether `point` lies on the surface of the collider's primitive shape and `normal` is the
    // outward normal there (on a box's edge, either face's), worked out from the point alone.
    // Meshes are Bullet's own test and pass.
    bool onSurface(const Collider* collider, const glm::vec3& point, const glm::vec3& normal) {
        const btCollisionObject* object = nullptr;
        const btCollisionObjectArray& all = world().bullet().getCollisionObjectArray();
        for (int i = 0; i < all.size(); ++i)
            if (all[i]->getUserPointer() == collider) object = all[i];
        if (!object) return false;
        const btTransform& pose = object->getWorldTransform();
        const btVector3 p = pose.invXform(toBullet(point));
        const btVector3 n = pose.getBasis().transpose() * toBullet(normal);
        const btCollisionShape* shape = object->getCollisionShape();
        const auto roundSurface = [&](const btVector3& centre, btScalar radius) {
            const btVector3 out = p - centre;
            return std::fabs(out.length() - radius) < kExact && (out.normalized() - n).length() < kExact;
        };
        switch (shape->getShapeType()) {
        case BOX_SHAPE_PROXYTYPE: {
            const btVector3 h = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin();
            bool inside = true;
            bool faceMatches = false;
            for (int axis = 0; axis < 3; ++axis) {
                inside = inside && std::fabs(p[axis]) < h[axis] + kExact;
                btVector3 face(0, 0, 0);
                face[axis] = p[axis] > 0 ? 1 : -1;
                faceMatches = faceMatches || (std::fabs(std::fabs(p[axis]) - h[axis]) < kExact &&
                                              (face - n).length() < kExact);
            }
            return inside && faceMatches;
        }
        case SPHERE_SHAPE_PROXYTYPE:
            return roundSurface(btVector3(0, 0, 0), static_cast<const btSphereShape*>(shape)->getRadius());
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto* capsule = static_cast<const btCapsuleShape*>(shape);
            const int up = capsule->getUpAxis();
            btVector3 axisPoint(0, 0, 0);
            axisPoint[up] = std::clamp(p[up], -capsule->getHalfHeight(), capsule->getHalfHeight());
            return roundSurface(axisPoint, capsule->getRadius());
        }
        default:
            return true;
        }
    }

    static std::vector<Hit> without(std::span<const Hit> hits, const std::set<const Collider*>& disputed) {
        std::vector<Hit> out;
        for (const Hit& h : hits)
            if (!disputed.count(h.collider)) out.push_back(h);
        return out;
    }

    std::vector<glm::vec3> targets; // the shapes' places, for rays to aim near
};

TEST_F(MixedShapesTest, SeededRaysFindWhatBulletFindsInTheSameOrderMoreExactly) {
    std::mt19937 rng(20261225);
    std::uniform_real_distribution<float> around(-9.f, 9.f), jitter(-1.f, 1.f), reach(0.8f, 1.6f);
    std::uniform_int_distribution<std::size_t> pick(0, targets.size() - 1);
    constexpr int kRays = 400;
    int rayHits = 0;
    int disagreements = 0;
    int matched = 0;      // hits found by both
    int closeNormals = 0; // of them, with normals within kCloseNormalCos
    for (int i = 0; i < kRays; ++i) {
        SCOPED_TRACE("ray " + std::to_string(i));
        // One draw per statement: the order of a constructor's arguments is up to the compiler.
        glm::vec3 origin, target = targets[pick(rng)];
        for (int axis = 0; axis < 3; ++axis)
            origin[axis] = around(rng);
        for (int axis = 0; axis < 3; ++axis)
            target[axis] += jitter(rng);
        const glm::vec3 direction = target - origin;
        const float length = glm::length(direction) * reach(rng);
        const glm::vec3 to = origin + direction * (length / glm::length(direction));

        std::vector<Hit> ours;
        for (const RaycastHit& h :
             world().raycastAll(origin, direction, length, Layers::kAllLayers, QueryTriggers::Collide)) {
            ours.push_back({h.collider, h.distance, h.normal});
            EXPECT_TRUE(onSurface(h.collider, h.point, h.normal))
                << h.object->name() << " at " << h.distance << ", normal (" << h.normal.x << ", "
                << h.normal.y << ", " << h.normal.z << ")";
        }
        const std::vector<Hit> theirs = bulletHits(origin, to);
        rayHits += !ours.empty();

        // Colliders hit more often by one side than by the other.
        const auto count = [](const std::vector<Hit>& list, const Collider* c) {
            return std::count_if(list.begin(), list.end(), [&](const Hit& h) { return h.collider == c; });
        };
        std::set<const Collider*> disputed;
        for (const std::vector<Hit>& list : {std::cref(ours), std::cref(theirs)})
            for (const Hit& h : list)
                if (count(ours, h.collider) != count(theirs, h.collider)) disputed.insert(h.collider);
        for (const Collider* c : disputed) {
            EXPECT_TRUE(explained(c, origin, to, ours))
                << c->gameObject().name() << " hit only by " << (count(ours, c) ? "ours" : "Bullet");
            ++disagreements;
        }

        const std::vector<Hit> a = without(ours, disputed);
        const std::vector<Hit> b = without(theirs, disputed);
        ASSERT_EQ(a.size(), b.size());
        const glm::vec3 unit = glm::normalize(direction);
        for (std::size_t k = 0; k < a.size(); ++k) {
            SCOPED_TRACE(a[k].collider->gameObject().name());
            ASSERT_EQ(a[k].collider, b[k].collider); // the same walk order
            // Bullet stops short of the surface, never beyond it, within its stopping distance.
            EXPECT_GE(a[k].distance, b[k].distance - kExact);
            EXPECT_LE((a[k].distance - b[k].distance) * std::fabs(glm::dot(a[k].normal, unit)), kBulletStop);
            EXPECT_NEAR(glm::length(a[k].normal), 1.f, 1e-5f);
            closeNormals += glm::dot(a[k].normal, b[k].normal) >= kCloseNormalCos;
        }
        matched += static_cast<int>(a.size());

        // The closest hit is the nearest of all hits.
        const std::optional<RaycastHit> closest =
            world().raycast(origin, direction, length, Layers::kAllLayers);
        const auto nearest = std::min_element(
            ours.begin(), ours.end(), [](const Hit& x, const Hit& y) { return x.distance < y.distance; });
        ASSERT_EQ(closest.has_value(), nearest != ours.end());
        if (closest) {
            EXPECT_EQ(closest->collider, nearest->collider);
            EXPECT_EQ(closest->distance, nearest->distance);
        }
    }
    // Busy enough to test something; disagreements stay rare and most normals close.
    EXPECT_GT(rayHits, kRays * 3 / 5);
    EXPECT_LT(disagreements, kRays / 25);
    EXPECT_GT(closeNormals, matched * 17 / 20);
}

} // namespace
} // namespace strike::test
