/*
 * Each frame, puts the speed into the vector component numbered by the axis and rotates by it.
 */
#include "menu/Rotate.h"

#include "platform/core/Transform.h"

namespace strike {

void Rotate::update() {
    glm::vec3 euler(0.f);
    euler[static_cast<int>(axis)] = speed;
    transform().rotate(euler, Space::Self);
}

} // namespace strike
