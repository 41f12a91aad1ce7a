/*
 * Polls the devices once per input phase, reduces them to one held flag per action, and turns
 * changes in those flags into HUD callbacks. step gathers the flags, apply compares them with the
 * previous frame's held_ and dispatches, and look then drives the aim area as a begin, drag, end
 * sequence. When disabled or without an input device service, releaseAll ends whatever is still
 * held. The pointer capture state is shared: it decides whether a click fires and whether mouse
 * movement looks.
 */
#include "gameplay/DesktopControls.h"

#include "gameplay/UI_Aim.h"
#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/kit/KitInput.h"

namespace strike {

namespace {

struct KeyBinding {
    Key key;
    int action;
};
struct PadBinding {
    GamepadButton button;
    int action;
};

} // namespace

void DesktopControls::onPhase(FramePhase phase, Engine& engine) {
    if (phase != FramePhase::Input) return;
    const Input* in = Input::find(engine);
    if (!enabled || !in) {
        releaseAll();
        return;
    }
    step(*in);
}

void DesktopControls::step(const Input& in) {
    // Read even while the controls are not live, but look clears the toggle in that case, so a
    // press made then has no lasting effect.
    if (in.getKeyDown(captureKey)) captureToggle_ = !captureToggle_;
    const bool live = controlsLive();
    Flags held{};
    if (live) {
        gather(in, held);
    } else {
        // A mouse button held across a pause does not resume firing afterwards, because firing
        // needs a fresh press.
        fireByMouse_ = false;
        // Paused: the pause menu's resume is the only button there is.
        if (pauseMenuShown()) held[Pause] = in.getKey(Key::Escape) || in.getButton(GamepadButton::Start);
    }
    // Callbacks run before look, so a pause that clears captureToggle_ in here also frees the
    // pointer this frame, unless the right button holds it.
    apply(held);
    look(in, live);
}

void DesktopControls::gather(const Input& in, Flags& held) {
    static constexpr KeyBinding keys[] = {
        {Key::R, Reload},         {Key::Space, Jump},    {Key::C, Crouch},       {Key::LeftCtrl, Crouch},
        {Key::RightCtrl, Crouch}, {Key::LeftShift, Run}, {Key::RightShift, Run}, {Key::G, Grenade},
        {Key::F, FlashBang},      {Key::Q, GunSwitch},   {Key::Escape, Pause},   {Key::V, CameraToggle},
    };
    static constexpr PadBinding pad[] = {
        {GamepadButton::A, Jump},      {GamepadButton::B, Crouch},    {GamepadButton::X, Reload},
        {GamepadButton::Y, GunSwitch}, {GamepadButton::Start, Pause},
    };
    // Flags are combined with "or", so with both Ctrl keys down, letting go of one keeps Crouch
    // held and reports nothing.
    for (const KeyBinding& b : keys)
        held[b.action] = held[b.action] || in.getKey(b.key);
    for (const PadBinding& b : pad)
        held[b.action] = held[b.action] || in.getButton(b.button);
    // The mouse is asked first so that fireFromMouse runs on every gather and sees each press,
    // whatever the trigger does.
    held[Fire] = fireFromMouse(in) || trigger(in.gamepadAxis(GamepadAxis::TriggerRight), rightTrigger_);
    held[Aim] = in.getMouseButton(1) || trigger(in.gamepadAxis(GamepadAxis::TriggerLeft), leftTrigger_);
}

// With the pointer free the left button is finger 0 only: it clicks HUD controls and drags the
// look, and never fires (a look drag would cost rounds and alert the enemies). With the pointer
// captured (captureKey) every click fires.
bool DesktopControls::fireFromMouse(const Input& in) {
    // The capture state is sampled at the press and kept until release. Capturing the pointer in
    // the middle of a free drag therefore does not start firing.
    if (in.getMouseButtonDown(0)) fireByMouse_ = captureToggle_;
    if (!in.getMouseButton(0)) fireByMouse_ = false;
    return fireByMouse_;
}

bool DesktopControls::trigger(float value, bool& state) const {
    if (value > triggerPress)
        state = true;
    else if (value < triggerRelease)
        state = false;
    return state;
}

void DesktopControls::apply(const Flags& held) {
    for (int a = 0; a < kActionCount; ++a) {
        const Action action = static_cast<Action>(a);
        const bool was = held_[a];
        // Stored before any callback runs, so each change is reported once.
        held_[a] = held[a];
        // Handled every frame, not just on a change, because the press flag has to be taken back
        // on the frame after the key went down.
        if (action == CameraToggle) {
            cameraToggle(held[a] && !was, held[a]);
            continue;
        }
        if (held[a] == was) continue;
        if (action == Fire || action == Jump || action == Crouch || action == Run)
            hold(action, held[a]);
        else if (action == Aim)
            aimHeld(held[a]);
        else if (held[a])
            press(action);
    }
}

// Expects Fire, Jump, Crouch or Run; any other action would end up at the run callback.
void DesktopControls::hold(Action action, bool down) {
    const std::function<void(bool)>* callback = action == Fire     ? &actions.fire
                                                : action == Jump   ? &actions.jump
                                                : action == Crouch ? &actions.crouch
                                                                   : &actions.run;
    // Calling an empty std::function throws, so unwired actions are skipped here and in the other
    // handlers.
    if (*callback) (*callback)(down);
}

void DesktopControls::press(Action action) {
    switch (action) {
    case Reload:
        if (actions.reload) actions.reload();
        break;
    case Grenade:
        if (actions.selectGrenade) actions.selectGrenade();
        break;
    case FlashBang:
        if (actions.selectFlashBang) actions.selectFlashBang();
        break;
    case GunSwitch:
        switchGun();
        break;
    case Pause:
        togglePause();
        break;
    default:
        break;
    }
}

void DesktopControls::aimHeld(bool down) {
    const KitInput* in = input.get();
    // The kit input's state wins over aimOn_, since aiming can change elsewhere. If aiming has
    // already gone off when the button is released, calling the toggle would turn it on again.
    const bool aiming = in ? in->zoomHold : aimOn_;
    if (aiming == down || !actions.aim) return;
    actions.aim();
    aimOn_ = down;
}

// Presses whichever gun-switch button the HUD shows; without those buttons, alternates.
void DesktopControls::switchGun() {
    const GameObject* toMain = mainGunButton.get();
    const GameObject* toSecondary = secondaryGunButton.get();
    // The remembered gun is only a fallback; a visible button overrides it, the secondary one
    // being checked first.
    bool main = mainGunInHand_;
    if (toSecondary && toSecondary->activeSelf())
        main = true;
    else if (toMain && toMain->activeSelf())
        main = false;
    const std::function<void()>& callback = main ? actions.selectSecondaryGun : actions.selectMainGun;
    if (callback) callback();
    mainGunInHand_ = !main;
}

void DesktopControls::togglePause() {
    if (pauseMenuShown()) {
        if (actions.resume) actions.resume();
        return;
    }
    captureToggle_ = false; // the pause menu needs the pointer
    if (actions.pause) actions.pause();
}

// The kit input's toggle: the press flag for the one frame the key went down, the hold flag
// while it is held. Flags written by someone else are left alone.
void DesktopControls::cameraToggle(bool pressed, bool held) {
    // wrotePress_ and wroteHold_ record what the last call set, so a flag is cleared only if this
    // class raised it.
    KitInput* in = input.get();
    if (!in) return;
    if (pressed)
        in->toggleCameraPress = true;
    else if (wrotePress_)
        in->toggleCameraPress = false;
    wrotePress_ = pressed;
    if (held)
        in->toggleCameraHold = true;
    else if (wroteHold_)
        in->toggleCameraHold = false;
    wroteHold_ = held;
}

// Runs every frame while disabled. After the first call the held flags, capture and drag are
// already cleared, so repeats report nothing.
void DesktopControls::releaseAll() {
    apply(Flags{});
    fireByMouse_ = false;
    captureToggle_ = false;
    capture(false);
    if (looking_) {
        lookData_.delta = glm::vec2(0.f);
        if (UI_Aim* a = aim.get()) a->onEndDrag(lookData_);
        looking_ = false;
    }
}

void DesktopControls::look(const Input& in, bool live) {
    if (!live) captureToggle_ = false;
    capture(live && (captureToggle_ || in.getMouseButton(1)));
    // The stick gives a speed, so it is multiplied by frame time: full tilt for 0.02 s at 600 is
    // 12 pixels. Unscaled time keeps that speed independent of the game's time scale. Mouse
    // movement is already a distance and takes no time factor.
    glm::vec2 delta = in.rightStick() * stickLookSpeed * engine_->clock().unscaledDeltaTime();
    if (captured_) delta += in.mouseDelta() * mouseLookScale;
    const bool wanted = live && (captured_ || in.rightStick() != glm::vec2(0.f));
    UI_Aim* a = aim.get();
    // With the aim area gone the drag is forgotten, so a new area gets its own onBeginDrag first.
    if (!a) {
        looking_ = false;
        return;
    }
    if (wanted && !looking_) {
        lookData_ = PointerEventData{};
        lookData_.pointerId = kLookPointerId;
        lookData_.button = 1;
        lookData_.dragging = true;
        a->onBeginDrag(lookData_);
        looking_ = true;
    }
    if (!looking_) return;
    lookData_.position = in.mousePosition();
    // The closing event carries no movement, so ending the drag does not turn the view further.
    lookData_.delta = wanted ? delta : glm::vec2(0.f);
    if (wanted) {
        a->onDrag(lookData_); // every frame, a still mouse too: the aim area keeps this delta
        return;
    }
    a->onEndDrag(lookData_);
    looking_ = false;
}

void DesktopControls::capture(bool on) {
    // The window callback hears changes only, although look asks for a state every frame.
    if (on == captured_) return;
    captured_ = on;
    if (onPointerCapture) onPointerCapture(on);
}

bool DesktopControls::pauseMenuShown() const {
    const GameObject* menu = pauseMenu.get();
    return menu && menu->activeInHierarchy();
}

// Checks the whole hierarchy, so hiding a parent of the HUD layer also stops the controls.
bool DesktopControls::controlsLive() const {
    const GameObject* layer = hud.get();
    return !layer || layer->activeInHierarchy();
}

} // namespace strike
