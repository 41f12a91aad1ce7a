#pragma once
// PinchGesture: two fingers spreading or closing, read as a scale. Feed it the fingers of one
// touch target (press, move, release, in the order the event system delivers them); the first
// two fingers down are tracked, any more are ignored until one of the two lifts. The scale is the
// fingers' distance now over their distance when the second finger came down, so a pinch that
// closes and opens again returns to 1. Positions are screen pixels.
//
// Fingers closer than kMinSpan pixels give no scale (it would divide by almost nothing): a pinch
// that starts that close waits until they are apart, and one that closes that far keeps its last
// scale.

#include <array>
#include <glm/vec2.hpp>

namespace strike {

class PinchGesture {
public:
    static constexpr float kMinSpan = 8.f;

    // Returns true when the finger is tracked (one of the first two down).
    bool press(int fingerId, glm::vec2 position);
    // Ignored for a finger that is not tracked.
    void move(int fingerId, glm::vec2 position);
    // Ends the pinch when it was one of its fingers; the other finger stays tracked.
    void release(int fingerId);
    void clear();

    int fingers() const;
    bool tracks(int fingerId) const { return slot(fingerId) >= 0; }
    // Two fingers down and apart enough to measure.
    bool pinching() const { return fingers() == 2 && startSpan_ >= kMinSpan; }
    // Distance now over the distance at the start of the pinch; 1 while not pinching.
    float scale() const { return scale_; }
    // Halfway between the two fingers (the one finger's position with one down).
    glm::vec2 midpoint() const;

private:
    struct Finger {
        bool down = false;
        int id = 0;
        glm::vec2 position{0.f};
    };
    int slot(int fingerId) const;
    float span() const;
    void restart();

    std::array<Finger, 2> fingers_{};
    float startSpan_ = 0.f;
    float scale_ = 1.f;
};

} // namespace strike
