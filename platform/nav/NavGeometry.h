#pragma once
// NavGeometry: the level's static walkable and blocking surfaces as world-space triangles, the
// input of NavMesh::bake. The scene builder fills it from the level's boxes and ramps; it is not
// kept after the bake.
//
// Winding: a triangle (a, b, c) faces along (b - a) × (c - a); a floor is walkable only when
// that normal points up (within the slope limit). addBox winds every face outward.

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <span>
#include <vector>

namespace strike {

struct NavGeometry {
    std::vector<glm::vec3> vertices;
    std::vector<int> indices; // three per triangle, into `vertices`

    std::size_t triangleCount() const { return indices.size() / 3; }
    bool empty() const { return indices.empty(); }
    void clear() {
        vertices.clear();
        indices.clear();
    }

    // Appends a triangle list; `triangleIndices` index into `triangleVertices` (0-based).
    void addTriangles(std::span<const glm::vec3> triangleVertices, std::span<const int> triangleIndices);
    void addTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c);
    // Two triangles (a, b, c) and (a, c, d); the corners go around the quad in order.
    void addQuad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d);
    // A solid box (12 triangles), e.g. a floor slab, a wall, a crate or a tilted ramp.
    void addBox(const glm::vec3& center, const glm::vec3& halfExtents,
                const glm::quat& rotation = glm::quat(1.f, 0.f, 0.f, 0.f));
};

} // namespace strike
