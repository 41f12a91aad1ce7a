#include "platform/nav/NavGeometry.h"

#include <array>
#include <glm/geometric.hpp>

namespace strike {

void NavGeometry::addTriangles(std::span<const glm::vec3> triangleVertices,
                               std::span<const int> triangleIndices) {
    const int base = static_cast<int>(vertices.size());
    const int count = static_cast<int>(triangleVertices.size());
    vertices.insert(vertices.end(), triangleVertices.begin(), triangleVertices.end());
    indices.reserve(indices.size() + triangleIndices.size());
    // An index outside this batch becomes -1 (it must not reach another batch's vertices), and
    // the bake reports it.
    for (int i : triangleIndices)
        indices.push_back(i >= 0 && i < count ? base + i : -1);
}

void NavGeometry::addTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
    const int base = static_cast<int>(vertices.size());
    vertices.push_back(a);
    vertices.push_back(b);
    vertices.push_back(c);
    indices.insert(indices.end(), {base, base + 1, base + 2});
}

void NavGeometry::addQuad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d) {
    const int base = static_cast<int>(vertices.size());
    vertices.insert(vertices.end(), {a, b, c, d});
    indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void NavGeometry::addBox(const glm::vec3& center, const glm::vec3& halfExtents, const glm::quat& rotation) {
    const int base = static_cast<int>(vertices.size());
    // Corner i has x = bit 0, y = bit 1, z = bit 2 (0 = minus side, 1 = plus side).
    for (int i = 0; i < 8; ++i) {
        glm::vec3 local((i & 1) ? halfExtents.x : -halfExtents.x, (i & 2) ? halfExtents.y : -halfExtents.y,
                        (i & 4) ? halfExtents.z : -halfExtents.z);
        vertices.push_back(center + rotation * local);
    }
    // Each face's corners in order around it, wound so (b - a) × (c - a) points out of the box.
    static constexpr std::array<std::array<int, 4>, 6> kFaces{{
        {2, 6, 7, 3}, // +y (top)
        {0, 1, 5, 4}, // -y (bottom)
        {1, 3, 7, 5}, // +x
        {0, 4, 6, 2}, // -x
        {4, 5, 7, 6}, // +z
        {0, 2, 3, 1}, // -z
    }};
    for (const auto& f : kFaces) {
        indices.insert(indices.end(),
                       {base + f[0], base + f[1], base + f[2], base + f[0], base + f[2], base + f[3]});
    }
}

} // namespace strike
