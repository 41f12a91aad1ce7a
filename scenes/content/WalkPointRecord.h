#pragma once
// WalkPointRecord: one stop of a walk-through level. The player is walked to the points in order;
// `kills` enemies clear a point (the level controller's points and per-point kill counts).

#include <glm/vec3.hpp>

namespace strike {

struct WalkPointRecord {
    glm::vec3 position{0.f}; // on walkable floor
    float yaw = 0.f;         // degrees, facing at the point
    int kills = 0;           // [>= 0] kills that clear this point
};

} // namespace strike
