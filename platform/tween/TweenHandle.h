#pragma once
// TweenHandle: what a Tween::* call returns, to adjust or end the tween it started. It holds the
// tween weakly: once the tween has finished, been replaced, or its scene has gone, every call is
// a no-op and active() is false.

#include "platform/tween/TweenRunner.h"

#include <functional>
#include <memory>

namespace strike {

class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::weak_ptr<TweenRecord> tween) : tween_(std::move(tween)) {}

    // Seconds to wait before the tween begins (read its start value then). Only before it begins.
    TweenHandle& setDelay(float seconds);
    // Called once when the tween reaches its target (not when cancelled, replaced or orphaned).
    TweenHandle& onComplete(std::function<void()> fn);
    // Run on unscaled time, for menus animating while the game is paused.
    TweenHandle& setIgnoreTimeScale(bool ignore = true);
    // Ends the tween where it is, without onComplete.
    void cancel();
    // Still running: not finished, cancelled or replaced, and its object alive.
    bool active() const;

private:
    std::weak_ptr<TweenRecord> tween_;
};

} // namespace strike
