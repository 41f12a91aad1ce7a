#pragma once
// WaypointGroupRecord: an ordered patrol route of a level. The scene builder makes one route
// object per group with a marker per point; spawners that scatter random waypoints append to it.

#include <glm/vec3.hpp>
#include <string>
#include <vector>

namespace strike {

struct WaypointGroupRecord {
    std::string name;              // optional label ("yard loop")
    std::vector<glm::vec3> points; // in patrol order, on walkable floor
};

} // namespace strike
