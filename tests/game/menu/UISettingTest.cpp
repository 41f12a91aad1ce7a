// The settings screen in a menu built in code: the sound toggle's pictures, the mute of the music
// on the "MainCamera" object and the click that follows a toggle; the sensitivity slider storing
// every value it takes, from the profile's value at start and from the player's drags; Done; the
// left-handed, frame-rate and vsync switches, their captions, and a frame-rate change reaching
// the window while the menu runs.

#include "ScreenRig.h"

#include "gameplay/MobleInputController.h"
#include "menu/UISetting.h"
#include "platform/app/FrameRateControl.h"
#include "platform/kit/KitLook.h"
#include "platform/touch/TouchJoystick.h"
#include "tests/game/gameplay/MissionRig.h"

#include <gtest/gtest.h>

namespace strike::test {
namespace {

using enum UIScreenType;

struct SettingRig : MenuRig {
    UISetting* settings = nullptr;
    Slider* slider = nullptr;
    Slider* vertical = nullptr;
    Slider* aim = nullptr;
    AudioSource& click;
    AudioSource* music = nullptr;
    std::shared_ptr<const Sprite> on = testPicture("on");
    std::shared_ptr<const Sprite> off = testPicture("off");

    // A slider over [lo, hi] that the scene leaves at `sceneValue`.
    // `window`, when given, is the window the engine's frame-rate control drives (none: headless).
    explicit SettingRig(const std::function<void(PreferenceStore&)>& profile = nullptr, float lo = 0.1f,
                        float hi = 1.f, float sceneValue = 0.5f, FrameRateControl::Target* window = nullptr)
        : MenuRig({{MainMenu, {{"Settings", Settings}}, false}, {Settings, {}, false}}),
          click(addClickSound(*this)) {
        if (profile) profile(*store);
        GameObject& camera = engine.scene().createObject("Main Camera");
        camera.setTag("MainCamera");
        music = &camera.addComponent<AudioSource>(testClip("music"));
        music->setLoop(true);
        music->play();

        Transform& s = screenObject(*this, Settings).transform();
        UISetting& component = s.gameObject().addComponent<UISetting>();
        component.btn_Sound = &button(s, "Settings/Sound", "btn_Sound", {640.f, 500.f});
        component.btn_Done = &button(s, "Settings/Done", "btn_Done", {640.f, 100.f});
        slider = &track(s, "slider_Sensitivity", 300.f, lo, hi, sceneValue);
        component.slider_Sensitivity = slider;
        component.btn_InvertY = &button(s, "Settings/InvertY", "btn_InvertY", {900.f, 500.f});
        vertical = &track(s, "slider_LookSensitivityY", 400.f, 0.2f, 2.f, 1.f);
        component.slider_LookSensitivityY = vertical;
        aim = &track(s, "slider_AimSensitivity", 200.f, 0.2f, 2.f, 1.f);
        component.slider_AimSensitivity = aim;
        component.btn_LeftHanded = &button(s, "Settings/LeftHanded", "btn_LeftHanded", {1100.f, 600.f});
        component.btn_FrameRate = &button(s, "Settings/FrameRate", "btn_FrameRate", {1100.f, 500.f});
        component.btn_Vsync = &button(s, "Settings/Vsync", "btn_Vsync", {1100.f, 400.f});
        if (window) engine.addService<FrameRateControl>(*window);
        component.spr_On = on;
        component.spr_Off = off;
        settings = &component;
        start();
        tap("MainMenu/Settings");
        settle();
    }

    // A 400-wide slider track over [lo, hi] at height `y`, left at `value` by the scene.
    Slider& track(Transform& parent, std::string name, float y, float lo, float hi, float value) {
        GameObject& o = engine.scene().createObject(std::move(name), &parent);
        auto& rt = o.addComponent<RectTransform>();
        rt.setAnchors({0.f, 0.f}, {0.f, 0.f});
        rt.setAnchoredPosition({640.f, y});
        rt.setSizeDelta({400.f, 40.f});
        o.addComponent<Image>();
        GameObject& handle = panel(o.transform(), "Handle");
        Slider& made = o.addComponent<Slider>();
        made.setHandleRect(handle.getComponent<RectTransform>());
        made.setMinValue(lo);
        made.setMaxValue(hi);
        made.setValueWithoutNotify(value);
        return made;
    }

