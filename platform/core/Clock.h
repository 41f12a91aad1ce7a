#pragma once
// Clock: the engine's time. `time` and `deltaTime` are scaled by `timeScale`; with a time scale of
// 0 every wait, invocation, tween and agent halts while unscaled time goes on.

#include <cstdint>

namespace strike {

class Clock {
public:
    // Scaled seconds since the engine started.
    float time() const { return static_cast<float>(time_); }
    double preciseTime() const { return time_; }
    float deltaTime() const { return deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    double unscaledTime() const { return unscaledTime_; }
    float smoothDeltaTime() const { return smoothDeltaTime_; }
    float timeScale() const { return timeScale_; }
    // Scaled seconds since the current scene became active.
    float timeSinceLevelLoad() const { return static_cast<float>(time_ - levelLoadTime_); }
    // Number of frames begun so far; the first frame is 1.
    std::uint64_t frameCount() const { return frameCount_; }

    // Negative values are treated as 0. Takes effect from the next frame's delta on.
    void setTimeScale(float scale) { timeScale_ = scale < 0.f ? 0.f : scale; }

    // Engine use: begin a frame of `unscaledDelta` real seconds.
    void advance(float unscaledDelta);
    // Engine use: a new scene became active.
    void markLevelLoaded() { levelLoadTime_ = time_; }

private:
    double time_ = 0.0;
    double unscaledTime_ = 0.0;
    double levelLoadTime_ = 0.0;
    float deltaTime_ = 0.f;
    float unscaledDeltaTime_ = 0.f;
    float smoothDeltaTime_ = 0.f;
    float timeScale_ = 1.f;
    std::uint64_t frameCount_ = 0;
};

} // namespace strike
