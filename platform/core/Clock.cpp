#include "platform/core/Clock.h"

namespace strike {

void Clock::advance(float unscaledDelta) {
    if (unscaledDelta < 0.f) unscaledDelta = 0.f;
    unscaledDeltaTime_ = unscaledDelta;
    deltaTime_ = unscaledDelta * timeScale_;
    time_ += deltaTime_;
    unscaledTime_ += unscaledDelta;
    // Exponential smoothing over roughly the last ten frames.
    smoothDeltaTime_ =
        frameCount_ == 0 ? deltaTime_ : smoothDeltaTime_ + (deltaTime_ - smoothDeltaTime_) * 0.1f;
    ++frameCount_;
}

} // namespace strike
