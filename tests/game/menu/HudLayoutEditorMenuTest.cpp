// The HUD layout editor from the menu scene as the game builds it: the settings screen's
// ARRANGE HUD opens it over the menu with the HUD's own art, for the player's hand; its buttons
// click like the menu's, and what it saves is where the next mission's HUD puts the controls.

#include "menu/UIManager.h"
#include "menu/UIScreen.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInputSource.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "scenes/content/ContentDirectory.h"
#include "scenes/hud/HudLayoutEditor.h"
#include "scenes/hud/HudPlacement.h"
#include "scenes/menu/MenuScene.h"
#include "scenes/menu/MoreGamesAddresses.h"
#include "tests/game/hud/HudRig.h"
#include "tests/support/CurrentPreferenceStore.h"
#include "tests/support/FixedStep.h"
#include "tests/support/QuietLog.h"

#include <gtest/gtest.h>

namespace strike::test {
namespace {

struct MenuEditorRig {
    QuietLog quiet;
    std::unique_ptr<PreferenceStore> store = PreferenceStore::inMemory();
    CurrentPreferenceStore currentStore{store.get()};
    Engine engine;
    Input& input = engine.addService<Input>();
    ScriptedInputSource& script = input.addSource<ScriptedInputSource>();
    MenuSceneParts parts;

    explicit MenuEditorRig(int leftHanded) {
        store->setInt("hudLeftHanded", leftHanded);
        setMoreGamesOverrides(std::string(), std::nullopt); // no cross-promotion feed: stay off the network
        parts = buildMenuScene(engine.scene(), defaultContentDirectory());
        tickFrames(engine);
    }
    ~MenuEditorRig() { setMoreGamesOverrides(std::nullopt, std::nullopt); }

    GameObject& object(const std::string& path) {
        GameObject* o = engine.scene().find(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    glm::vec2 centre(const std::string& path) {
        return object(path).getComponent<RectTransform>()->screenRect().center();
    }
    void tap(const std::string& path) {
        script.tap(0, centre(path));
        tickFrames(engine, 2);
    }
};

TEST(HudLayoutEditorMenu, ArrangeHudOnTheSettingsScreenOpensTheEditorAndItsSaveArrangesTheNextMission) {
    for (int leftHanded : {0, 1}) {
        SCOPED_TRACE(leftHanded ? "left-handed" : "right-handed");
        MenuEditorRig rig(leftHanded);
        rig.tap("UIRoot/MainMenu/IconRow/btn_Setting");
        tickFrames(rig.engine, 90);
        ASSERT_EQ(rig.parts.manager->activeScreen()->screenID, UIScreenType::Settings);
        rig.tap("UIRoot/Settings/Panel/btn_ArrangeHud");
        HudLayoutEditor& editor = *rig.parts.layoutEditor;
        ASSERT_TRUE(editor.isOpen());

        // The HUD's own art: the fire button's icon is the content's picture.
        const std::string picture = "HUD Layout Editor/Board/ControlsPicture/";
        Image* icon = rig.object(picture + "FireButton/Icon").getComponent<Image>();
        ASSERT_NE(icon, nullptr);
        EXPECT_NE(icon->sprite(), nullptr);
        // The default places for the player's hand: the stick on the right when left-handed.
        const glm::vec2 stick = rig.centre(picture + "Joystick");
        EXPECT_EQ(stick.x > 640.f, leftHanded == 1);

        // Up 200 (to the middle of its side, which keeps it clear of the walk and run buttons on
        // every screen shape), then Save.
        const glm::vec2 to = stick + glm::vec2(0.f, 200.f);
        rig.script.press(0, stick);
        tickFrames(rig.engine);
        for (int i = 1; i <= 5; ++i) {
            rig.script.moveTo(0, stick + (to - stick) * (float(i) / 5.f));
            tickFrames(rig.engine);
        }
        rig.script.release(0);
        tickFrames(rig.engine);
        EXPECT_EQ(rig.centre(picture + "Joystick"), to);
        AudioSource* click = rig.object("PlayButton").getComponent<AudioSource>();
        ASSERT_NE(click, nullptr);
        click->stop();
        rig.tap("HUD Layout Editor/Toolbar/SaveButton");
        EXPECT_TRUE(click->isPlaying()) << "the menu's click";
        EXPECT_FALSE(editor.isOpen());
        EXPECT_EQ(rig.parts.manager->activeScreen()->screenID, UIScreenType::Settings)
            << "back where it opened";
        ASSERT_TRUE(rig.store->hasKey("hudLayout"));

        const std::string stored = rig.store->getString("hudLayout", "");
        HudRig mission([&](PreferenceStore& p) {
            p.setInt("hudLeftHanded", leftHanded);
            p.setString("hudLayout", stored);
        });
        mission.ui.hudParent->setActive(true);
        EXPECT_EQ(HudRig::centre(mission.widget("HUD/Joystick")), to);
    }
}

} // namespace
} // namespace strike::test
