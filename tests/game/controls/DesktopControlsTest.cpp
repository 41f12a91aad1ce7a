// DesktopControls: keys, mouse buttons, gamepad buttons and triggers reach the same callbacks the
// on-screen buttons call; mouse and stick look drag the aim area; the left button fires only with
// the pointer captured (free, it clicks and drags like a finger); a hidden HUD takes no input and
// lets go of what was held; the camera toggle key.

#include "gameplay/DesktopControls.h"
#include "gameplay/UIController.h"
#include "gameplay/UI_Aim.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInputSource.h"
#include "platform/kit/KitInput.h"
#include "platform/kit/KitLook.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "scenes/hud/HudBuilder.h"
#include "tests/game/hud/RecordingActions.h"
#include "tests/support/CurrentPreferenceStore.h"
#include "tests/support/FixedStep.h"
#include "tests/support/QuietLog.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace strike::test {
namespace {

using Calls = std::vector<std::string>;

// The real HUD with recording callbacks, and the desktop controls given the same callbacks.
struct DesktopRig {
    QuietLog quiet;
    std::unique_ptr<PreferenceStore> store = PreferenceStore::inMemory();
    CurrentPreferenceStore currentStore{store.get()};
    Calls calls; // outlives the engine: held buttons report their release at teardown
    Engine engine;
    Input& input;
    ScriptedInputSource& script;
    HudActions actions;
    HudControls controls;
    UI_Aim& aim;
    DesktopControls& desk;

    DesktopRig()
        : input(engine.addService<Input>()), script(input.addSource<ScriptedInputSource>()),
          actions(record()), controls(build()), aim(controls.aimArea->addComponent<UI_Aim>()),
          desk(engine.scene().addService<DesktopControls>(engine)) {
        desk.actions = actions;
        desk.aim = aim;
        desk.hud = controls.ui->hudParent;
        desk.pauseMenu = controls.ui->pauseMenuParent;
        desk.mainGunButton = controls.mainGunButton;
        desk.secondaryGunButton = controls.secondaryGunButton;
        controls.ui->hudParent->setActive(true);
        tick();
    }
    ~DesktopRig() { AudioListener::setVolume(1.f); }

    void tick(int frames = 1) { tickFrames(engine, frames); }
    GameObject& widget(const std::string& path) const {
        Transform* t = controls.ui->transform().find(path);
        EXPECT_NE(t, nullptr) << path;
        return t->gameObject();
    }
    Calls take() {
        Calls out;
        out.swap(calls);
        return out;
    }
    // A finger taps the on-screen widget; the calls it made.
    Calls click(const std::string& path) {
        Rect r = widget(path).getComponent<RectTransform>()->screenRect();
        script.tap(0, r.min + r.size * 0.5f);
        tick(2);
        return take();
    }

