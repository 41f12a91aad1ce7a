#pragma once
// EulerMemo: math::toEuler of the last rotation asked, kept for a caller that asks about the same
// rotation frame after frame (a body holding its facing). The rotation is compared by its exact
// bits, so the answer is always the one toEuler gives for that very value (+0 and -0 differ).

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace strike::math {

class EulerMemo {
public:
    // toEuler(q), computed afresh only when q differs from the last rotation asked.
    glm::vec3 operator()(const glm::quat& q);

private:
    glm::quat last_{1.f, 0.f, 0.f, 0.f};
    glm::vec3 euler_{0.f};
    bool known_ = false;
};

} // namespace strike::math
