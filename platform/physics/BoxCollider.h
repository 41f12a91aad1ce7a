#pragma once
// BoxCollider: a box of `size` (local units, before the transform's scale) around `center`
// (local point). Negative sizes are taken as their absolute value.

#include "platform/physics/Collider.h"

namespace strike {

class BoxCollider final : public Collider {
public:
    explicit BoxCollider(const glm::vec3& size = glm::vec3(1.f), const glm::vec3& center = glm::vec3(0.f));
    BoxCollider(const BoxCollider& other) = default;

    const glm::vec3& center() const { return center_; }
    void setCenter(const glm::vec3& center);
    const glm::vec3& size() const { return size_; }
    void setSize(const glm::vec3& size);

    Bounds bounds() const override;

protected:
    std::unique_ptr<btCollisionShape> createShape(const glm::vec3& scale) override;
    glm::vec3 localCenter() const override { return center_; }

private:
    glm::vec3 center_{0.f};
    glm::vec3 size_{1.f};
};

} // namespace strike
