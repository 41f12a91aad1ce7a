/*
 * Each call locks the weak pointer and edits the record that the runner steps, so the runner sees
 * the change when it next reaches that tween.
 */
#include "platform/tween/TweenHandle.h"

#include "platform/core/Log.h"

#include <cmath>

namespace strike {

TweenHandle& TweenHandle::setDelay(float seconds) {
    auto tween = tween_.lock();
    if (!tween || tween->finished) return *this;
    if (tween->begun) {
        Log::warning("TweenHandle::setDelay: the tween has already begun; delay ignored");
        return *this;
    }
    // NaN, infinite and negative delays become 0.
    tween->delay = std::isfinite(seconds) && seconds > 0.f ? seconds : 0.f;
    return *this;
}

TweenHandle& TweenHandle::onComplete(std::function<void()> fn) {
    if (auto tween = tween_.lock(); tween && !tween->finished) tween->onComplete = std::move(fn);
    return *this;
}

TweenHandle& TweenHandle::setIgnoreTimeScale(bool ignore) {
    if (auto tween = tween_.lock()) tween->unscaledTime = ignore;
    return *this;
}

// Only marks the record; the runner removes it at the end of a step, so a callback can cancel
// without disturbing the loop.
void TweenHandle::cancel() {
    if (auto tween = tween_.lock()) tween->finished = true;
}

bool TweenHandle::active() const {
    auto tween = tween_.lock();
    return tween && !tween->finished && tween->target.get() != nullptr;
}

} // namespace strike
