#pragma once
// RawInput: the device events an InputSource reports in one poll, in the order they happened.
// Input turns them into the frame's state (touch phases, keys pressed this frame, axes). The
// event list is cleared by Input every frame; its storage is reused.

#include "platform/input/Gamepad.h"
#include "platform/input/Key.h"

#include <glm/vec2.hpp>
#include <vector>

namespace strike {

struct RawEvent {
    enum class Type : unsigned char {
        FingerDown,
        FingerMove,
        FingerUp,
        FingerCancel,
        KeyDown,
        KeyUp,
        MouseMove,
        MouseButtonDown,
        MouseButtonUp,
        Scroll,
        GamepadAxis,
        GamepadButtonDown,
        GamepadButtonUp,
        GamepadConnected,
        GamepadDisconnected,
        ScreenSize,
        Quit,
    };
    Type type;
    // Finger id, key, mouse button, gamepad axis or button, by type.
    int id = 0;
    // Position (fingers, mouse, screen size), scroll amount (x) or axis value (x).
    glm::vec2 value{0.f};
    // Mouse movement in pixels (works in relative mouse mode, where the position stays put).
    glm::vec2 delta{0.f};
};

class RawInput {
public:
    // Positions are screen pixels, bottom-left origin, y up.
    void fingerDown(int fingerId, glm::vec2 position) {
        push(RawEvent::Type::FingerDown, fingerId, position);
    }
    void fingerMove(int fingerId, glm::vec2 position) {
        push(RawEvent::Type::FingerMove, fingerId, position);
    }
    void fingerUp(int fingerId) { push(RawEvent::Type::FingerUp, fingerId); }
    void fingerCancel(int fingerId) { push(RawEvent::Type::FingerCancel, fingerId); }
    void keyDown(Key key) { push(RawEvent::Type::KeyDown, static_cast<int>(key)); }
    void keyUp(Key key) { push(RawEvent::Type::KeyUp, static_cast<int>(key)); }
    void mouseMove(glm::vec2 position, glm::vec2 delta) {
        events_.push_back({RawEvent::Type::MouseMove, 0, position, delta});
    }
    // Buttons: 0 left, 1 right, 2 middle, 3 and 4 the side buttons.
    void mouseButton(int button, bool down) {
        push(down ? RawEvent::Type::MouseButtonDown : RawEvent::Type::MouseButtonUp, button);
    }
    // Wheel notches, positive away from the user.
    void scroll(float amount) { push(RawEvent::Type::Scroll, 0, {amount, 0.f}); }
    // Raw axis value: sticks -1..1 (y up), triggers 0..1; Input applies the dead zone.
    void gamepadAxis(GamepadAxis axis, float value) {
        push(RawEvent::Type::GamepadAxis, static_cast<int>(axis), {value, 0.f});
    }
    void gamepadButton(GamepadButton button, bool down) {
        push(down ? RawEvent::Type::GamepadButtonDown : RawEvent::Type::GamepadButtonUp,
             static_cast<int>(button));
    }
    void gamepadConnected(bool connected) {
        push(connected ? RawEvent::Type::GamepadConnected : RawEvent::Type::GamepadDisconnected, 0);
    }
    void screenSize(glm::vec2 pixels) { push(RawEvent::Type::ScreenSize, 0, pixels); }
    void quit() { push(RawEvent::Type::Quit, 0); }

    const std::vector<RawEvent>& events() const { return events_; }
    std::vector<RawEvent>& events() { return events_; }
    void clear() { events_.clear(); }

private:
    void push(RawEvent::Type type, int id, glm::vec2 value = glm::vec2(0.f)) {
        events_.push_back({type, id, value, {}});
    }
    std::vector<RawEvent> events_;
};

} // namespace strike
