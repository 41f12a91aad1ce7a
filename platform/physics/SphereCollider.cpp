/*
 * Turns a local centre and radius into world bounds and a Bullet sphere, with sizes sanitised on
 * the way in so that a non-finite value never replaces a usable one.
 */
#include "platform/physics/SphereCollider.h"

#include "platform/core/Transform.h"
#include "platform/physics/ShapeSize.h"

#include <algorithm>
#include <btBulletCollisionCommon.h>

namespace strike {

namespace {
float largest(const glm::vec3& v) { return std::max({v.x, v.y, v.z}); }
} // namespace

// No earlier value exists to keep here, so non-finite arguments fall back to the origin and 0.5.
SphereCollider::SphereCollider(float radius, const glm::vec3& center)
    : center_(shape::point("SphereCollider", "center", center, glm::vec3(0.f))),
      radius_(shape::length("SphereCollider", "radius", radius, 0.5f)) {}

void SphereCollider::setCenter(const glm::vec3& center) {
    center_ = shape::point("SphereCollider::setCenter", "center", center, center_);
    configurationChanged();
}

void SphereCollider::setRadius(float radius) {
    radius_ = shape::length("SphereCollider::setRadius", "radius", radius, radius_);
    configurationChanged();
}

// The absolute value lets a mirrored axis count by its size: radius 0.5 under scale (-3, 1, 2)
// gives 1.5.
float SphereCollider::worldRadius() const { return radius_ * largest(glm::abs(transform().lossyScale())); }

Bounds SphereCollider::bounds() const {
    glm::vec3 c = transform().transformPoint(center_);
    glm::vec3 r(worldRadius());
    return Bounds{c - r, c + r};
}

// The shape is built around its own origin; `center_` is supplied separately through
// localCenter().
std::unique_ptr<btCollisionShape> SphereCollider::createShape(const glm::vec3& scale) {
    return std::make_unique<btSphereShape>(std::max(radius_ * largest(scale), shape::kMinExtent));
}

} // namespace strike
