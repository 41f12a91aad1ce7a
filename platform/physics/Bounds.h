/*
 * Works on two corners that callers keep ordered, min not above max on each axis; points and boxes
 * that only touch a face count as inside or intersecting.
 */
#pragma once
// Bounds: an axis-aligned box in world space, given by its corners.

#include <glm/common.hpp>
#include <glm/vec3.hpp>

namespace strike {

struct Bounds {
    glm::vec3 min{0.f};
    glm::vec3 max{0.f};

    glm::vec3 center() const { return (min + max) * 0.5f; }
    glm::vec3 size() const { return max - min; }
    glm::vec3 extents() const { return (max - min) * 0.5f; }
    bool contains(const glm::vec3& p) const {
        return p.x >= min.x && p.y >= min.y && p.z >= min.z && p.x <= max.x && p.y <= max.y && p.z <= max.z;
    }
    bool intersects(const Bounds& o) const {
        return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y &&
               min.z <= o.max.z && max.z >= o.min.z;
    }
    // Grows from what is already there: a default box is the point (0, 0, 0), so seed both corners
    // with the first point, as Collider::transformedBox does.
    void encapsulate(const glm::vec3& p) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
};

} // namespace strike