    // A point of the aim area with no control over it.
    static constexpr glm::vec2 kOpenAim{760.f, 450.f};

private:
    HudControls build() {
        HudBuildOptions options;
        options.actions = actions;
        return buildHudControls(engine.scene(), options);
    }
    HudActions record() { return recordingHudActions(calls); }

public:
    // The capture key, pressed and let go.
    void toggleCapture() {
        script.keyDown(Key::Tab);
        tick();
        script.keyUp(Key::Tab);
        tick();
    }
};

struct Device {
    const char* name;
    std::function<void(ScriptedInputSource&, bool down)> set;
};
Device key(const char* name, Key k) {
    return {name, [k](ScriptedInputSource& s, bool down) { down ? s.keyDown(k) : s.keyUp(k); }};
}
Device pad(const char* name, GamepadButton b) {
    return {name, [b](ScriptedInputSource& s, bool down) { s.setButton(b, down); }};
}
Device trigger(const char* name, GamepadAxis axis) {
    return {name, [axis](ScriptedInputSource& s, bool down) { s.setAxis(axis, down ? 1.f : 0.f); }};
}
Device mouse(const char* name, int button) {
    return {name, [button](ScriptedInputSource& s, bool down) {
                s.moveMouse(DesktopRig::kOpenAim);
                s.mouseButton(button, down);
            }};
}

TEST(DesktopControls, KeysAndPadButtonsCallTheSameHandlersAsTheOnScreenButtons) {
    enum class Kind { Tap, Hold, Toggle }; // Toggle: held on the desktop, tapped on screen
    struct Case {
        Device device;
        const char* button;
        Kind kind;
        std::function<void(DesktopRig&)> reveal;
    };
    auto captured = [](DesktopRig& r) {
        if (!r.desk.pointerCaptured()) r.toggleCapture();
    };
    auto mainGunShown = [](DesktopRig& r) {
        r.controls.secondaryGunButton->setActive(false);
        r.controls.mainGunButton->setActive(true);
    };
    const Case cases[] = {
        {key("R", Key::R), "HUD/ReloadButton", Kind::Tap},
        {pad("pad X", GamepadButton::X), "HUD/ReloadButton", Kind::Tap},
        {key("Space", Key::Space), "HUD/JumpButton", Kind::Hold},
        {pad("pad A", GamepadButton::A), "HUD/JumpButton", Kind::Hold},
        {key("C", Key::C), "HUD/CrouchButton", Kind::Hold},
        {key("Left Ctrl", Key::LeftCtrl), "HUD/CrouchButton", Kind::Hold},
        {key("Right Ctrl", Key::RightCtrl), "HUD/CrouchButton", Kind::Hold},
        {pad("pad B", GamepadButton::B), "HUD/CrouchButton", Kind::Hold},
        {key("Left Shift", Key::LeftShift), "HUD/RunButton", Kind::Hold},
        {key("G", Key::G), "HUD/GrenadeButton", Kind::Tap},
        {key("F", Key::F), "HUD/FlashBangButton", Kind::Tap},
        {key("Q", Key::Q), "HUD/SecondaryGunButton", Kind::Tap},
        {pad("pad Y", GamepadButton::Y), "HUD/SecondaryGunButton", Kind::Tap},
        {key("Q with the secondary in hand", Key::Q), "HUD/MainGunButton", Kind::Tap, mainGunShown},
        {key("Esc", Key::Escape), "HUD/PauseButton", Kind::Tap},
        {pad("pad Start", GamepadButton::Start), "HUD/PauseButton", Kind::Tap},
        {mouse("left mouse with the pointer captured", 0), "HUD/FireButton", Kind::Hold, captured},
        {trigger("right trigger", GamepadAxis::TriggerRight), "HUD/FireButton", Kind::Hold},
        {mouse("right mouse", 1), "HUD/AimButton", Kind::Toggle},
        {trigger("left trigger", GamepadAxis::TriggerLeft), "HUD/AimButton", Kind::Toggle},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.device.name);
        DesktopRig rig;
        if (c.reveal) c.reveal(rig);
        const Calls onScreen = rig.click(c.button);
        ASSERT_FALSE(onScreen.empty());
        if (c.reveal) c.reveal(rig); // the click may have switched what shows
        c.device.set(rig.script, true);
        rig.tick();
        const Calls pressed = rig.take();
        rig.tick(3); // held: nothing more
        EXPECT_TRUE(rig.take().empty());
        c.device.set(rig.script, false);
        rig.tick();
        const Calls released = rig.take();
        switch (c.kind) {
        case Kind::Tap:
            EXPECT_EQ(pressed, onScreen);
            EXPECT_TRUE(released.empty());
            break;
        case Kind::Hold:
            ASSERT_EQ(onScreen.size(), 2u);
            EXPECT_EQ(pressed, Calls{onScreen[0]});
            EXPECT_EQ(released, Calls{onScreen[1]});
            break;
        case Kind::Toggle:
            EXPECT_EQ(pressed, onScreen);
            EXPECT_EQ(released, onScreen);
            break;
        }
    }
}

TEST(DesktopControls, KeysHoldingTheSameControlPressAndReleaseItOnce) {
    DesktopRig rig;
    rig.script.keyDown(Key::C);
    rig.tick();
    rig.script.keyDown(Key::LeftCtrl);
    rig.script.setButton(GamepadButton::B, true);
    rig.tick();
    rig.script.keyUp(Key::C);
    rig.tick();
    EXPECT_EQ(rig.take(), Calls{"crouch down"});
    rig.script.keyUp(Key::LeftCtrl);
    rig.script.setButton(GamepadButton::B, false);
    rig.tick();
    EXPECT_EQ(rig.take(), Calls{"crouch up"});
}

