#pragma once
// KitPatrolRoute: the ordered list of waypoints (transforms) a character patrols. The waypoint
// marker objects are usually children of the route's object; the list order, not the child order,
// is the patrol order. Entries read as null once their object is destroyed.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <cstddef>
#include <vector>

namespace strike {

class Transform;

class KitPatrolRoute final : public Component {
public:
    KitPatrolRoute() = default;
    KitPatrolRoute(const KitPatrolRoute& other) = default;

    // Patrol order. Editor-set; spawners append the random waypoints they make.
    std::vector<Ref<Transform>> wayPoints;

    std::size_t count() const { return wayPoints.size(); }
    // The i-th waypoint (0-based); null when i is out of range or its object is gone.
    Transform* at(std::size_t i) const;
    Transform* at(int i) const { return i < 0 ? nullptr : at(static_cast<std::size_t>(i)); }
    // 0-based index of `waypoint` in the list, -1 when it is not there.
    int indexOf(const Transform* waypoint) const;
    void add(Transform& waypoint) { wayPoints.emplace_back(waypoint); }
    void clear() { wayPoints.clear(); }
};

} // namespace strike
