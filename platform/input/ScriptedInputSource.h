#pragma once
// ScriptedInputSource: input made in code, for tests and the autoplay bot. Calls are queued and
// show up in the next frame's input state, through the same path as real devices: Input computes
// the phases (Began on the press frame, Moved when the position changed, Stationary otherwise,
// Ended on the frame after release was called). Positions are screen pixels, bottom-left origin.

#include "platform/input/InputSource.h"

namespace strike {

class ScriptedInputSource final : public InputSource {
public:
    // --- fingers ---
    void press(int fingerId, glm::vec2 position) { queued_.fingerDown(fingerId, position); }
    void moveTo(int fingerId, glm::vec2 position) { queued_.fingerMove(fingerId, position); }
    void release(int fingerId) { queued_.fingerUp(fingerId); }
    void cancel(int fingerId) { queued_.fingerCancel(fingerId); }
    // Press and release: Began next frame, Ended the frame after.
    void tap(int fingerId, glm::vec2 position) {
        press(fingerId, position);
        release(fingerId);
    }

    // --- keyboard and mouse ---
    void keyDown(Key key) { queued_.keyDown(key); }
    void keyUp(Key key) { queued_.keyUp(key); }
    void scroll(float notches) { queued_.scroll(notches); }
    // Moves the mouse pointer to `position`; the movement from the last scripted position is the
    // frame's mouse delta.
    void moveMouse(glm::vec2 position) {
        queued_.mouseMove(position, position - mousePosition_);
        mousePosition_ = position;
    }
    // Mouse movement without moving the pointer, as in relative mouse mode.
    void moveMouseBy(glm::vec2 delta) { queued_.mouseMove(mousePosition_, delta); }
    void mouseButton(int button, bool down) { queued_.mouseButton(button, down); }

    // --- gamepad (connected by the first axis or button call) ---
    void setAxis(GamepadAxis axis, float value) {
        connect();
        queued_.gamepadAxis(axis, value);
    }
    void setButton(GamepadButton button, bool down) {
        connect();
        queued_.gamepadButton(button, down);
    }
    void disconnectGamepad() {
        if (!padConnected_) return;
        padConnected_ = false;
        queued_.gamepadConnected(false);
    }

    // --- window ---
    void resize(glm::vec2 pixels) { queued_.screenSize(pixels); }
    void requestQuit() { queued_.quit(); }

    void poll(RawInput& out) override {
        out.events().insert(out.events().end(), queued_.events().begin(), queued_.events().end());
        queued_.clear();
    }

private:
    void connect() {
        if (padConnected_) return;
        padConnected_ = true;
        queued_.gamepadConnected(true);
    }

    RawInput queued_;
    glm::vec2 mousePosition_{0.f};
    bool padConnected_ = false;
};

} // namespace strike