    static std::string caption(const Ref<Button>& button) {
        return button->transform().child(0)->gameObject().getComponent<Text>()->text();
    }
    std::string invertCaption() { return caption(settings->btn_InvertY); }
    const Sprite* picture() { return settings->btn_Sound->getComponent<Image>()->sprite().get(); }
    float sensitivity() { return store->getFloat("Sensitivity", -1.f); }
};

TEST(UISetting, AFreshProfileShowsSoundOnWithTheMusicPlaying) {
    SettingRig rig;
    EXPECT_EQ(rig.active(), Settings);
    EXPECT_EQ(rig.picture(), rig.on.get());
    EXPECT_FALSE(rig.music->mute());
    EXPECT_TRUE(rig.music->isPlaying());
}

TEST(UISetting, TogglingTwiceMutesThenUnmutesAndOnlyTheSecondToggleClicks) {
    SettingRig rig;
    struct Step {
        int sound;
        bool muted;
        bool onPicture;
        bool clicked;
    };
    const Step steps[] = {{1, true, false, false}, {0, false, true, true}};
    for (const Step& s : steps) {
        rig.click.stop();
        rig.tap("Settings/Sound");
        EXPECT_EQ(rig.store->getInt("sound", -1), s.sound);
        EXPECT_EQ(rig.music->mute(), s.muted);
        EXPECT_EQ(rig.picture(), s.onPicture ? rig.on.get() : rig.off.get());
        EXPECT_EQ(rig.click.isPlaying(), s.clicked) << "after switching to sound " << s.sound;
        EXPECT_TRUE(rig.music->isPlaying()) << "a muted source keeps its place";
    }
    // Only the menu's key changes: the gameplay switch is another one.
    EXPECT_FALSE(rig.store->hasKey("Sound"));
}

TEST(UISetting, AMenuLoadWithSoundOffShowsTheOffPictureAndMutesTheMusic) {
    SettingRig rig([](PreferenceStore& p) { p.setInt("sound", 3); });
    EXPECT_EQ(rig.picture(), rig.off.get());
    EXPECT_TRUE(rig.music->mute());
}

TEST(UISetting, TheSliderStartsAtTheStoredValueWithinItsRangeAndStoresWhereItSettles) {
    struct Case {
        const char* what;
        std::optional<float> stored;
        float lo, hi, sceneValue;
        float expected;
    };
    const Case cases[] = {
        {"absent reads 0, below the range: the lowest value", std::nullopt, 0.1f, 1.f, 0.5f, 0.1f},
        {"absent with a range from 0", std::nullopt, 0.f, 1.f, 0.5f, 0.f},
        {"inside the range", 0.7f, 0.1f, 1.f, 0.5f, 0.7f},
        {"above the range", 4.f, 0.1f, 1.f, 0.5f, 1.f},
        {"the value the scene left", 0.5f, 0.1f, 1.f, 0.5f, 0.5f},
    };
    for (const Case& c : cases) {
        SettingRig rig(
            [&c](PreferenceStore& p) {
                if (c.stored) p.setFloat("Sensitivity", *c.stored);
            },
            c.lo, c.hi, c.sceneValue);
        EXPECT_FLOAT_EQ(rig.slider->value(), c.expected) << c.what;
        EXPECT_FLOAT_EQ(rig.sensitivity(), c.expected) << c.what;
    }
}

TEST(UISetting, DraggingStoresEveryValueAndDoneGoesBackKeepingIt) {
    SettingRig rig;
    std::vector<float> stored;
    rig.slider->onValueChanged().addListener([&](float) { stored.push_back(rig.sensitivity()); });
    dragSlider(rig, *rig.slider, {0.5f, 0.75f, 1.f});
    ASSERT_EQ(stored.size(), 3u);
    EXPECT_NEAR(stored[0], 0.55f, 1e-4f); // the middle of 0.1..1
    EXPECT_NEAR(stored[1], 0.775f, 1e-4f);
    EXPECT_NEAR(stored[2], 1.f, 1e-4f);

    rig.click.stop();
    rig.tap("Settings/Done");
    EXPECT_TRUE(rig.click.isPlaying());
    rig.settle();
    EXPECT_EQ(rig.active(), MainMenu);
    EXPECT_TRUE(rig.manager->historyStack().empty());
    EXPECT_NEAR(rig.sensitivity(), 1.f, 1e-4f);
}

// The sensitivity chosen here is the one the next mission looks with, whatever the pause menu's
// slider was left at in an earlier mission: the HUD puts its slider there without storing it.
TEST(UISetting, TheChosenSensitivityReachesTheNextMissionsLook) {
    float chosen = 0.f;
    {
        SettingRig rig(nullptr, 0.f, 1.f, 0.5f);
        dragSlider(rig, *rig.slider, {0.2f, 0.9f});
        chosen = rig.sensitivity();
    }
    ASSERT_NEAR(chosen, 0.9f, 1e-4f);
    for (std::optional<float> earlierPauseSlider : {std::optional<float>{}, std::optional<float>{0.3f}}) {
        MissionRig mission([&](PreferenceStore& p) {
            p.setFloat("Sensitivity", chosen);
            if (earlierPauseSlider) p.setFloat("MySliderValue", *earlierPauseSlider);
        });
        mission.tick(3);
        mission.ui().showPauseMenu();
        mission.tick();
        mission.ui().hidePauseMenu();
        mission.tick();
        const KitLook* look = mission.engine.scene().findObjectOfType<KitLook>();
        ASSERT_NE(look, nullptr);
        EXPECT_FLOAT_EQ(look->sensitivity, chosen * 2.5f + 0.5f);
        EXPECT_NEAR(look->sensitivity, 0.9f * 2.5f + 0.5f, 1e-3f);
        EXPECT_FLOAT_EQ(mission.store->getFloat("Sensitivity", 0.f), chosen);
        EXPECT_EQ(mission.store->hasKey("MySliderValue"), earlierPauseSlider.has_value());
    }
}

// Invert, the vertical factor and the factor while aiming: stored as they change on the settings
// screen, then the same values in the next mission's look and on its pause menu, whose own
// changes reach the look at once.
TEST(UISetting, TheFinerLookSettingsAreStoredAsTheyChangeAndTheMissionsLookAndPauseMenuAgree) {
    float vertical = 0.f, aim = 0.f;
    {
        SettingRig rig;
        EXPECT_EQ(rig.invertCaption(), "OFF");
        EXPECT_FLOAT_EQ(rig.vertical->value(), 1.f);
        EXPECT_FLOAT_EQ(rig.aim->value(), 1.f);
        for (const char* key : {"lookInvertY", "lookSensitivityY", "aimSensitivity"})
            EXPECT_FALSE(rig.store->hasKey(key)) << key << ": showing a value stores nothing";

        rig.tap("Settings/InvertY");
        EXPECT_EQ(rig.store->getInt("lookInvertY", -1), 1);
        EXPECT_EQ(rig.invertCaption(), "ON");
        dragSlider(rig, *rig.vertical, {0.25f});
        dragSlider(rig, *rig.aim, {0.75f});
        vertical = rig.store->getFloat("lookSensitivityY", -1.f);
        aim = rig.store->getFloat("aimSensitivity", -1.f);
        EXPECT_NEAR(vertical, 0.2f + 1.8f * 0.25f, 1e-4f);
        EXPECT_NEAR(aim, 0.2f + 1.8f * 0.75f, 1e-4f);
    }

    MissionRig mission([&](PreferenceStore& p) {
        p.setInt("lookInvertY", 1);
        p.setFloat("lookSensitivityY", vertical);
        p.setFloat("aimSensitivity", aim);
    });
    mission.tick(3);
    KitLook* look = mission.engine.scene().findObjectOfType<KitLook>();
    ASSERT_NE(look, nullptr);
    EXPECT_TRUE(look->invertY);
    EXPECT_FLOAT_EQ(look->verticalFactor, vertical);
    EXPECT_FLOAT_EQ(look->aimFactor, aim);

    UIController& ui = mission.ui();
    ui.showPauseMenu();
    mission.tick();
    const auto pauseCaption = [&] {
        return ui.invertYBtn->transform().child(0)->gameObject().getComponent<Text>()->text();
    };
    EXPECT_EQ(pauseCaption(), "ON");
    EXPECT_FLOAT_EQ(ui.lookSensitivityYSlider->value(), vertical);
    EXPECT_FLOAT_EQ(ui.aimSensitivitySlider->value(), aim);

    ui.invertYBtn->onClick().invoke();
    EXPECT_FALSE(look->invertY);
    EXPECT_EQ(mission.store->getInt("lookInvertY", -1), 0);
    EXPECT_EQ(pauseCaption(), "OFF");
    // A player's move, as the slider raises it.
    ui.aimSensitivitySlider->setValueWithoutNotify(0.5f);
    ui.aimSensitivitySlider->onValueMoved().invoke(0.5f);
    EXPECT_FLOAT_EQ(mission.store->getFloat("aimSensitivity", -1.f), 0.5f);
    EXPECT_FLOAT_EQ(look->aimFactor, 0.5f);
    ui.lookSensitivityYSlider->setValueWithoutNotify(1.5f);
    ui.lookSensitivityYSlider->onValueMoved().invoke(1.5f);
    EXPECT_FLOAT_EQ(look->verticalFactor, 1.5f);
}

// A window that records what it is asked for; it may refuse vsync, as a driver can.
struct FakeWindow final : FrameRateControl::Target {
    int cap = 60;
    bool vsyncOn = true;
    bool vsyncAvailable = true;
    std::vector<std::string> calls;

