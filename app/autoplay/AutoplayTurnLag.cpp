/*
 * Keeps a ring of the last four per-frame turns. sent() overwrites the oldest slot, shown() nets
 * the observed turn off what is left, and pending() sums the remainder.
 */
#include "app/autoplay/AutoplayTurnLag.h"

#include <algorithm>
#include <cmath>

namespace strike {

void AutoplayTurnLag::shown(glm::vec2 degrees) {
    for (int axis = 0; axis < 2; ++axis) {
        float left = degrees[axis];
        for (int i = 0; i < kFrames && left != 0.f; ++i) {
            float& send = sends_[static_cast<std::size_t>((next_ + i) % kFrames)][axis];
            if (send == 0.f || std::signbit(send) != std::signbit(left)) continue;
            // Taking the smaller magnitude keeps both values from crossing zero: with sends of 3
            // then 2, a shown turn of 4 leaves 0 and 1.
            const float take = std::copysign(std::min(std::fabs(send), std::fabs(left)), left);
            send -= take;
            left -= take;
        }
    }
}

void AutoplayTurnLag::sent(glm::vec2 degrees) {
    sends_[static_cast<std::size_t>(next_)] = degrees;
    next_ = (next_ + 1) % kFrames;
}

glm::vec2 AutoplayTurnLag::pending() const {
    glm::vec2 sum(0.f);
    for (const glm::vec2& send : sends_)
        sum += send;
    return sum;
}

void AutoplayTurnLag::clear() {
    sends_.fill(glm::vec2(0.f));
    next_ = 0;
}

} // namespace strike
