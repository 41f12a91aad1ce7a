#pragma once
// The checks a collider or a body passes before Bullet is given its pose (internal to
// platform/physics): a finite pose, and a box within PhysicsWorld::kMaxCoordinate.

#include "platform/physics/PhysicsWorld.h"

#include <LinearMath/btVector3.h>
#include <cstdint>
#include <cstring>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <limits>

namespace strike::world_limit {

// Every component finite: x - x is 0 for a finite x and NaN for an infinite or NaN one, and a sum
// of zeros is 0 while any NaN in it makes it NaN.
inline bool finitePose(const glm::vec3& p, const glm::quat& q) {
    const float zero =
        ((p.x - p.x) + (p.y - p.y)) + ((p.z - p.z) + (q.x - q.x)) + ((q.y - q.y) + (q.z - q.z) + (q.w - q.w));
    return zero == 0.f;
}

// Whether the box (min, max) is finite and within the limit on every axis (a NaN fails every
// comparison), all three axes at once; the box's unused fourth lane is let through.
inline bool boxInside(const btVector3& min, const btVector3& max) {
    using Lanes = float __attribute__((vector_size(16)));
    using Mask = std::int32_t __attribute__((vector_size(16)));
    Lanes lo, hi;
    std::memcpy(&lo, &min, sizeof lo);
    std::memcpy(&hi, &max, sizeof hi);
    const float limit = PhysicsWorld::kMaxCoordinate;
    const float most = std::numeric_limits<float>::max();
    const Lanes bound = {limit, limit, limit, limit};
    const Lanes finiteBound = {most, most, most, most};
    const Mask ok =
        ((lo >= -bound) & (lo <= finiteBound) & (hi <= bound) & (hi >= -finiteBound)) | Mask{0, 0, 0, -1};
    return (ok[0] & ok[1] & ok[2] & ok[3]) != 0;
}

} // namespace strike::world_limit