    bool setFrameRateCap(int framesPerSecond) override {
        calls.push_back("cap " + std::to_string(framesPerSecond));
        cap = framesPerSecond;
        return true;
    }
    bool setVsync(bool on) override {
        calls.push_back(on ? "vsync on" : "vsync off");
        vsyncOn = on && vsyncAvailable;
        return vsyncOn == on;
    }
    int frameRateCap() const override { return cap; }
    bool vsync() const override { return vsyncOn; }
};

// The three switches, each tapped a number of times on a fresh profile: the key holds the choice
// and the caption says it, both right after the taps and on a settings screen opened afresh over
// that profile (a later menu scene). No window here: the profile alone changes.
TEST(UISetting, TheHudAndDisplaySwitchesStoreTheirKeysAndShowThemWhenReopened) {
    struct Case {
        const char* button;
        const char* key;
        int taps;
        int stored;
        const char* caption;
    };
    const Case cases[] = {
        {"LeftHanded", "hudLeftHanded", 1, 1, "ON"},
        {"LeftHanded", "hudLeftHanded", 2, 0, "OFF"},
        {"FrameRate", "fpsCap", 1, 120, "120"},
        {"FrameRate", "fpsCap", 2, 0, "OFF"},
        {"FrameRate", "fpsCap", 3, 30, "30"},
        {"FrameRate", "fpsCap", 4, 60, "60"},
        {"Vsync", "vsync", 1, 0, "OFF"},
        {"Vsync", "vsync", 2, 1, "ON"},
    };
    const auto captionOf = [](SettingRig& rig, const std::string& button) {
        UISetting& s = *rig.settings;
        return SettingRig::caption(button == "LeftHanded"  ? s.btn_LeftHanded
                                   : button == "FrameRate" ? s.btn_FrameRate
                                                           : s.btn_Vsync);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " tapped " + std::to_string(c.taps) + " times");
        std::map<std::string, int> profile;
        {
            SettingRig rig;
            EXPECT_EQ(captionOf(rig, "LeftHanded"), "OFF");
            EXPECT_EQ(captionOf(rig, "FrameRate"), "60");
            EXPECT_EQ(captionOf(rig, "Vsync"), "ON");
            for (int i = 0; i < c.taps; ++i) {
                rig.click.stop();
                rig.tap(std::string("Settings/") + c.button);
                EXPECT_TRUE(rig.click.isPlaying()) << "each change clicks";
            }
            EXPECT_EQ(rig.store->getInt(c.key, -1), c.stored);
            EXPECT_EQ(captionOf(rig, c.button), c.caption);
            for (const char* key : {"hudLeftHanded", "fpsCap", "vsync"})
                if (rig.store->hasKey(key)) profile[key] = rig.store->getInt(key, -1);
        }
        SettingRig reopened([&](PreferenceStore& p) {
            for (const auto& [key, value] : profile)
                p.setInt(key, value);
        });
        EXPECT_EQ(captionOf(reopened, c.button), c.caption);
    }
}

// What a profile holds shows when the screen opens, without being written back; a damaged value
// shows its default, says so in one log line, and the next change steps on from that default.
TEST(UISetting, StoredValuesShowAtOpeningAndADamagedOneShowsItsDefault) {
    struct Case {
        const char* name;
        std::function<void(PreferenceStore&)> store;
        const char* leftHanded;
        const char* frameRate;
        const char* vsync;
        std::size_t logged;
        int capAfterTap; // "fpsCap" after one tap on the frame-rate switch
    };
    const Case cases[] = {
        {"chosen earlier",
         [](PreferenceStore& p) {
             p.setInt("hudLeftHanded", 1);
             p.setInt("fpsCap", 30);
             p.setInt("vsync", 0);
         },
         "ON", "30", "OFF", 0, 60},
        {"uncapped", [](PreferenceStore& p) { p.setInt("fpsCap", 0); }, "OFF", "OFF", "ON", 0, 30},
        {"a cap that is not offered", [](PreferenceStore& p) { p.setInt("fpsCap", 45); }, "OFF", "60", "ON",
         1, 120},
        {"a cap stored as text", [](PreferenceStore& p) { p.setString("fpsCap", "30"); }, "OFF", "60", "ON",
         1, 120},
        {"vsync 7", [](PreferenceStore& p) { p.setInt("vsync", 7); }, "OFF", "60", "ON", 1, 120},
        {"left-handed as text", [](PreferenceStore& p) { p.setString("hudLeftHanded", "left"); }, "OFF", "60",
         "ON", 1, 120},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::size_t before = 0;
        SettingRig rig([&](PreferenceStore& p) {
            c.store(p);
            before = Log::count("stored '");
        });
        EXPECT_EQ(Log::count("stored '") - before, c.logged);
        EXPECT_EQ(SettingRig::caption(rig.settings->btn_LeftHanded), c.leftHanded);
        EXPECT_EQ(SettingRig::caption(rig.settings->btn_FrameRate), c.frameRate);
        EXPECT_EQ(SettingRig::caption(rig.settings->btn_Vsync), c.vsync);
        auto untouched = PreferenceStore::inMemory();
        c.store(*untouched);
        for (const char* key : {"hudLeftHanded", "fpsCap", "vsync"})
            EXPECT_EQ(rig.store->hasKey(key), untouched->hasKey(key)) << key << ": opening stores nothing";

        rig.tap("Settings/FrameRate");
        EXPECT_EQ(rig.store->getInt("fpsCap", -1), c.capAfterTap);
        EXPECT_EQ(SettingRig::caption(rig.settings->btn_FrameRate),
                  UISetting::frameRateCaption(c.capAfterTap));
    }
}

// With a window, each change reaches it in the same frame as the tap, both choices together; a
// vsync the driver refuses leaves the player's choice stored and the cap in charge of pacing.
TEST(UISetting, AFrameRateChangeReachesTheWindowAtOnce) {
    FakeWindow window;
    SettingRig rig(nullptr, 0.1f, 1.f, 0.5f, &window);
    EXPECT_TRUE(window.calls.empty()) << "opening the screen asks the window for nothing";
    FrameRateControl& control = *rig.engine.findService<FrameRateControl>();

    struct Step {
        const char* button;
        std::vector<std::string> calls;
        int cap;
        bool vsync;
    };
    const Step steps[] = {
        {"FrameRate", {"cap 120", "vsync on"}, 120, true},
        {"FrameRate", {"cap 0", "vsync on"}, 0, true},
        {"Vsync", {"cap 0", "vsync off"}, 0, false},
        {"FrameRate", {"cap 30", "vsync off"}, 30, false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string(s.button) + " to cap " + std::to_string(s.cap));
        window.calls.clear();
        rig.tap(std::string("Settings/") + s.button);
        EXPECT_EQ(window.calls, s.calls);
        EXPECT_EQ(control.current().cap, s.cap);
        EXPECT_EQ(control.current().vsync, s.vsync);
        EXPECT_EQ(rig.store->getInt("fpsCap", -1), s.cap);
        EXPECT_EQ(rig.store->getInt("vsync", -1), s.vsync ? 1 : 0);
    }

    window.vsyncAvailable = false;
    rig.tap("Settings/Vsync");
    EXPECT_EQ(window.calls.back(), "vsync on");
    EXPECT_FALSE(control.current().vsync);
    EXPECT_EQ(control.current().cap, 30);
    EXPECT_EQ(rig.store->getInt("vsync", -1), 1) << "the choice is kept for a window that can";
    EXPECT_EQ(SettingRig::caption(rig.settings->btn_Vsync), "ON");
}

// Left-handed switched on here is the HUD the next mission builds: its fire button's centre left
// of the screen's middle and the joystick's right of it.
TEST(UISetting, LeftHandedChosenHereMirrorsTheNextMissionsHud) {
    int chosen = -1;
    {
        SettingRig rig;
        rig.tap("Settings/LeftHanded");
        chosen = rig.store->getInt("hudLeftHanded", -1);
    }
    ASSERT_EQ(chosen, 1);
    MissionRig mission([&](PreferenceStore& p) { p.setInt("hudLeftHanded", chosen); });
    mission.run(0.5f);
    const GameObject* fire = mission.gc().shootBtn.get();
    ASSERT_NE(fire, nullptr);
    ASSERT_NE(mission.gc().input.get(), nullptr);
    const TouchJoystick* stick = mission.gc().input->walker.get();
    ASSERT_NE(stick, nullptr);
    const auto centreX = [](const Component& c) {
        return c.getComponent<RectTransform>()->screenRect().center().x;
    };
    const float middle = 640.f; // the rig's 1280-wide screen
    EXPECT_LT(centreX(*fire->getComponent<RectTransform>()), middle);
    EXPECT_GT(centreX(*stick), middle);
}

} // namespace
} // namespace strike::test
