#pragma once
// Input: the engine service that owns the input sources and holds this frame's input state:
// touches with phases, keys and mouse buttons held / pressed / released this frame, named axes,
// and a gamepad. Sources are polled in FramePhase::Input, before the UI event pass, so the whole
// frame sees one consistent state. Screen coordinates are pixels, origin bottom-left, y up.
//
// A press and a release reported in the same poll are spread over two frames (the release is
// held back one frame), so nothing is lost when a tap is shorter than a frame.

#include "platform/core/Service.h"
#include "platform/input/Gamepad.h"
#include "platform/input/InputSource.h"
#include "platform/input/Key.h"
#include "platform/input/RawInput.h"
#include "platform/input/Touch.h"

#include <bitset>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace strike {

class Engine;

class Input final : public Service {
public:
    // Seconds and pixels within which a new press counts as the next tap of a multi-tap.
    static constexpr float kMultiTapSeconds = 0.3f;
    static constexpr float kMultiTapPixels = 40.f;
    // Stick values below this length read as 0; above it they are rescaled to start from 0.
    static constexpr float kStickDeadZone = 0.2f;
    static constexpr float kTriggerDeadZone = 0.05f;

    // Canvases take their size from the Input service, so one coming or going is a layout change.
    Input();
    ~Input() override;

    // The engine's Input service, or nullptr when none was added.
    static Input* find(Engine& engine);

    // --- sources ---
    template <class S, class... Args> S& addSource(Args&&... args) {
        auto source = std::make_unique<S>(std::forward<Args>(args)...);
        S& ref = *source;
        sources_.push_back(std::move(source));
        return ref;
    }
    void removeSource(const InputSource& source);

    // --- screen ---
    glm::vec2 screenSize() const { return screenSize_; }
    // Sizes below one pixel are raised to one pixel.
    void setScreenSize(glm::vec2 pixels);

    // --- touches (valid until the next input phase) ---
    int touchCount() const { return static_cast<int>(touches_.size()); }
    // Index 0..touchCount()-1; an index out of range logs and returns an ended placeholder touch.
    const Touch& touch(int index) const;
    const std::vector<Touch>& touches() const { return touches_; }
    // The touch of a finger this frame, or nullptr.
    const Touch* findTouch(int fingerId) const;

    // --- keyboard ---
    bool getKey(Key key) const { return valid(key) && keysHeld_[keyIndex(key)]; }
    bool getKeyDown(Key key) const { return valid(key) && keysDown_[keyIndex(key)]; }
    bool getKeyUp(Key key) const { return valid(key) && keysUp_[keyIndex(key)]; }

    // --- axes ---
    // "Horizontal" / "Vertical": keyboard WASD and arrows, -1, 0 or 1.
    // "Mouse X" / "Mouse Y": mouse movement this frame in pixels (y up).
    // "Mouse Scroll Wheel" (or "Mouse ScrollWheel"): wheel notches this frame.
    // Unknown names log once and read 0.
    float getAxis(std::string_view name) const;

    // --- mouse (0 left, 1 right, 2 middle, 3, 4) ---
    glm::vec2 mousePosition() const { return mousePosition_; }
    glm::vec2 mouseDelta() const { return mouseDelta_; }
    float mouseScroll() const { return scroll_; }
    bool getMouseButton(int button) const { return validButton(button) && mouseHeld_[button]; }
    bool getMouseButtonDown(int button) const { return validButton(button) && mouseDown_[button]; }
    bool getMouseButtonUp(int button) const { return validButton(button) && mouseUp_[button]; }

    // --- gamepad (every connected pad feeds the same state) ---
    bool gamepadConnected() const { return gamepadCount_ > 0; }
    // Sticks with the radial dead zone applied, length at most 1; triggers 0..1.
    glm::vec2 leftStick() const { return stick(GamepadAxis::LeftX, GamepadAxis::LeftY); }
    glm::vec2 rightStick() const { return stick(GamepadAxis::RightX, GamepadAxis::RightY); }
    float gamepadAxis(GamepadAxis axis) const;
    bool getButton(GamepadButton b) const { return valid(b) && padHeld_[index(b)]; }
    bool getButtonDown(GamepadButton b) const { return valid(b) && padDown_[index(b)]; }
    bool getButtonUp(GamepadButton b) const { return valid(b) && padUp_[index(b)]; }

    // --- application ---
    // A source reported that the user closed the window (SDL_QUIT).
    bool quitRequested() const { return quitRequested_; }
    void clearQuitRequest() { quitRequested_ = false; }

    void onPhase(FramePhase phase, Engine& engine) override;

private:
    static constexpr int kMouseButtons = 5;
    struct Finger {
        Touch touch;
        glm::vec2 previous{0.f};
        double lastChange = 0.0;
        double began = 0.0;
        bool beganThisFrame = false;
        bool ending = false;
        bool canceled = false;
    };

    void beginFrame();
    void applyEvents(double now);
    bool applyFingerEvent(const RawEvent& e, double now);
    bool applyButtonEvent(const RawEvent& e);
    void finishTouches(double now);
    Finger* finger(int fingerId);
    bool locked(const RawEvent& e) const;
    void lock(const RawEvent& e);
    glm::vec2 stick(GamepadAxis x, GamepadAxis y) const;
    static bool valid(Key k) { return keyIndex(k) < kKeyCount; }
    static bool valid(GamepadButton b) { return index(b) < kGamepadButtonCount; }
    static bool validButton(int b) { return b >= 0 && b < kMouseButtons; }
    static std::size_t index(GamepadButton b) { return static_cast<std::size_t>(b); }

    std::vector<std::unique_ptr<InputSource>> sources_;
    RawInput raw_;
    std::vector<RawEvent> carried_;
    std::vector<RawEvent> pending_;
    std::vector<Finger> fingers_;
    std::vector<Touch> touches_;
    std::vector<int> lockedFingers_;

    std::bitset<kKeyCount> keysHeld_, keysDown_, keysUp_, keysLocked_;
    std::bitset<kMouseButtons> mouseHeld_, mouseDown_, mouseUp_, mouseLocked_;
    std::bitset<kGamepadButtonCount> padHeld_, padDown_, padUp_, padLocked_;
    float padAxes_[kGamepadAxisCount] = {};
    int gamepadCount_ = 0;

    glm::vec2 screenSize_{1280.f, 720.f};
    glm::vec2 mousePosition_{0.f};
    glm::vec2 mouseDelta_{0.f};
    float scroll_ = 0.f;
    bool quitRequested_ = false;

    double lastTapTime_ = -1.0e9;
    glm::vec2 lastTapPosition_{0.f};
    int lastTapCount_ = 0;

    mutable std::vector<std::string> unknownAxes_;
};

} // namespace strike
