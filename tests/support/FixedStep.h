#pragma once
// Driving an engine the way headless runs do: whole frames of one fixed step, so every test run
// is the same run. Rigs forward their tick helpers here instead of keeping their own loops.

#include "platform/core/Engine.h"

#include <functional>

namespace strike::test {

// The game's frame time: 60 frames per second.
inline constexpr float kFixedStep = 1.f / 60.f;

// Frames of `step` that make up `seconds`, to the nearest frame.
inline int framesIn(float seconds, float step = kFixedStep) {
    return static_cast<int>(seconds / step + 0.5f);
}

// Ticks `frames` frames of `step` seconds.
inline void tickFrames(Engine& engine, int frames = 1, float step = kFixedStep) {
    for (int i = 0; i < frames; ++i)
        engine.tick(step);
}

// Ticks until `done` holds after a frame, for at most `maxFrames`; the frames ticked, or -1 when
// `done` never held.
inline int tickUntil(Engine& engine, const std::function<bool()>& done, int maxFrames,
                     float step = kFixedStep) {
    for (int i = 1; i <= maxFrames; ++i) {
        engine.tick(step);
        if (done()) return i;
    }
    return -1;
}

} // namespace strike::test
