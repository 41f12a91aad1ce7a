// The settings screen in a menu built in code: the sound toggle's pictures, the mute of the music
// on the "MainCamera" object and the click that follows a toggle; the sensitivity slider storing
// every value it takes, from the profile's value at start and from the player's drags; Done.

#include "ScreenRig.h"

#include "menu/UISetting.h"
#include "platform/kit/KitLook.h"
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
    explicit SettingRig(const std::function<void(PreferenceStore&)>& profile = nullptr, float lo = 0.1f,
                        float hi = 1.f, float sceneValue = 0.5f)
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

    std::string invertCaption() {
        return settings->btn_InvertY->transform().child(0)->gameObject().getComponent<Text>()->text();
    }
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

} // namespace
} // namespace strike::test
