#pragma once
// Touch: one finger on the screen as seen in the current frame. Positions are screen pixels with
// the origin at the bottom-left corner, y up. On desktop the left mouse button is finger 0.

#include <glm/vec2.hpp>

namespace strike {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    glm::vec2 position{0.f};
    // Movement since the previous frame (zero on the frame the touch began).
    glm::vec2 deltaPosition{0.f};
    // Unscaled seconds since this touch last changed (began, moved or ended); it keeps growing
    // while the finger rests.
    float deltaTime = 0.f;
    // 1 for a single tap, 2 for the second of a quick double tap at the same place, ...
    int tapCount = 1;
    // Where the finger first touched down.
    glm::vec2 startPosition{0.f};
};

} // namespace strike
