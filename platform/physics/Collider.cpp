#include "platform/physics/Collider.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/ColliderBody.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/QueryCallbacks.h"
#include "platform/physics/WorldLimit.h"

#include <algorithm>
#include <btBulletCollisionCommon.h>
#include <cmath>
#include <cstdint>

namespace strike {

namespace {

bool finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

btTransform bulletPose(const glm::vec3& origin, const glm::quat& rotation) {
    return btTransform(btQuaternion(rotation.x, rotation.y, rotation.z, rotation.w), toBullet(origin));
}

} // namespace

Collider::Collider() { receivesFrameUpdates_ = false; }

Collider::Collider(const Collider& other) : Component(other), isTrigger_(other.isTrigger_) {}

Collider::~Collider() {
    // Normally onDisable has unregistered it already; never report a half-destroyed collider.
    if (world_) world_->remove(*this, false);
}

int Collider::layer() const { return gameObject().layer(); }

void Collider::setTrigger(bool trigger) {
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    // Triggers are never members of a body: one leaves, one made solid may join.
    if (body_)
        body_->membersChanged();
    else if (world_)
        tellParentBody();
}

void Collider::tellParentBody() {
    const Transform* parent = transform().parent();
    seenParent_ = parent;
    if (!parent || !world_) return;
    if (ColliderBody* b = parent->gameObject().getComponent<ColliderBody>(); b && b->world_ == world_)
        b->membersChanged();
}

bool Collider::ignores(const Collider& other) const {
    for (const Ref<Collider>& r : ignored_)
        if (r.get() == &other) return true;
    return false;
}

void Collider::addIgnored(Collider& other) {
    std::erase_if(ignored_, [](const Ref<Collider>& r) { return !r; });
    if (!ignores(other)) ignored_.emplace_back(&other);
}

void Collider::removeIgnored(const Collider& other) {
    std::erase_if(ignored_, [&](const Ref<Collider>& r) { return !r || r.get() == &other; });
}

void Collider::onEnable() { PhysicsWorld::of(scene()).add(*this); }

void Collider::onDisable() {
    if (world_) world_->remove(*this);
}

void Collider::onDestroy() {
    if (world_) world_->remove(*this);
}

void Collider::onPoseChanged() {
    // A member's pose is followed by its body.
    if (world_ && !syncQueued_ && !body_) world_->queueSync(*this);
}

void Collider::configurationChanged() {
    if (world_) rebuild();
}

void Collider::attach(PhysicsWorld& world, std::size_t index) {
    world_ = &world;
    worldIndex_ = index;
    transform().watchPose(*this);
    rebuild(); // reads the pose, so the next change is reported
}

void Collider::detach() {
    if (body_) body_->release(*this);
    dropBulletObject();
    transform().unwatchPose(*this);
    world_ = nullptr;
}

void Collider::dropBulletObject() {
    if (object_ && world_) world_->bullet().removeCollisionObject(object_.get());
    object_.reset();
    shape_.reset();
}

bool Collider::computePose(glm::vec3& origin, glm::quat& rotation) {
    const Transform& t = transform();
    // A shape on the object's origin sits at the transform's position: transformPoint of the
    // origin gives the same coordinates (short of the sign of a zero) at several times the cost.
    origin = centred_ ? t.position() : t.transformPoint(shapeCenter_);
    rotation = t.rotation();
    if (world_limit::finitePose(origin, rotation)) return true;
    if (!badPoseLogged_) {
        badPoseLogged_ = true;
        Log::error("Collider::sync: the pose of '", gameObject().name(),
                   "' is not finite; its collider stays where it was");
    }
    return false;
}

void Collider::rebuild() {
    // A member leaves its body and is built as an object of its own; the body takes it back in
    // at the next sync if it still qualifies.
    if (body_) body_->release(*this);
    dropBulletObject();
    const Transform& t = transform();
    glm::vec3 scale = glm::abs(t.lossyScale());
    glm::vec3 origin;
    glm::quat rotation;
    shapeCenter_ = localCenter();
    centred_ = shapeCenter_ == glm::vec3(0.f);
    if (!finite(scale) || !computePose(origin, rotation)) return;
    shape_ = createShape(scale);
    shapeless_ = shape_ == nullptr;
    if (!shape_) return;
    cacheShapeFacts();
    builtScale_ = scale;
    object_ = std::make_unique<btCollisionObject>();
    object_->setCollisionShape(shape_.get());
    object_->setUserPointer(this);
    const btTransform pose = bulletPose(origin, rotation);
    object_->setWorldTransform(pose);
    btVector3 min, max;
    shapeBox(pose, min, max);
    if (!withinWorld(min, max)) {
        // Not handed to Bullet; the next move or change of size tries again.
        object_.reset();
        shape_.reset();
        return;
    }
    world_->bullet().addCollisionObject(object_.get());
    pushedOrigin_ = origin;
    pushedRotation_ = rotation;
    tellParentBody();
}

bool Collider::withinWorld(const btVector3& min, const btVector3& max) {
    const bool inside = world_limit::boxInside(min, max);
    if (!inside && !outOfWorldLogged_) {
        outOfWorldLogged_ = true;
        Log::error("Collider: '", gameObject().name(), "' spans (", min.x(), ", ", min.y(), ", ", min.z(),
                   ") to (", max.x(), ", ", max.y(), ", ", max.z(), "), beyond the world's ",
                   PhysicsWorld::kMaxCoordinate, " units from the origin; it cannot be hit");
    }
    return inside;
}

void Collider::cacheShapeFacts() {
    boxRule_ = BoxRule::Shape;
    switch (shape_->getShapeType()) {
    case BOX_SHAPE_PROXYTYPE: {
        // btBoxShape::getAabb: the half extents plus the margin, turned with the pose.
        const auto& box = static_cast<const btBoxShape&>(*shape_);
        const btScalar margin = box.getMargin();
        const btVector3 half = box.getHalfExtentsWithoutMargin() + btVector3(margin, margin, margin);
        boxHalf_ = toGlm(half);
        boxRule_ = BoxRule::Rotated;
        break;
    }
    case CAPSULE_SHAPE_PROXYTYPE: {
        // btCapsuleShape::getAabb: the radius across, radius plus half height along the axis.
        const auto& capsule = static_cast<const btCapsuleShape&>(*shape_);
        btVector3 half(capsule.getRadius(), capsule.getRadius(), capsule.getRadius());
        half[capsule.getUpAxis()] = capsule.getRadius() + capsule.getHalfHeight();
        boxHalf_ = toGlm(half);
        boxRule_ = BoxRule::Rotated;
        break;
    }
    case SPHERE_SHAPE_PROXYTYPE:
        // btSphereShape::getAabb: the margin (its radius) on every side, whatever the rotation.
        boxHalf_ = glm::vec3(shape_->getMargin());
        boxRule_ = BoxRule::Round;
        break;
    default:
        break;
    }
}

void Collider::shapeBox(const btTransform& pose, btVector3& min, btVector3& max) const {
    btVector3 extent;
    switch (boxRule_) {
    case BoxRule::Rotated: {
        const btMatrix3x3 turned = pose.getBasis().absolute();
        extent = toBullet(boxHalf_).dot3(turned[0], turned[1], turned[2]);
        break;
    }
    case BoxRule::Round:
        extent = toBullet(boxHalf_);
        break;
    case BoxRule::Shape:
        shape_->getAabb(pose, min, max);
        return;
    }
    min = pose.getOrigin() - extent;
    max = pose.getOrigin() + extent;
}

bool Collider::scaleChanged(const Transform& t) const {
    // An unscaled chain needs no lossy scale at all: its shape was built at 1 or must be rebuilt.
    if (t.unscaled()) return builtScale_ != glm::vec3(1.f);
    return glm::abs(t.lossyScale()) != builtScale_;
}

bool Collider::sync() {
    // Only colliders whose transform reported a change come here (onPoseChanged), so the pose is
    // taken as it is: a re-parent marks the subtree changed too.
    if (body_) return false; // its body follows it
    const Transform& t = transform();
    // Moved under another parent: a body there may take it in.
    if (t.parent() != seenParent_) tellParentBody();
    if (!object_ && shapeless_) return false; // nothing to collide with until the configuration changes
    if (!object_ || scaleChanged(t)) {
        rebuild();
        return true;
    }
    glm::vec3 origin;
    glm::quat rotation;
    if (!computePose(origin, rotation)) return false;
    // Reported but back where Bullet has it (a parent moved and returned, a pose set to itself):
    // the object, its box and the broadphase are already right.
    if (origin == pushedOrigin_ && rotation == pushedRotation_) return false;
    // Written in place: the pose is built once, straight into the object.
    btTransform& pose = object_->getWorldTransform();
    pose.getBasis().setRotation(btQuaternion(rotation.x, rotation.y, rotation.z, rotation.w));
    pose.setOrigin(toBullet(origin));
    // One box for both the world-limit check and the broadphase.
    btVector3 min, max;
    shapeBox(pose, min, max);
    if (!withinWorld(min, max)) {
        dropBulletObject();
        return true;
    }
    world_->refreshBounds(*object_, min, max);
    pushedOrigin_ = origin;
    pushedRotation_ = rotation;
    return true;
}

Bounds Collider::transformedBox(const glm::vec3& center, const glm::vec3& halfSize) const {
    const glm::mat4& m = transform().localToWorld();
    Bounds b;
    for (int i = 0; i < 8; ++i) {
        glm::vec3 corner =
            center + glm::vec3(i & 1 ? halfSize.x : -halfSize.x, i & 2 ? halfSize.y : -halfSize.y,
                               i & 4 ? halfSize.z : -halfSize.z);
        glm::vec3 p = glm::vec3(m * glm::vec4(corner, 1.f));
        if (i == 0)
            b.min = b.max = p;
        else
            b.encapsulate(p);
    }
    return b;
}

} // namespace strike
