/*
 * Tracks up to two fingers and reports how far they have spread as a scale relative to the start
 * of the pinch. press() and release() change the set of fingers and restart the measurement, while
 * move() updates the scale when both are down.
 */
#include "platform/touch/PinchGesture.h"

#include <glm/geometric.hpp>

namespace strike {

int PinchGesture::slot(int fingerId) const {
    // The down flag is checked too, because a released slot keeps its old id.
    for (int i = 0; i < 2; ++i)
        if (fingers_[i].down && fingers_[i].id == fingerId) return i;
    return -1;
}

int PinchGesture::fingers() const { return int(fingers_[0].down) + int(fingers_[1].down); }

float PinchGesture::span() const { return glm::distance(fingers_[0].position, fingers_[1].position); }

// A new pinch measures from where the two fingers are now.
void PinchGesture::restart() {
    scale_ = 1.f;
    startSpan_ = fingers() == 2 ? span() : 0.f;
}

bool PinchGesture::press(int fingerId, glm::vec2 position) {
    if (tracks(fingerId)) {
        move(fingerId, position);
        return true;
    }
    for (Finger& f : fingers_)
        if (!f.down) {
            f = {true, fingerId, position};
            restart();
            return true;
        }
    // Both slots are taken, so a third finger is refused and the running pinch is untouched.
    return false;
}

void PinchGesture::move(int fingerId, glm::vec2 position) {
    const int i = slot(fingerId);
    if (i < 0) return;
    fingers_[i].position = position;
    if (fingers() != 2) return;
    if (startSpan_ < kMinSpan) {
        // Started too close to measure: the pinch begins once the fingers are apart.
        restart();
        return;
    }
    const float now = span();
    // A start span of 100 and a current one of 250 give 2.5. Below kMinSpan the last scale is
    // kept.
    if (now >= kMinSpan) scale_ = now / startSpan_;
}

void PinchGesture::release(int fingerId) {
    const int i = slot(fingerId);
    if (i < 0) return;
    fingers_[i].down = false;
    restart();
}

void PinchGesture::clear() {
    fingers_ = {};
    restart();
}

glm::vec2 PinchGesture::midpoint() const {
    if (fingers() == 2) return (fingers_[0].position + fingers_[1].position) * 0.5f;
    for (const Finger& f : fingers_)
        if (f.down) return f.position;
    return glm::vec2(0.f);
}

} // namespace strike
