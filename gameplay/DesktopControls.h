#pragma once
// DesktopControls: mouse, keyboard and gamepad onto the mission's on-screen controls. Every key
// or button calls the same callback the matching on-screen button calls (HudActions, which the
// scene builder wires to the mission controller and the touch input controller), so there is no
// second copy of any button's logic. Looking is a drag on the HUD's aim area (UI_Aim's drag
// handlers), so mouse and stick look go the way a finger's does. WASD and the left stick move
// the player through the touch joystick, which reads them itself.
//
//   mouse: look while the right button is held or the pointer is captured (captureKey toggles),
//          right button aim; the left button fires only while the pointer is captured (free,
//          it is finger 0: it clicks HUD controls and drags the look)
//   keys:  R reload, Space jump, C / Ctrl crouch, Shift run, G grenade, F flash-bang, Q gun
//          switch, Esc pause / resume, V camera toggle (the kit input's toggle flags)
//   pad:   right stick look, right trigger fire, left trigger aim, A jump, B crouch, X reload,
//          Y gun switch, Start pause / resume
//
// Hold controls (fire, aim, jump, crouch, run) report press and release once each, however many
// keys or buttons hold them. Aim is held: pressing turns aiming on and letting go turns it off
// (the aim callback is a toggle, so it is called only when the kit input's aim state differs).
// While the HUD is hidden (briefing, pause menu, end panels) nothing is called and every held
// control is let go, as the hidden on-screen buttons would be; only Esc / Start still resume
// from the pause menu.
//
// A scene service: it runs in the input phase, after the devices were polled, like the UI event
// pass that clicks the on-screen buttons, so handlers see the same frame either way.

#include "gameplay/HudActions.h"
#include "platform/core/Ref.h"
#include "platform/core/Service.h"
#include "platform/input/Key.h"
#include "platform/ui/PointerEventData.h"

#include <array>
#include <functional>
#include <glm/vec2.hpp>

namespace strike {

class Engine;
class GameObject;
class Input;
class KitInput;
class UI_Aim;

class DesktopControls final : public Service {
public:
    explicit DesktopControls(Engine& engine) : engine_(&engine) {}

    // The pointer id of the look drag handed to UI_Aim (no finger uses negative ids).
    static constexpr int kLookPointerId = -100;

    // --- what the controls reach (set by the scene builder) ---
    HudActions actions;                 // the on-screen buttons' callbacks
    Ref<KitInput> input;                // camera toggle flags; whether aiming is on
    Ref<UI_Aim> aim;                    // the aim area the look drags
    Ref<GameObject> hud;                // the HUD layer; empty: the controls are always live
    Ref<GameObject> pauseMenu;          // while shown, pause resumes instead
    Ref<GameObject> mainGunButton;      // shown while the secondary gun is in hand
    Ref<GameObject> secondaryGunButton; // shown while the main gun is in hand
    // Called when the pointer is captured or let go: the window turns relative mouse mode on or off.
    std::function<void(bool)> onPointerCapture;

    // --- tuning ---
    float mouseLookScale = 1.f;   // look pixels per mouse pixel
    float stickLookSpeed = 600.f; // look pixels per second at full right-stick tilt
    float triggerPress = 0.5f;    // a trigger counts as pressed above this...
    float triggerRelease = 0.3f;  // ...and as released below this
    Key captureKey = Key::Tab;
    bool enabled = true;

    bool pointerCaptured() const { return captured_; }
    bool looking() const { return looking_; }

    void onPhase(FramePhase phase, Engine& engine) override;

private:
    enum Action {
        Fire,
        Aim,
        Reload,
        Jump,
        Crouch,
        Run,
        Grenade,
        FlashBang,
        GunSwitch,
        Pause,
        CameraToggle,
        kActionCount
    };
    using Flags = std::array<bool, kActionCount>;

    void step(const Input& in);
    void gather(const Input& in, Flags& held);
    bool fireFromMouse(const Input& in);
    bool trigger(float value, bool& state) const;
    void apply(const Flags& held);
    void press(Action action);
    void hold(Action action, bool down);
    void aimHeld(bool down);
    void switchGun();
    void togglePause();
    void cameraToggle(bool pressed, bool held);
    void releaseAll();
    void look(const Input& in, bool live);
    void capture(bool on);
    bool controlsLive() const;
    bool pauseMenuShown() const;

    Engine* engine_;
    Flags held_{};
    bool fireByMouse_ = false;
    bool rightTrigger_ = false, leftTrigger_ = false;
    bool aimOn_ = false; // aiming as toggled here, when there is no kit input to ask
    bool mainGunInHand_ = true;
    bool captureToggle_ = false, captured_ = false;
    bool looking_ = false;
    bool wrotePress_ = false, wroteHold_ = false;
    PointerEventData lookData_;
};

} // namespace strike
