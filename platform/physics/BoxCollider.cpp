/*
 * Turns a checked centre and size into a world box and a Bullet box shape; each setter stores its
 * value before configurationChanged, because a registered collider rebuilds from it at once.
 */
#include "platform/physics/BoxCollider.h"

#include "platform/physics/ShapeSize.h"

#include <btBulletCollisionCommon.h>

namespace strike {

BoxCollider::BoxCollider(const glm::vec3& size, const glm::vec3& center)
    : center_(shape::point("BoxCollider", "center", center, glm::vec3(0.f))),
      size_(shape::size("BoxCollider", "size", size, glm::vec3(1.f))) {}

void BoxCollider::setCenter(const glm::vec3& center) {
    center_ = shape::point("BoxCollider::setCenter", "center", center, center_);
    configurationChanged();
}

void BoxCollider::setSize(const glm::vec3& size) {
    size_ = shape::size("BoxCollider::setSize", "size", size, size_);
    configurationChanged();
}

Bounds BoxCollider::bounds() const { return transformedBox(center_, size_ * 0.5f); }

std::unique_ptr<btCollisionShape> BoxCollider::createShape(const glm::vec3& scale) {
    // Bullet takes half extents: a side of 2 at scale 3 gives 3. A side of zero still gets
    // kMinExtent.
    glm::vec3 half = glm::max(size_ * scale * 0.5f, glm::vec3(shape::kMinExtent));
    return std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z));
}

} // namespace strike