TEST(DesktopControls, MouseAndStickLookDragTheAimArea) {
    DesktopRig rig;
    KitLook& look = rig.engine.scene().createObject("View").addComponent<KitLook>();
    std::vector<bool> captures;
    rig.desk.onPointerCapture = [&](bool on) { captures.push_back(on); };
    rig.tick();
    ASSERT_EQ(rig.engine.scene().findService<EventSystem>()->raycast(DesktopRig::kOpenAim),
              &rig.aim.gameObject());

    // Right button held: the pointer is captured and the mouse's movement aims.
    rig.script.moveMouse(DesktopRig::kOpenAim);
    rig.script.mouseButton(1, true);
    rig.tick();
    EXPECT_EQ(captures, std::vector<bool>{true});
    EXPECT_TRUE(rig.aim.canMouseLook);
    rig.script.moveMouseBy({40, -10});
    rig.tick();
    EXPECT_TRUE(look.aimAllowed);
    EXPECT_NEAR(look.pointerX, 4.f, 1e-5f);
    EXPECT_NEAR(look.pointerY, -1.f, 1e-5f);
    rig.tick(); // a still mouse aims by nothing
    EXPECT_EQ(look.pointerX, 0.f);
    rig.script.mouseButton(1, false);
    rig.tick();
    EXPECT_FALSE(rig.aim.canMouseLook);
    EXPECT_EQ(captures, (std::vector<bool>{true, false}));
    rig.script.moveMouseBy({40, 0});
    rig.tick();
    EXPECT_FALSE(look.aimAllowed); // an uncaptured mouse only points

    // The capture key holds the pointer without a button, until pressed again or pausing.
    rig.script.keyDown(Key::Tab);
    rig.tick();
    rig.script.keyUp(Key::Tab);
    rig.script.moveMouseBy({-25, 0});
    rig.tick();
    EXPECT_TRUE(rig.desk.pointerCaptured());
    EXPECT_NEAR(look.pointerX, -2.5f, 1e-5f);
    rig.script.keyDown(Key::Escape);
    rig.tick();
    EXPECT_FALSE(rig.desk.pointerCaptured());
    EXPECT_FALSE(rig.aim.canMouseLook);
    rig.script.keyUp(Key::Escape);

    // The right stick: 600 look pixels per second at full tilt.
    rig.script.setAxis(GamepadAxis::RightX, 1.f);
    rig.tick();
    EXPECT_TRUE(rig.aim.canMouseLook);
    EXPECT_NEAR(look.pointerX, 600.f * kFixedStep / 10.f, 1e-4f);
    rig.script.setAxis(GamepadAxis::RightX, 0.f);
    rig.tick();
    EXPECT_FALSE(rig.aim.canMouseLook);
}

TEST(DesktopControls, AFreePointerClicksAndDragsWithoutFiringAndAHiddenHudTakesNoInput) {
    DesktopRig rig;
    // The left button on a HUD control clicks that control (it is finger 0 too), it does not fire.
    Rect reload = rig.widget("HUD/ReloadButton").getComponent<RectTransform>()->screenRect();
    rig.script.moveMouse(reload.min + reload.size * 0.5f);
    rig.script.mouseButton(0, true);
    rig.tick(2);
    rig.script.mouseButton(0, false);
    rig.tick();
    EXPECT_TRUE(rig.take().empty());

    // Two look drags on the open aim area: no round is fired.
    for (int drag = 0; drag < 2; ++drag) {
        rig.script.moveMouse(DesktopRig::kOpenAim);
        rig.script.mouseButton(0, true);
        rig.tick();
        rig.script.moveMouseBy({60, -20});
        rig.tick(3);
        rig.script.mouseButton(0, false);
        rig.tick();
    }
    EXPECT_TRUE(rig.take().empty());

    // Fire held (pointer captured) while the HUD hides (an end panel): let go once, then keys do
    // nothing.
    rig.toggleCapture();
    rig.script.moveMouse(DesktopRig::kOpenAim);
    rig.script.mouseButton(0, true);
    rig.tick();
    rig.controls.ui->hudParent->setActive(false);
    rig.tick();
    EXPECT_EQ(rig.take(), (Calls{"fire down", "fire up"}));
    rig.script.keyDown(Key::R);
    rig.script.mouseButton(0, false);
    rig.tick();
    rig.script.keyUp(Key::R);
    rig.tick();
    EXPECT_TRUE(rig.take().empty());

    // With the pause menu up only the pause key works, and it resumes.
    rig.controls.ui->showPauseMenu();
    rig.script.keyDown(Key::Escape);
    rig.script.keyDown(Key::Space);
    rig.tick();
    EXPECT_EQ(rig.take(), Calls{"resume"});
}

TEST(DesktopControls, CameraToggleKeyPressesForOneFrameAndAimFollowsTheKitInput) {
    DesktopRig rig;
    KitInput& kit = rig.engine.scene().createObject("Player").addComponent<KitInput>();
    rig.desk.input = kit;
    rig.script.keyDown(Key::V);
    rig.tick();
    EXPECT_TRUE(kit.toggleCameraPress);
    EXPECT_TRUE(kit.toggleCameraHold);
    rig.tick();
    EXPECT_FALSE(kit.toggleCameraPress);
    EXPECT_TRUE(kit.toggleCameraHold);
    rig.script.keyUp(Key::V);
    rig.tick();
    EXPECT_FALSE(kit.toggleCameraHold);

    // Already aiming (say from the on-screen button): the right button leaves it on, and letting
    // go turns it off through the same toggle.
    kit.zoomHold = true;
    rig.take();
    rig.script.moveMouse(DesktopRig::kOpenAim);
    rig.script.mouseButton(1, true);
    rig.tick();
    EXPECT_TRUE(rig.take().empty());
    rig.script.mouseButton(1, false);
    rig.tick();
    EXPECT_EQ(rig.take(), Calls{"aim"});
}

} // namespace
} // namespace strike::test
