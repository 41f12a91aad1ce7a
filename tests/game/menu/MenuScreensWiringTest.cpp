// The menu scene as the game builds it, for what its screens' components are wired to: each
// return to the main menu counts toward the rating popup, Done leaves the settings once, the
// settings' HUD and display switches reach their keys, and the level list and the slider's range
// come from the shipped content.

#include "scenes/menu/MenuScene.h"

#include "menu/ItemGameLevel.h"
#include "menu/UILevelSelection.h"
#include "menu/UIManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInputSource.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "scenes/content/ContentDirectory.h"

#include <gtest/gtest.h>

namespace strike::test {
namespace {

using enum UIScreenType;

// Walks the built menu with scripted taps and compares what the screens show with what the profile
// holds and the log records. WiredMenu makes its store current, lets the case fill it, builds the
// scene and runs it for 1.5 s, so a case starts on a settled main menu. The store is declared
// before the engine and so outlives it, and the destructor clears the current pointer before
// either goes. A tap waits out press, release and fades, so the checks can follow it directly.
struct WiredMenu {
    std::unique_ptr<PreferenceStore> store = PreferenceStore::inMemory();
    Engine engine;
    Input& input = engine.addService<Input>();
    ScriptedInputSource& script = input.addSource<ScriptedInputSource>();
    MenuSceneParts parts;

    explicit WiredMenu(const std::function<void(PreferenceStore&)>& profile = nullptr) {
        Log::setEcho(false);
        Log::clear();
        PreferenceStore::setCurrent(store.get());
        // The case's own values go in before the build, so the screens come up with them already
        // in the profile.
        if (profile) profile(*store);
        parts = buildMenuScene(engine.scene(), defaultContentDirectory());
        tick(90); // past the first visit's one-second mark
    }
    ~WiredMenu() { PreferenceStore::setCurrent(nullptr); }

    void tick(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            engine.tick(1.f / 60.f);
    }
    void tap(const std::string& path) {
        // Finds active objects only, so the target's screen objects must be active. The assertion
        // leaves this helper but not the calling test, which is why the screen changes below are
        // checked after their taps.
        GameObject* o = engine.scene().find(path);
        ASSERT_NE(o, nullptr) << path;
        script.tap(0, o->getComponent<RectTransform>()->screenRect().center());
        tick(2);
        tick(90);
    }
    UIScreenType active() { return parts.manager->activeScreen()->screenID; }
};

TEST(MenuScreensWiring, EveryFourthReturnToTheMainMenuOpensTheRatingPopup) {
    WiredMenu menu;
    std::vector<int> openedAt;
    for (int visit = 1; visit <= 5; ++visit) {
        // The popup's log line serves as the sign that it opened. Comparing with the count before
        // the visit ties the opening to this visit.
        const std::size_t before = Log::count("UIPopup: \"Rate Us\"");
        menu.tap("UIRoot/MainMenu/IconRow/btn_Setting");
        ASSERT_EQ(menu.active(), Settings) << visit;
        menu.tap("UIRoot/Settings/Panel/btn_Done");
        ASSERT_EQ(menu.active(), MainMenu) << visit;
        EXPECT_TRUE(menu.parts.manager->historyStack().empty()) << "Done goes back once, visit " << visit;
        if (Log::count("UIPopup: \"Rate Us\"") > before) {
            openedAt.push_back(visit);
            // The second button closes the popup; left open, its backdrop would take the next
            // visit's tap on the settings button.
            menu.tap("UIRoot/Popup/Buttons/Button2");
        }
    }
    // The first showing of the menu is not a return, so the popup comes on the fourth round trip.
    // The fifth stays quiet, which shows that the count starts over and does not stay past its
    // mark.
    EXPECT_EQ(openedAt, std::vector<int>{4});
}

// The built screen opens on the profile's choices and each switch writes its own key.
TEST(MenuScreensWiring, TheSettingsSwitchesShowTheProfileAndWriteTheirKeys) {
    // Only the frame cap is preset. The other two switches start from absent keys, so their first
    // captions, OFF for the left-handed HUD and ON for vsync, are the defaults.
    WiredMenu menu([](PreferenceStore& p) { p.setInt("fpsCap", 30); });
    menu.tap("UIRoot/MainMenu/IconRow/btn_Setting");
    ASSERT_EQ(menu.active(), Settings);
    const auto caption = [&](const char* button) {
        const GameObject* o = menu.engine.scene().find(std::string("UIRoot/Settings/Panel/") + button);
        // A menu button's caption is its first child.
        const Text* text = o && o->transform().childCount() > 0
                               ? o->transform().child(0)->gameObject().getComponent<Text>()
                               : nullptr;
        return text ? text->text() : std::string("<no caption>");
    };
    struct Tap {
        const char* button;
        const char* key;
        const char* before;
        int stored;
        const char* after;
    } const taps[] = {
        {"btn_LeftHanded", "hudLeftHanded", "OFF", 1, "ON"},
        {"btn_FrameRate", "fpsCap", "30", 60, "60"},
        {"btn_Vsync", "vsync", "ON", 0, "OFF"},
    };
    for (const Tap& t : taps) {
        SCOPED_TRACE(t.button);
        EXPECT_EQ(caption(t.button), t.before);
        menu.tap(std::string("UIRoot/Settings/Panel/") + t.button);
        // The fallback of -1 matches none of the stored values, so a key that was never written
        // cannot pass, not even for vsync, which expects 0.
        EXPECT_EQ(menu.store->getInt(t.key, -1), t.stored);
        EXPECT_EQ(caption(t.button), t.after);
    }
    EXPECT_EQ(menu.active(), Settings);
}

TEST(MenuScreensWiring, TheLevelListAndTheSliderRangeComeFromTheContent) {
    WiredMenu menu;
    const UILevelSelection* levels = menu.engine.scene().findObjectOfType<UILevelSelection>();
    ASSERT_NE(levels, nullptr);
    ASSERT_EQ(levels->ref_levels().size(), 8u);
    for (std::size_t i = 0; i < 8; ++i) {
        const ItemGameLevel& item = *levels->ref_levels()[i];
        EXPECT_EQ(item.level.lvl_name, "Level " + std::to_string(i + 1));
        // Level numbers start at 1 while the list starts at 0: entry 0 is "Level 1" with index 1,
        // entry 7 is "Level 8" with index 8.
        EXPECT_EQ(item.level.lvl_Index, static_cast<int>(i + 1));
        EXPECT_NE(item.level.lvl_Image, nullptr) << "the generated picture of level " << i + 1;
    }
    const GameObject* track = menu.engine.scene().find("UIRoot/Settings/Panel/slider_Sensitivity");
    ASSERT_NE(track, nullptr);
    const Slider& slider = *track->getComponent<Slider>();
    EXPECT_FLOAT_EQ(slider.minValue(), 0.2f);
    EXPECT_FLOAT_EQ(slider.maxValue(), 1.f);
    // The -1 fallback would show if nothing had been written, so the value must really be in the
    // profile, and it equals the slider's minimum.
    EXPECT_FLOAT_EQ(menu.store->getFloat("Sensitivity", -1.f), 0.2f)
        << "a new profile's absent value settles low";
}

} // namespace
} // namespace strike::test
