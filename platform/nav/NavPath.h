#pragma once
// NavPath: the corners of a walkable path, first corner at the (snapped) start, last at the end.
// Hold one and pass it to NavMesh::calculatePath again: its buffer is reused, so steady-state
// path queries do not allocate.

#include <glm/vec3.hpp>
#include <vector>

namespace strike {

enum class NavPathStatus {
    Complete, // ends at the requested destination
    Partial,  // the destination is unreachable; ends at the closest reachable point
    Invalid,  // no path: a start or end off the mesh, or an empty mesh
};

struct NavPath {
    std::vector<glm::vec3> corners;
    NavPathStatus status = NavPathStatus::Invalid;

    // Length along the corners, world units (0 for fewer than two corners).
    float length() const;
    void clear() {
        corners.clear();
        status = NavPathStatus::Invalid;
    }
};

} // namespace strike
