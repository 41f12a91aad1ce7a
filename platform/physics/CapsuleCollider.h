#pragma once
// CapsuleCollider: a capsule around `center` along the local axis `direction` (0 = x, 1 = y,
// 2 = z). `height` is the full length including both caps; a height below twice the radius
// gives a sphere. Under scale, the height follows the axis' scale and the radius the larger of
// the other two.

#include "platform/physics/Collider.h"

namespace strike {

class CapsuleCollider final : public Collider {
public:
    explicit CapsuleCollider(float radius = 0.5f, float height = 2.f, int direction = 1,
                             const glm::vec3& center = glm::vec3(0.f));
    CapsuleCollider(const CapsuleCollider& other) = default;

    const glm::vec3& center() const { return center_; }
    void setCenter(const glm::vec3& center);
    float radius() const { return radius_; }
    void setRadius(float radius);
    float height() const { return height_; }
    void setHeight(float height);
    int direction() const { return direction_; }
    // Only 0, 1 or 2; anything else is logged and ignored.
    void setDirection(int direction);

    Bounds bounds() const override;

protected:
    std::unique_ptr<btCollisionShape> createShape(const glm::vec3& scale) override;
    glm::vec3 localCenter() const override { return center_; }

private:
    // World radius and distance between the cap centres under this absolute scale.
    void worldDimensions(const glm::vec3& scale, float& radius, float& segment) const;

    glm::vec3 center_{0.f};
    float radius_ = 0.5f;
    float height_ = 2.f;
    int direction_ = 1;
};

} // namespace strike
