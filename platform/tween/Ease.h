#pragma once
// Easing curves: pure functions f(t) of progress t in [0, 1], with f(0) = 0 and f(1) = 1 exactly
// (t outside [0, 1] is clamped). Back curves overshoot (1.70158, the usual "10 percent"), elastic
// curves ring past the ends, bounce curves settle like a dropped ball.

namespace strike {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

inline constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;

// The eased value of progress `t`.
float ease(Ease curve, float t);
// The curve's name as written above ("OutBack"), for logs and content.
const char* easeName(Ease curve);

} // namespace strike
