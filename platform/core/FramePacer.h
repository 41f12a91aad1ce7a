#pragma once
// FramePacer: holds a windowed frame loop to a frame-rate cap. After each presented frame it
// waits for the next slot of 1/cap seconds; a frame that ran late starts the schedule afresh
// instead of rushing to catch up. The timer is a parameter so the pacing can be checked on a
// timer a test advances by hand.

#include <functional>

namespace strike {

struct FrameTimer {
    std::function<double()> now;               // seconds, monotonic
    std::function<void(double seconds)> sleep; // waits at least that long
};

class FramePacer {
public:
    explicit FramePacer(FrameTimer timer) : timer_(std::move(timer)) {}

    // Frames per second to hold to; 0 (or less) leaves pacing to vsync alone.
    void setCap(int framesPerSecond);
    int cap() const { return cap_; }

    // Called once per frame after it is shown: waits out the rest of the frame's slot.
    void waitForSlot();

private:
    FrameTimer timer_;
    int cap_ = 0;
    double nextFrame_ = -1.0; // below zero: no schedule yet
};

} // namespace strike
