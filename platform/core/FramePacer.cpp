/*
 * Spaces calls by sleeping until nextFrame_ and then moving it one period on; a cap of 50 gives
 * slots of 0.02 seconds.
 */
#include "platform/core/FramePacer.h"

namespace strike {

void FramePacer::setCap(int framesPerSecond) {
    cap_ = framesPerSecond > 0 ? framesPerSecond : 0;
    nextFrame_ = -1.0;
}

void FramePacer::waitForSlot() {
    if (cap_ <= 0 || !timer_.now) return;
    const double period = 1.0 / cap_;
    const double now = timer_.now();
    if (nextFrame_ < 0.0 || now > nextFrame_ + period) nextFrame_ = now;
    if (now < nextFrame_ && timer_.sleep) timer_.sleep(nextFrame_ - now);
    nextFrame_ += period;
}

} // namespace strike
