/*
 * Drains SDL's event queue into a RawInput once per poll. translate() sorts events by type and
 * hands touch, mouse and controller events to their own helpers. Real fingers and the held left
 * mouse button share the slot table fingers_, so they never use the same id at once. windowSize_
 * scales finger positions and flips mouse ones, so a size event changes how later events in the
 * same drain are placed.
 */
#include "platform/input/SdlInputSource.h"

#include "platform/core/Log.h"

#include <algorithm>

namespace strike {

namespace {

// On false `out` is left unwritten, so callers must test the result before using it. Buttons
// without a case are dropped this way.
bool toButton(Uint8 sdl, GamepadButton& out) {
    switch (sdl) {
    case SDL_CONTROLLER_BUTTON_A:
        out = GamepadButton::A;
        return true;
    case SDL_CONTROLLER_BUTTON_B:
        out = GamepadButton::B;
        return true;
    case SDL_CONTROLLER_BUTTON_X:
        out = GamepadButton::X;
        return true;
    case SDL_CONTROLLER_BUTTON_Y:
        out = GamepadButton::Y;
        return true;
    case SDL_CONTROLLER_BUTTON_BACK:
        out = GamepadButton::Back;
        return true;
    case SDL_CONTROLLER_BUTTON_GUIDE:
        out = GamepadButton::Guide;
        return true;
    case SDL_CONTROLLER_BUTTON_START:
        out = GamepadButton::Start;
        return true;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK:
        out = GamepadButton::LeftStick;
        return true;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
        out = GamepadButton::RightStick;
        return true;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
        out = GamepadButton::LeftShoulder;
        return true;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
        out = GamepadButton::RightShoulder;
        return true;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
        out = GamepadButton::DpadUp;
        return true;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        out = GamepadButton::DpadDown;
        return true;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        out = GamepadButton::DpadLeft;
        return true;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        out = GamepadButton::DpadRight;
        return true;
    default:
        return false;
    }
}

// Same contract as toButton: `out` has a value only when the result is true.
bool toAxis(Uint8 sdl, GamepadAxis& out) {
    switch (sdl) {
    case SDL_CONTROLLER_AXIS_LEFTX:
        out = GamepadAxis::LeftX;
        return true;
    case SDL_CONTROLLER_AXIS_LEFTY:
        out = GamepadAxis::LeftY;
        return true;
    case SDL_CONTROLLER_AXIS_RIGHTX:
        out = GamepadAxis::RightX;
        return true;
    case SDL_CONTROLLER_AXIS_RIGHTY:
        out = GamepadAxis::RightY;
        return true;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
        out = GamepadAxis::TriggerLeft;
        return true;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
        out = GamepadAxis::TriggerRight;
        return true;
    default:
        return false;
    }
}

// SDL mouse buttons 1..5 (left, middle, right, x1, x2) to ours (left, right, middle, 3, 4).
int toMouseButton(Uint8 sdl) {
    // SDL numbers middle before right, so the cases swap those two instead of subtracting one. The
    // -1 for other buttons makes translateMouse drop the event.
    switch (sdl) {
    case SDL_BUTTON_LEFT:
        return 0;
    case SDL_BUTTON_RIGHT:
        return 1;
    case SDL_BUTTON_MIDDLE:
        return 2;
    case SDL_BUTTON_X1:
        return 3;
    case SDL_BUTTON_X2:
        return 4;
    default:
        return -1;
    }
}

} // namespace

SdlInputSource::SdlInputSource(SDL_Window* window) : window_(window) {
    // A failure here is not fatal: the source carries on with keys, mouse and touch.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {
        // Remembered so the destructor gives back the subsystem only if this object started it;
        // SDL counts each init and quit.
        controllerSystem_ = true;
    } else {
        Log::warning("SdlInputSource: game controllers unavailable (", SDL_GetError(), ")");
    }
}

