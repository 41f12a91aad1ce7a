/*
 * Turns the object each frame in proportion to frame time: 0.5 s adds 30 degrees.
 */
#include "menu/GunRotationcontroller.h"

#include "platform/core/Clock.h"
#include "platform/core/Transform.h"

namespace strike {

void GunRotationcontroller::update() {
    transform().rotate({0.f, kDegreesPerSecond * time().deltaTime(), 0.f}, Space::Self);
}

} // namespace strike
