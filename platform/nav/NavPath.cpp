/*
 * Measures a path by adding up the straight 3D distances between neighbouring corners.
 */
#include "platform/nav/NavPath.h"

#include <glm/geometric.hpp>

namespace strike {

float NavPath::length() const {
    float total = 0.f;
    for (std::size_t i = 1; i < corners.size(); ++i)
        total += glm::distance(corners[i - 1], corners[i]);
    return total;
}

} // namespace strike
