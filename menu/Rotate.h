#pragma once
// Rotate: turns its object about one of its own axes by a fixed number of degrees every frame,
// whatever the frame time (a constant spin for menu decorations).

#include "platform/core/Component.h"

namespace strike {

class Rotate : public Component {
public:
    enum class Axis { X_axis = 0, Y_axis = 1, Z_axis = 2 };

    Rotate() = default;
    Rotate(Axis axis, float speed) : axis(axis), speed(speed) {}
    Rotate(const Rotate& other) = default;

    Axis axis = Axis::Y_axis;
    // Degrees per frame.
    float speed = 0.f;

protected:
    void update() override;
};

} // namespace strike