SdlInputSource::~SdlInputSource() {
    // Pads are closed before the subsystem they belong to is shut down.
    for (auto& [id, pad] : controllers_)
        SDL_GameControllerClose(pad);
    if (controllerSystem_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// Works on key codes, not scancodes, so letters follow the user's keyboard layout. `out` is
// unwritten on false.
bool SdlInputSource::toKey(SDL_Keycode code, Key& out) {
    // SDL's letter codes run without gaps, and Key must list A to Z in the same order: SDLK_d is 3
    // past SDLK_a and becomes the Key 3 past A. The digits and F1 to F12 below rely on the same
    // match, so reordering Key breaks them.
    if (code >= SDLK_a && code <= SDLK_z) {
        out = static_cast<Key>(keyIndex(Key::A) + static_cast<std::size_t>(code - SDLK_a));
        return true;
    }
    if (code >= SDLK_0 && code <= SDLK_9) {
        out = static_cast<Key>(keyIndex(Key::Num0) + static_cast<std::size_t>(code - SDLK_0));
        return true;
    }
    if (code >= SDLK_F1 && code <= SDLK_F12) {
        out = static_cast<Key>(keyIndex(Key::F1) + static_cast<std::size_t>(code - SDLK_F1));
        return true;
    }
    switch (code) {
    case SDLK_UP:
        out = Key::Up;
        return true;
    case SDLK_DOWN:
        out = Key::Down;
        return true;
    case SDLK_LEFT:
        out = Key::Left;
        return true;
    case SDLK_RIGHT:
        out = Key::Right;
        return true;
    case SDLK_SPACE:
        out = Key::Space;
        return true;
    // Main and keypad Enter report as one key.
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        out = Key::Enter;
        return true;
    case SDLK_ESCAPE:
        out = Key::Escape;
        return true;
    case SDLK_TAB:
        out = Key::Tab;
        return true;
    case SDLK_BACKSPACE:
        out = Key::Backspace;
        return true;
    case SDLK_LSHIFT:
        out = Key::LeftShift;
        return true;
    case SDLK_RSHIFT:
        out = Key::RightShift;
        return true;
    case SDLK_LCTRL:
        out = Key::LeftCtrl;
        return true;
    case SDLK_RCTRL:
        out = Key::RightCtrl;
        return true;
    case SDLK_LALT:
        out = Key::LeftAlt;
        return true;
    case SDLK_RALT:
        out = Key::RightAlt;
        return true;
    default:
        return false;
    }
}

void SdlInputSource::poll(RawInput& out) {
    // The size goes out on the first poll, ahead of any event, and even without a window;
    // afterwards it is sent when it changes through a window event.
    if (!sizeReported_) {
        sizeReported_ = true;
        if (window_) {
            int w = 0, h = 0;
            SDL_GetWindowSize(window_, &w, &h);
            // A size that is not positive is refused, which keeps the default or the one given to
            // setWindowSize.
            if (w > 0 && h > 0) windowSize_ = {float(w), float(h)};
        }
        out.screenSize(windowSize_);
    }
    SDL_Event e;
    while (SDL_PollEvent(&e) == 1) {
        // The observer runs first, so a size it sets through setWindowSize already applies to this
        // event's coordinates.
        if (observer_) observer_(e);
        translate(e, out);
    }
}

void SdlInputSource::translate(const SDL_Event& e, RawInput& out) {
    switch (e.type) {
    case SDL_QUIT:
        // Stays set for the life of the object, while out.quit() reports the request to this
        // poll's RawInput.
        quitRequested_ = true;
        out.quit();
        break;
    case SDL_WINDOWEVENT:
        // SIZE_CHANGED covers resizes by the program as well as by the user. Zero sizes are
        // skipped because they would collapse every finger position to the origin.
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && e.window.data1 > 0 && e.window.data2 > 0) {
            windowSize_ = {float(e.window.data1), float(e.window.data2)};
            out.screenSize(windowSize_);
        } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            // Releases we will never hear about must not leave fingers stuck down.
            releaseAllFingers(out);
        }
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        Key key;
        // Auto-repeat arrives as more SDL_KEYDOWN events with `repeat` set; dropping them makes a
        // held key a single keyDown. `key` has no value unless toKey returned true, so this test
        // must come before its use.
        if (e.key.repeat || !toKey(e.key.keysym.sym, key)) break;
        if (e.type == SDL_KEYDOWN)
            out.keyDown(key);
        else
            out.keyUp(key);
        break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        translateFinger(e, out);
        break;
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEWHEEL:
        translateMouse(e, out);
        break;
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
    case SDL_CONTROLLERAXISMOTION:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        translateController(e, out);
        break;
    default:
        break;
    }
}

