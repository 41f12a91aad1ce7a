/*
 * Looks up patrol waypoints by index or by pointer.
 */
#include "platform/kit/KitPatrolRoute.h"

#include "platform/core/Transform.h"

namespace strike {

Transform* KitPatrolRoute::at(std::size_t i) const {
    return i < wayPoints.size() ? wayPoints[i].get() : nullptr;
}

int KitPatrolRoute::indexOf(const Transform* waypoint) const {
    // A destroyed entry also reads as null, so without this check a null argument would match its
    // index.
    if (!waypoint) return -1;
    for (std::size_t i = 0; i < wayPoints.size(); ++i)
        if (wayPoints[i].get() == waypoint) return static_cast<int>(i);
    return -1;
}

} // namespace strike
