#pragma once
// Key: the keyboard keys the game and the desktop controls use. Layout-independent names of the
// key caps (SDL key codes map onto these); keys outside this set are ignored.

#include <cstddef>
#include <string_view>

namespace strike {

// clang-format off
enum class Key : unsigned char {
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
    Up, Down, Left, Right,
    Space, Enter, Escape, Tab, Backspace,
    LeftShift, RightShift, LeftCtrl, RightCtrl, LeftAlt, RightAlt,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Count
};
// clang-format on

inline constexpr std::size_t kKeyCount = static_cast<std::size_t>(Key::Count);

constexpr std::size_t keyIndex(Key key) { return static_cast<std::size_t>(key); }

// "A", "Num1", "LeftShift", ...; "?" for values outside the enum. For log lines and key bindings.
std::string_view keyName(Key key);

} // namespace strike
