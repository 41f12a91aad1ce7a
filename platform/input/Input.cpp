/*
 * Turns the queued events of the input sources into one consistent state per frame. Each input
 * phase clears the last frame's edges, applies carried-over events followed by newly polled ones,
 * and then derives touch phases from the finger records. An event that would hide an earlier edge
 * of the same key, button or finger is refused, carried to the next frame, and locks that control
 * so its later events queue up behind it in order. The getters only read the result, which stays
 * fixed until the next input phase unless setScreenSize is called directly.
 */
#include "platform/input/Input.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneChanges.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace strike {

namespace {

// A tap is a short press that barely moved; it feeds the next press's tapCount.
constexpr double kTapMaxHoldSeconds = 0.5;

// Applies a press or release to one button of a held/down/up set. Returns false when the event
// must wait for the next frame (the opposite edge already happened this frame).
template <std::size_t N>
bool applyEdge(std::bitset<N>& held, std::bitset<N>& down, std::bitset<N>& up, std::size_t i, bool press) {
    // An id outside the set counts as handled, so it is dropped instead of being carried over
    // forever. Negative ids land here too, since the cast to size_t makes them huge.
    if (i >= N) return true;
    if (press) {
        if (up[i]) return false;
        // A repeated press of a held button raises no second down edge.
        if (!held[i]) down[i] = held[i] = true;
    } else {
        if (down[i]) return false;
        if (held[i]) {
            held[i] = false;
            up[i] = true;
        }
    }
    return true;
}

bool isFingerEvent(RawEvent::Type t) {
    return t == RawEvent::Type::FingerDown || t == RawEvent::Type::FingerMove ||
           t == RawEvent::Type::FingerUp || t == RawEvent::Type::FingerCancel;
}

// Maps deadZone..1 onto 0..1, so values grow from 0 at the edge of the zone instead of jumping:
// with a zone of 0.2, 0.6 gives 0.4 / 0.8 = 0.5.
float rescaleDeadZone(float v, float deadZone) {
    if (v <= deadZone) return 0.f;
    return std::min(1.f, (v - deadZone) / (1.f - deadZone));
}

} // namespace

Input* Input::find(Engine& engine) { return engine.findService<Input>(); }

// Matches by address and destroys the source, so the caller's reference dangles afterwards. Events
// of it already carried over still apply next frame. Must not be called from inside a poll,
// because applyEvents is then iterating sources_.
void Input::removeSource(const InputSource& source) {
    std::erase_if(sources_, [&](const std::unique_ptr<InputSource>& s) { return s.get() == &source; });
}

Input::Input() { SceneChanges::changedEverywhere(); }

Input::~Input() { SceneChanges::changedEverywhere(); }

void Input::setScreenSize(glm::vec2 pixels) {
    // Keeps both sides at least one pixel, so a size of 0 x 0 is stored as 1 x 1.
    pixels = glm::max(pixels, glm::vec2(1.f));
    if (pixels != screenSize_) SceneChanges::changedEverywhere(); // canvases scale to the screen
    screenSize_ = pixels;
}

const Touch& Input::touch(int index) const {
    // Static, because the function returns a reference that must stay valid after the call.
    static const Touch placeholder{-1, TouchPhase::Ended, {}, {}, 0.f, 0, {}};
    if (index < 0 || index >= touchCount()) {
        Log::error("Input::touch: index ", index, " out of range (touchCount ", touchCount(), ")");
        return placeholder;
    }
    return touches_[static_cast<std::size_t>(index)];
}

