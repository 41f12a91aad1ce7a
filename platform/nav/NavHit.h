#pragma once
// NavHit: a point found on the navigation mesh by a sample or a walk ray. Transient: the polygon
// reference is only meaningful until the mesh is baked again.

#include <cstdint>
#include <glm/vec3.hpp>

namespace strike {

struct NavHit {
    glm::vec3 position{0.f};
    glm::vec3 normal{0.f, 1.f, 0.f}; // for a walk ray: the normal of the edge that stopped it
    float distance = 0.f;            // from the query point, world units
    std::uint32_t polygon = 0;       // Detour polygon reference
};

} // namespace strike