void SdlInputSource::translateFinger(const SDL_Event& e, RawInput& out) {
    const SDL_TouchFingerEvent& t = e.tfinger;
    if (t.touchId == SDL_MOUSE_TOUCHID) return; // made up from the mouse, which we read directly
    // SDL measures y from the top, hence 1 - y. In a 1280 x 720 window, (0.25, 0.25) becomes (320,
    // 540). The clamp keeps positions inside the window.
    glm::vec2 pos(std::clamp(t.x, 0.f, 1.f) * windowSize_.x,
                  (1.f - std::clamp(t.y, 0.f, 1.f)) * windowSize_.y);
    if (e.type == SDL_FINGERDOWN) {
        // A second down for a finger already held is ignored; another slot for it would outlive
        // the finger's single release.
        if (findFinger(t.touchId, t.fingerId) >= 0) return;
        out.fingerDown(acquireFinger(t.touchId, t.fingerId), pos);
        return;
    }
    int id = findFinger(t.touchId, t.fingerId);
    // Without a slot the finger is unknown, for example because a focus loss cancelled it. Its
    // moves and release are dropped until it touches down again.
    if (id < 0) return;
    if (e.type == SDL_FINGERMOTION) {
        out.fingerMove(id, pos);
    } else {
        // The move comes first so that the release happens where the finger lifted, not at its
        // last reported motion.
        out.fingerMove(id, pos);
        out.fingerUp(id);
        // Freed after fingerUp, so the next finger down may take this id, even within the same
        // poll.
        freeFinger(id);
    }
}

void SdlInputSource::translateMouse(const SDL_Event& e, RawInput& out) {
    if (e.type == SDL_MOUSEWHEEL) {
        if (e.wheel.which == SDL_TOUCH_MOUSEID) return;
        // preciseY keeps the fractions of smooth wheels and touchpads.
        float amount = e.wheel.preciseY;
        // With flipped (natural) scrolling SDL reports the opposite sign; negating it gives the
        // same meaning in both modes.
        if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) amount = -amount;
        out.scroll(amount);
        return;
    }
    if (e.type == SDL_MOUSEMOTION) {
        if (e.motion.which == SDL_TOUCH_MOUSEID) return; // made up from a finger we already track
        glm::vec2 pos = fromWindow(e.motion.x, e.motion.y);
        // yrel grows downwards, so it is negated like the position: 5 pixels down gives a y delta
        // of -5.
        out.mouseMove(pos, glm::vec2(float(e.motion.xrel), -float(e.motion.yrel)));
        // The mouse has a slot only between left press and release, so hovering moves the pointer
        // but no finger.
        int id = findFinger(0, kMouseFinger);
        if (id >= 0) out.fingerMove(id, pos);
        return;
    }
    if (e.button.which == SDL_TOUCH_MOUSEID) return;
    int button = toMouseButton(e.button.button);
    if (button < 0) return;
    bool down = e.type == SDL_MOUSEBUTTONDOWN;
    out.mouseButton(button, down);
    // The other buttons end here; the left one goes on to act as a touch as well.
    if (button != 0) return;
    glm::vec2 pos = fromWindow(e.button.x, e.button.y);
    int id = findFinger(0, kMouseFinger);
    // Press and release each check the slot, so they stay paired. If a focus loss cancelled the
    // touch while the button was held, the later release still reports the mouse button but no
    // fingerUp.
    if (down && id < 0) {
        out.fingerDown(acquireFinger(0, kMouseFinger), pos);
    } else if (!down && id >= 0) {
        out.fingerMove(id, pos);
        out.fingerUp(id);
        freeFinger(id);
    }
}