const Touch* Input::findTouch(int fingerId) const {
    for (const Touch& t : touches_)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

float Input::getAxis(std::string_view name) const {
    // Opposite keys cancel out: D with A gives 1 - 1 = 0, while D with Right still gives 1.
    auto held = [&](Key a, Key b) { return getKey(a) || getKey(b) ? 1.f : 0.f; };
    if (name == "Horizontal") return held(Key::D, Key::Right) - held(Key::A, Key::Left);
    if (name == "Vertical") return held(Key::W, Key::Up) - held(Key::S, Key::Down);
    if (name == "Mouse X") return mouseDelta_.x;
    if (name == "Mouse Y") return mouseDelta_.y;
    if (name == "Mouse Scroll Wheel" || name == "Mouse ScrollWheel") return scroll_;
    // Remembering each unknown name keeps a caller that asks every frame from filling the log.
    if (std::find(unknownAxes_.begin(), unknownAxes_.end(), name) == unknownAxes_.end()) {
        unknownAxes_.emplace_back(name);
        Log::error("Input::getAxis: unknown axis '", name,
                   "' (expected Horizontal, Vertical, Mouse X, Mouse Y or Mouse Scroll Wheel)");
    }
    return 0.f;
}

float Input::gamepadAxis(GamepadAxis axis) const {
    switch (axis) {
    case GamepadAxis::LeftX:
        return leftStick().x;
    case GamepadAxis::LeftY:
        return leftStick().y;
    case GamepadAxis::RightX:
        return rightStick().x;
    case GamepadAxis::RightY:
        return rightStick().y;
    case GamepadAxis::TriggerLeft:
    case GamepadAxis::TriggerRight:
        // Stored axes may be as low as -1, so a trigger is cut to 0..1 before its dead zone is
        // removed.
        return rescaleDeadZone(std::clamp(padAxes_[static_cast<std::size_t>(axis)], 0.f, 1.f),
                               kTriggerDeadZone);
    case GamepadAxis::Count:
        break;
    }
    return 0.f;
}

glm::vec2 Input::stick(GamepadAxis x, GamepadAxis y) const {
    glm::vec2 v(padAxes_[static_cast<std::size_t>(x)], padAxes_[static_cast<std::size_t>(y)]);
    float len = glm::length(v);
    // Returning here also keeps a centred stick from dividing by a zero length below.
    if (len <= kStickDeadZone) return glm::vec2(0.f);
    // Only the length is rescaled, so the direction is kept: (0.36, 0.48) has length 0.6 and
    // becomes (0.3, 0.4). A corner reading of (1, 1) is limited to length 1.
    return v / len * rescaleDeadZone(len, kStickDeadZone);
}

void Input::onPhase(FramePhase phase, Engine& engine) {
    if (phase != FramePhase::Input) return;
    // Unscaled time keeps tap timing running while the time scale is 0.
    const double now = engine.clock().unscaledTime();
    beginFrame();
    applyEvents(now);
    finishTouches(now);
}

void Input::beginFrame() {
    // An ending finger stays in the list for the whole frame that reports its end, so a new press
    // with the same id can be recognised and made to wait.
    std::erase_if(fingers_, [](const Finger& f) { return f.ending; });
    for (Finger& f : fingers_) {
        // The position at the end of the last frame is the baseline for this frame's
        // deltaPosition.
        f.previous = f.touch.position;
        f.beganThisFrame = false;
    }
    keysDown_.reset();
    keysUp_.reset();
    keysLocked_.reset();
    mouseDown_.reset();
    mouseUp_.reset();
    mouseLocked_.reset();
    padDown_.reset();
    padUp_.reset();
    padLocked_.reset();
    lockedFingers_.clear();
    mouseDelta_ = glm::vec2(0.f);
    scroll_ = 0.f;
}

void Input::applyEvents(double now) {
    pending_.clear();
    // Carried events go first because they happened before anything polled now. carried_ must be
    // emptied before the loop below, which refills it.
    pending_.insert(pending_.end(), carried_.begin(), carried_.end());
    carried_.clear();
    for (auto& source : sources_)
        source->poll(raw_);
    pending_.insert(pending_.end(), raw_.events().begin(), raw_.events().end());
    raw_.clear();

    for (const RawEvent& e : pending_) {
        // For down, up, down of one key in a single poll, the first down applies, the up is
        // refused and locks the key, and the second down waits as well. The next frame applies the
        // up and refuses the down again, which then applies in the third frame.
        bool applied = !locked(e);
        if (applied) applied = isFingerEvent(e.type) ? applyFingerEvent(e, now) : applyButtonEvent(e);
        if (applied) continue;
        // Held back to the next frame, with every later event of the same finger or button.
        lock(e);
        carried_.push_back(e);
    }
}

bool Input::applyFingerEvent(const RawEvent& e, double now) {
    Finger* f = finger(e.id);
    switch (e.type) {
    case RawEvent::Type::FingerDown: {
        if (f && f->ending) return false;
        // A second press of a finger that is already down only moves it; its phase and tap count
        // stay.
        if (f) {
            f->touch.position = e.value;
            return true;
        }
        Finger n;
        // The gap runs from the last tap's release to this press. A tap released at 1.2 s and a
        // press nearby at 1.4 s give a tapCount of 2.
        bool again = now - lastTapTime_ <= kMultiTapSeconds &&
                     glm::distance(e.value, lastTapPosition_) <= kMultiTapPixels;
        n.touch = Touch{e.id, TouchPhase::Began, e.value, {}, 0.f, again ? lastTapCount_ + 1 : 1, e.value};
        n.previous = e.value;
        n.lastChange = n.began = now;
        n.beganThisFrame = true;
        fingers_.push_back(n);
        return true;
    }
    case RawEvent::Type::FingerMove:
        if (f && !f->ending) f->touch.position = e.value;
        return true;
    default: // up or cancel
        // A release for an unknown finger counts as handled, so it is not carried over.
        if (!f || f->ending) return true;
        // Waiting one frame lets Began be seen before Ended or Canceled.
        if (f->beganThisFrame) return false;
        f->ending = true;
        f->canceled = e.type == RawEvent::Type::FingerCancel;
        return true;
    }
}

bool Input::applyButtonEvent(const RawEvent& e) {
    const auto i = static_cast<std::size_t>(e.id);
    switch (e.type) {
    case RawEvent::Type::KeyDown:
        return applyEdge(keysHeld_, keysDown_, keysUp_, i, true);
    case RawEvent::Type::KeyUp:
        return applyEdge(keysHeld_, keysDown_, keysUp_, i, false);
    case RawEvent::Type::MouseButtonDown:
        return applyEdge(mouseHeld_, mouseDown_, mouseUp_, i, true);
    case RawEvent::Type::MouseButtonUp:
        return applyEdge(mouseHeld_, mouseDown_, mouseUp_, i, false);
    case RawEvent::Type::GamepadButtonDown:
        return applyEdge(padHeld_, padDown_, padUp_, i, true);
    case RawEvent::Type::GamepadButtonUp:
        return applyEdge(padHeld_, padDown_, padUp_, i, false);
    case RawEvent::Type::MouseMove:
        mousePosition_ = e.value;
        // Movements add up over the frame, while the position keeps only the latest value.
        mouseDelta_ += e.delta;
        return true;
    case RawEvent::Type::Scroll:
        scroll_ += e.value.x;
        return true;
    case RawEvent::Type::GamepadAxis:
        if (i < kGamepadAxisCount) padAxes_[i] = std::clamp(e.value.x, -1.f, 1.f);
        return true;
    case RawEvent::Type::GamepadConnected:
        ++gamepadCount_;
        return true;
    case RawEvent::Type::GamepadDisconnected:
        gamepadCount_ = std::max(0, gamepadCount_ - 1);
        if (gamepadCount_ == 0) {
            // The last pad went away: nothing may stay pushed or tilted.
            std::fill(std::begin(padAxes_), std::end(padAxes_), 0.f);
            // Must run before the reset, so that each button still held reports a release.
            padUp_ |= padHeld_;
            padHeld_.reset();
        }
        return true;
    case RawEvent::Type::ScreenSize:
        setScreenSize(e.value);
        return true;
    case RawEvent::Type::Quit:
        quitRequested_ = true;
        return true;
    default:
        return true;
    }
}

void Input::finishTouches(double now) {
    touches_.clear();
    for (Finger& f : fingers_) {
        Touch& t = f.touch;
        // Began and ending never meet in one frame, since applyFingerEvent refuses such a release.
        // Movement within the first frame is already in the position, so the delta is zero.
        if (f.beganThisFrame) {
            t.phase = TouchPhase::Began;
            t.deltaPosition = glm::vec2(0.f);
            t.deltaTime = 0.f;
        } else if (f.ending || t.position != f.previous) {
            t.phase = f.ending ? (f.canceled ? TouchPhase::Canceled : TouchPhase::Ended) : TouchPhase::Moved;
            t.deltaPosition = t.position - f.previous;
            t.deltaTime = static_cast<float>(now - f.lastChange);
            f.lastChange = now;
        } else {
            t.phase = TouchPhase::Stationary;
            t.deltaPosition = glm::vec2(0.f);
            // lastChange is left alone, so deltaTime keeps growing while the finger rests and the
            // next move reports the whole pause.
            t.deltaTime = static_cast<float>(now - f.lastChange);
        }
        // A canceled touch never counts as a tap. Distance is measured from the start position, so
        // a finger that wandered off and came back still qualifies.
        if (t.phase == TouchPhase::Ended && now - f.began <= kTapMaxHoldSeconds &&
            glm::distance(t.position, t.startPosition) <= kMultiTapPixels) {
            lastTapTime_ = now;
            lastTapPosition_ = t.position;
            lastTapCount_ = t.tapCount;
        }
        touches_.push_back(t);
    }
}

Input::Finger* Input::finger(int fingerId) {
    for (Finger& f : fingers_)
        if (f.touch.fingerId == fingerId) return &f;
    return nullptr;
}

// Moves of the mouse, scrolling and axis changes are never locked, so they apply at once even
// while a button event waits. Ids need a bounds check here because this runs before applyEdge has
// seen them.
bool Input::locked(const RawEvent& e) const {
    const auto i = static_cast<std::size_t>(e.id);
    switch (e.type) {
    case RawEvent::Type::KeyDown:
    case RawEvent::Type::KeyUp:
        return i < kKeyCount && keysLocked_[i];
    case RawEvent::Type::MouseButtonDown:
    case RawEvent::Type::MouseButtonUp:
        return i < kMouseButtons && mouseLocked_[i];
    case RawEvent::Type::GamepadButtonDown:
    case RawEvent::Type::GamepadButtonUp:
        return i < kGamepadButtonCount && padLocked_[i];
    default:
        return isFingerEvent(e.type) &&
               std::find(lockedFingers_.begin(), lockedFingers_.end(), e.id) != lockedFingers_.end();
    }
}

// Button ids are in range without a check: only events that applyEdge refused or that were already
// locked arrive here, and both cases require a valid index.
void Input::lock(const RawEvent& e) {
    const auto i = static_cast<std::size_t>(e.id);
    switch (e.type) {
    case RawEvent::Type::KeyDown:
    case RawEvent::Type::KeyUp:
        keysLocked_.set(i);
        break;
    case RawEvent::Type::MouseButtonDown:
    case RawEvent::Type::MouseButtonUp:
        mouseLocked_.set(i);
        break;
    case RawEvent::Type::GamepadButtonDown:
    case RawEvent::Type::GamepadButtonUp:
        padLocked_.set(i);
        break;
    default:
        if (isFingerEvent(e.type)) lockedFingers_.push_back(e.id);
        break;
    }
}

} // namespace strike
