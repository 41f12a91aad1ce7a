#pragma once
// Gamepad buttons and axes, named after SDL's game controller layout (an Xbox-style pad).
// Stick axes are -1..1 with x right and y UP (SDL reports y down; the SDL source flips it);
// trigger axes are 0..1.

#include <cstddef>

namespace strike {

// clang-format off
enum class GamepadButton : unsigned char {
    A, B, X, Y,
    Back, Guide, Start,
    LeftStick, RightStick,
    LeftShoulder, RightShoulder,
    DpadUp, DpadDown, DpadLeft, DpadRight,
    Count
};
// clang-format on

enum class GamepadAxis : unsigned char { LeftX, LeftY, RightX, RightY, TriggerLeft, TriggerRight, Count };

inline constexpr std::size_t kGamepadButtonCount = static_cast<std::size_t>(GamepadButton::Count);
inline constexpr std::size_t kGamepadAxisCount = static_cast<std::size_t>(GamepadAxis::Count);

} // namespace strike
