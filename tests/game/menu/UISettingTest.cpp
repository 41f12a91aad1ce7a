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
        GameObject& track = engine.scene().createObject("slider_Sensitivity", &s);
        auto& rt = track.addComponent<RectTransform>();
        rt.setAnchors({0.f, 0.f}, {0.f, 0.f});
        rt.setAnchoredPosition({640.f, 300.f});
        rt.setSizeDelta({400.f, 40.f});
        track.addComponent<Image>();
        GameObject& handle = panel(track.transform(), "Handle");
        slider = &track.addComponent<Slider>();
        slider->setHandleRect(handle.getComponent<RectTransform>());
        slider->setMinValue(lo);
        slider->setMaxValue(hi);
        slider->setValueWithoutNotify(sceneValue);
        component.slider_Sensitivity = slider;
        component.spr_On = on;
        component.spr_Off = off;
        settings = &component;
        start();
        tap("MainMenu/Settings");
        settle();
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

} // namespace
} // namespace strike::test