void SdlInputSource::translateController(const SDL_Event& e, RawInput& out) {
    if (e.type == SDL_CONTROLLERDEVICEADDED) {
        // In an ADDED event `which` is a device index, used just for opening. In REMOVED it is the
        // instance id.
        SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which);
        if (!pad) {
            Log::warning("SdlInputSource: cannot open game controller ", e.cdevice.which, " (",
                         SDL_GetError(), ")");
            return;
        }
        // The instance id stays the same while the pad is connected, so it is the key in
        // controllers_.
        SDL_JoystickID instance = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
        for (auto& [id, open] : controllers_)
            if (id == instance) {
                // SDL counts opens of the same pad, so this close undoes the extra open and the
                // stored handle stays valid.
                SDL_GameControllerClose(pad); // already open: SDL reports pads present at start twice
                return;
            }
        controllers_.emplace_back(instance, pad);
        Log::info("SdlInputSource: game controller connected: ",
                  SDL_GameControllerName(pad) ? SDL_GameControllerName(pad) : "?");
        out.gamepadConnected(true);
        return;
    }
    if (e.type == SDL_CONTROLLERDEVICEREMOVED) {
        auto it = std::find_if(controllers_.begin(), controllers_.end(),
                               [&](const auto& c) { return c.first == e.cdevice.which; });
        // A pad that could not be opened was never stored, so its removal reports nothing.
        if (it == controllers_.end()) return;
        SDL_GameControllerClose(it->second);
        controllers_.erase(it);
        out.gamepadConnected(false);
        return;
    }
    if (e.type == SDL_CONTROLLERAXISMOTION) {
        GamepadAxis axis;
        if (!toAxis(e.caxis.axis, axis)) return;
        // Raw values run from -32768 to 32767. Dividing -32768 by 32767 goes slightly past -1,
        // which the clamp removes. Triggers start at 0 and so give 0 to 1.
        float v = std::clamp(float(e.caxis.value) / 32767.f, -1.f, 1.f);
        if (axis == GamepadAxis::LeftY || axis == GamepadAxis::RightY) v = -v; // SDL: down is positive
        out.gamepadAxis(axis, v);
        return;
    }
    // Just the two button events get this far. No pad id is passed on, so all open pads act as one
    // gamepad.
    GamepadButton button;
    if (toButton(e.cbutton.button, button)) out.gamepadButton(button, e.type == SDL_CONTROLLERBUTTONDOWN);
}

// Cancels instead of lifting, so the interrupted touches are not reported as ordinary releases. A
// touch held by the mouse is cancelled too.
void SdlInputSource::releaseAllFingers(RawInput& out) {
    for (const FingerSlot& f : fingers_)
        out.fingerCancel(f.id);
    fingers_.clear();
}

int SdlInputSource::acquireFinger(SDL_TouchID device, SDL_FingerID finger) {
    // The smallest id not in use, so the first finger (or the mouse) is 0 as on a phone.
    int id = 0;
    // With ids 0 and 2 in use this stops at 1. The search ends because the slots are finite.
    while (std::any_of(fingers_.begin(), fingers_.end(), [&](const FingerSlot& f) { return f.id == id; }))
        ++id;
    fingers_.push_back({device, finger, id});
    return id;
}

// Both parts must match, since finger ids are unique only within their device. The mouse is stored
// as device 0 with kMouseFinger. -1 means not held.
int SdlInputSource::findFinger(SDL_TouchID device, SDL_FingerID finger) const {
    for (const FingerSlot& f : fingers_)
        if (f.device == device && f.finger == finger) return f.id;
    return -1;
}

void SdlInputSource::freeFinger(int id) {
    // Ids are stored in the slots and are not positions in the vector, so erasing one leaves the
    // other fingers' ids unchanged.
    std::erase_if(fingers_, [&](const FingerSlot& f) { return f.id == id; });
}

} // namespace strike
