#pragma once
// Helpers shared by the collider shapes: sanitising sizes from code or content, and the smallest
// extent a Bullet shape is given (a zero-thickness box or zero radius breaks its margins).

#include "platform/core/Log.h"

#include <cmath>
#include <glm/common.hpp>
#include <glm/vec3.hpp>

namespace strike::shape {

// World units. Below this a shape is clamped so Bullet's margin arithmetic stays valid.
inline constexpr float kMinExtent = 1e-4f;

inline bool finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// A length from the caller: negative is taken as its absolute value, non-finite keeps `current`.
inline float length(const char* where, const char* field, float value, float current) {
    if (!std::isfinite(value)) {
        Log::error(where, ": ", field, " ", value, " is not a finite number; kept ", current);
        return current;
    }
    if (value < 0.f) {
        Log::warning(where, ": ", field, " ", value, " is negative; using ", -value);
        return -value;
    }
    return value;
}

inline glm::vec3 size(const char* where, const char* field, const glm::vec3& value,
                      const glm::vec3& current) {
    if (!finite(value)) {
        Log::error(where, ": ", field, " (", value.x, ", ", value.y, ", ", value.z,
                   ") is not finite; kept the previous one");
        return current;
    }
    if (value.x < 0.f || value.y < 0.f || value.z < 0.f)
        Log::warning(where, ": ", field, " (", value.x, ", ", value.y, ", ", value.z,
                     ") has a negative axis; using its absolute value");
    return glm::abs(value);
}

inline glm::vec3 point(const char* where, const char* field, const glm::vec3& value,
                       const glm::vec3& current) {
    if (finite(value)) return value;
    Log::error(where, ": ", field, " (", value.x, ", ", value.y, ", ", value.z,
               ") is not finite; kept the previous one");
    return current;
}

} // namespace strike::shape
