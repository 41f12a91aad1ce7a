#pragma once
// AutoplayDriver: the bot's fingers. Turns what the bot wants (tap a button, hold fire, push the
// joystick, turn the view) into touches on a ScriptedInputSource, so every action goes through
// Input and the UI event system exactly as a player's finger does. Each finger has its own id,
// far above the desktop mouse (finger 0), so a windowed run's mouse never collides with the bot.
//
// Calls queue input for the next frame's input phase; call them once per frame, after the frame's
// updates. Positions are screen pixels, origin bottom-left.

#include <glm/vec2.hpp>

namespace strike {

class EventSystem;
class GameObject;
class RectTransform;
class ScriptedInputSource;

class AutoplayDriver {
public:
    static constexpr int kStickFinger = 20;
    static constexpr int kAimFinger = 21;
    static constexpr int kFireFinger = 22;
    static constexpr int kTapFinger = 23;
    static constexpr int kCrouchFinger = 24;
    // Joystick pushes shorter than this (axis units) let the stick go.
    static constexpr float kStickRest = 0.05f;
    // Pixels the aim finger keeps from the aim area's edge before it lifts and starts again.
    static constexpr float kAimMargin = 40.f;

    explicit AutoplayDriver(ScriptedInputSource& source) : source_(&source) {}

    // Whether a tap at the centre of `button` would land on it (it or a child is the topmost
    // raycast target there).
    static bool reachable(const GameObject& button, const EventSystem& events);

    // Press on the centre of `button` now, release next frame (a click). False when the button
    // is not reachable. One tap per frame: a second would share the first one's finger.
    bool tap(const GameObject& button, const EventSystem& events);
    // Holds the fire finger on `button` while `down`; lifts it otherwise.
    void holdFire(const GameObject* button, bool down, const EventSystem* events);
    // Holds the crouch finger on `button` while `down`; lifts it otherwise.
    void holdCrouch(const GameObject* button, bool down, const EventSystem* events);
    // Pushes the joystick by `axes` (-1..1 each, sideways and forward); a push shorter than
    // kStickRest lifts the finger.
    void steer(const RectTransform* joystick, glm::vec2 axes);
    // Drags the aim finger by `pixels` this frame on the aim area; the finger lifts near the
    // area's edge and presses again at `anchor` (a point known to be over the area). Returns the
    // pixels the finger really moved: 0 on a frame it presses or lifts instead.
    glm::vec2 drag(const RectTransform* aimArea, glm::vec2 anchor, glm::vec2 pixels);
    // Lifts every finger that is down.
    void releaseAll();

    bool aimFingerDown() const { return aim_.down; }
    bool fireHeld() const { return fire_.down; }
    bool stickHeld() const { return stick_.down; }
    bool crouchHeld() const { return crouch_.down; }

private:
    struct Finger {
        bool down = false;
        glm::vec2 position{0.f};
    };
    void lift(Finger& finger, int id);
    void hold(Finger& finger, int id, const GameObject* button, bool down, const EventSystem* events);

    ScriptedInputSource* source_;
    Finger stick_, aim_, fire_, crouch_;
};

} // namespace strike
