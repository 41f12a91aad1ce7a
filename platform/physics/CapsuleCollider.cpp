/*
 * Turns a radius, a full height and an axis index into a world box and a Bullet capsule. Both go
 * through worldDimensions, so they agree on radius and segment. Values are checked before they are
 * stored, and a setter then calls configurationChanged, which rebuilds a registered collider at
 * once. The centre offset is not part of the Bullet shape; it reaches the object's pose through
 * localCenter.
 */
#include "platform/physics/CapsuleCollider.h"

#include "platform/core/GameObject.h"
#include "platform/physics/ShapeSize.h"

#include <algorithm>
#include <btBulletCollisionCommon.h>

namespace strike {

namespace {

// The result indexes glm vectors, so nothing outside 0 to 2 may be stored.
int checkedDirection(const char* where, int direction, int current) {
    if (direction >= 0 && direction <= 2) return direction;
    Log::error(where, ": direction ", direction, " is not 0 (x), 1 (y) or 2 (z); kept ", current);
    return current;
}

} // namespace

CapsuleCollider::CapsuleCollider(float radius, float height, int direction, const glm::vec3& center)
    : center_(shape::point("CapsuleCollider", "center", center, glm::vec3(0.f))),
      radius_(shape::length("CapsuleCollider", "radius", radius, 0.5f)),
      height_(shape::length("CapsuleCollider", "height", height, 2.f)),
      direction_(checkedDirection("CapsuleCollider", direction, 1)) {}

void CapsuleCollider::setCenter(const glm::vec3& center) {
    center_ = shape::point("CapsuleCollider::setCenter", "center", center, center_);
    configurationChanged();
}

void CapsuleCollider::setRadius(float radius) {
    radius_ = shape::length("CapsuleCollider::setRadius", "radius", radius, radius_);
    configurationChanged();
}

void CapsuleCollider::setHeight(float height) {
    height_ = shape::length("CapsuleCollider::setHeight", "height", height, height_);
    configurationChanged();
}

void CapsuleCollider::setDirection(int direction) {
    direction_ = checkedDirection("CapsuleCollider::setDirection", direction, direction_);
    configurationChanged();
}

// Radius 0.5 and height 2 along y at scale (1, 3, 2): the radius becomes 0.5 * 2 = 1 and the
// segment 2 * 3 - 2 * 1 = 4.
void CapsuleCollider::worldDimensions(const glm::vec3& scale, float& radius, float& segment) const {
    float axisScale = scale[direction_];
    float radialScale = std::max(scale[(direction_ + 1) % 3], scale[(direction_ + 2) % 3]);
    radius = std::max(radius_ * radialScale, shape::kMinExtent);
    segment = std::max(height_ * axisScale - 2.f * radius, 0.f);
}

Bounds CapsuleCollider::bounds() const {
    const Transform& t = transform();
    float radius = 0.f;
    float segment = 0.f;
    worldDimensions(glm::abs(t.lossyScale()), radius, segment);
    glm::vec3 axis(0.f);
    axis[direction_] = 1.f;
    glm::vec3 c = t.transformPoint(center_);
    // From the centre to one cap's centre. Only the rotation is applied, as the segment already
    // includes the scale.
    glm::vec3 half = t.rotation() * axis * (segment * 0.5f);
    glm::vec3 r(radius);
    // The turned axis may point to either side, so the ends are ordered per component before the
    // radius is added.
    return Bounds{glm::min(c - half, c + half) - r, glm::max(c - half, c + half) + r};
}

std::unique_ptr<btCollisionShape> CapsuleCollider::createShape(const glm::vec3& scale) {
    float radius = 0.f;
    float segment = 0.f;
    worldDimensions(scale, radius, segment);
    switch (direction_) {
    case 0:
        return std::make_unique<btCapsuleShapeX>(radius, segment);
    case 2:
        return std::make_unique<btCapsuleShapeZ>(radius, segment);
    default:
        return std::make_unique<btCapsuleShape>(radius, segment);
    }
}

} // namespace strike
