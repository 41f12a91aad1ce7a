#pragma once
// Collider: the base of every shape that takes part in the scene's collision world. While the
// component is enabled on an active object it is registered with its scene's PhysicsWorld; its
// layer is its object's layer, read at query time, so a layer change takes effect at once.
// Shapes scale with the transform's lossy scale; moving and rotating cost nothing but a pose
// update, a scale change rebuilds the Bullet shape (an allocation). A copy (Instantiate) carries
// the configuration only; the Bullet objects are created again when the copy is enabled.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/physics/Bounds.h"

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

class btCollisionShape;
class btCollisionObject;
class btVector3;
class btTransform;

namespace strike {

class ColliderBody;
class PhysicsWorld;
class Transform;

class Collider : public Component {
public:
    ~Collider() override;

    // A trigger detects (TriggerVolume, queries with QueryTriggers::Collide) and never blocks.
    bool isTrigger() const { return isTrigger_; }
    void setTrigger(bool trigger);

    int layer() const;
    // The world this collider is registered with; null while disabled or inactive.
    PhysicsWorld* attachedWorld() const { return world_; }
    // False while the configuration has nothing to collide with (e.g. a mesh without triangles):
    // such a collider is registered but never hit.
    bool hasShape() const { return object_ != nullptr; }

    // The body this collider currently moves with as one object (see ColliderBody), or null.
    ColliderBody* body() const { return body_; }

    // World-space box around the collider at its transform's current pose.
    virtual Bounds bounds() const = 0;

    // True while PhysicsWorld::ignoreCollision(*this, other) is in force.
    bool ignores(const Collider& other) const;

protected:
    Collider(); // synced by the physics phase, never visited by update
    Collider(const Collider& other);

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void onPoseChanged() override;

    // The Bullet shape at this absolute world scale, centred on localCenter(). Returns null (after
    // logging what is wrong) when the configuration has nothing to collide with.
    virtual std::unique_ptr<btCollisionShape> createShape(const glm::vec3& scale) = 0;
    // The shape's centre in the object's local space.
    virtual glm::vec3 localCenter() const { return glm::vec3(0.f); }
    // Subclasses call this after a configuration change: a registered collider rebuilds at once.
    void configurationChanged();

    // Bounds of a local box (centre, half size) under the transform's current pose.
    Bounds transformedBox(const glm::vec3& center, const glm::vec3& halfSize) const;

private:
    friend class PhysicsWorld;
    friend class ColliderBody;

    // --- PhysicsWorld use ---
    void attach(PhysicsWorld& world, std::size_t index);
    void detach();
    // Brings the Bullet object up to the transform after a reported change; returns whether the
    // Bullet object was touched.
    bool sync();
    void rebuild();
    void dropBulletObject();
    bool computePose(glm::vec3& origin, glm::quat& rotation);
    // The shape's world box at `pose`, as the shape's own getAabb gives it, without the virtual
    // call for the primitives.
    void shapeBox(const btTransform& pose, btVector3& min, btVector3& max) const;
    // Remembers what computePose and shapeBox need of the freshly built shape.
    void cacheShapeFacts();
    // Whether the Bullet object's box (min, max) lies within PhysicsWorld::kMaxCoordinate; says
    // once when not.
    bool withinWorld(const btVector3& min, const btVector3& max);
    // Whether the transform's lossy scale is no longer the one the shape was built at.
    bool scaleChanged(const Transform& t) const;
    // Tells the body on our parent, if any, that it may have a member to take in.
    void tellParentBody();
    void addIgnored(Collider& other);
    void removeIgnored(const Collider& other);

    PhysicsWorld* world_ = nullptr;
    std::size_t worldIndex_ = 0;
    std::unique_ptr<btCollisionShape> shape_;
    std::unique_ptr<btCollisionObject> object_;
    glm::vec3 builtScale_{0.f};
    // The pose last handed to Bullet; a reported change that lands on it again costs nothing.
    glm::vec3 pushedOrigin_{0.f};
    glm::quat pushedRotation_{1.f, 0.f, 0.f, 0.f};
    // localCenter() as of the last build (it changes only through configurationChanged), and
    // whether it is the origin, where the world position is the transform's own.
    glm::vec3 shapeCenter_{0.f};
    bool centred_ = true;
    // How the shape's box is worked out: Bullet's own getAabb, a rotated box of half size
    // boxHalf_ (boxes and capsules, margin included), or a ball of radius boxHalf_.x (spheres).
    enum class BoxRule : std::uint8_t { Shape, Rotated, Round };
    BoxRule boxRule_ = BoxRule::Shape;
    glm::vec3 boxHalf_{0.f};
    ColliderBody* body_ = nullptr;          // while a member, the object_ is not in the Bullet world itself
    int bodyIndex_ = -1;                    // the member's child in the body's compound
    const Transform* seenParent_ = nullptr; // the parent as of the last build or sync
    bool isTrigger_ = false;
    bool syncQueued_ = false; // in the world's list of colliders to sync
    bool shapeless_ = false;  // the configuration had nothing to collide with
    bool badPoseLogged_ = false;
    bool outOfWorldLogged_ = false;
    std::vector<Ref<Collider>> ignored_;
};

} // namespace strike
