/*
 * Returns the stored angles while the quaternion's bytes stay the same; known_ makes the first
 * call compute even for the identity last_ starts with.
 */
#include "platform/core/EulerMemo.h"

#include "platform/core/MathUtil.h"

#include <cstring>

namespace strike::math {

glm::vec3 EulerMemo::operator()(const glm::quat& q) {
    static_assert(sizeof(glm::quat) == 4 * sizeof(float), "compared as four floats' bytes");
    if (!known_ || std::memcmp(&q, &last_, sizeof q) != 0) {
        last_ = q;
        euler_ = toEuler(q);
        known_ = true;
    }
    return euler_;
}

} // namespace strike::math
