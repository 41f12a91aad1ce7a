#pragma once
// SphereCollider: a sphere of `radius` around `center` (local units). Under a non-uniform scale
// the sphere stays round, scaled by the largest axis.

#include "platform/physics/Collider.h"

namespace strike {

class SphereCollider final : public Collider {
public:
    explicit SphereCollider(float radius = 0.5f, const glm::vec3& center = glm::vec3(0.f));
    SphereCollider(const SphereCollider& other) = default;

    const glm::vec3& center() const { return center_; }
    void setCenter(const glm::vec3& center);
    float radius() const { return radius_; }
    void setRadius(float radius);

    // World radius under the current scale.
    float worldRadius() const;
    Bounds bounds() const override;

protected:
    std::unique_ptr<btCollisionShape> createShape(const glm::vec3& scale) override;
    glm::vec3 localCenter() const override { return center_; }

private:
    glm::vec3 center_{0.f};
    float radius_ = 0.5f;
};

} // namespace strike
