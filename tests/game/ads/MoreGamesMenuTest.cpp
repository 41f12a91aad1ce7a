// The more-games overlay in the real menu scene: built into the menu's more-games layer, above
// the screens and the top bar and below the popup, hidden and letting touches through until its
// picture arrives, then catching them until it is closed.

#include "tests/game/ads/MoreGamesRig.h"

#include "menu/FadeInOut.h"
#include "menu/UIManager.h"
#include "menu/UIScreen.h"
#include "platform/prefs/PreferenceStore.h"
#include "scenes/content/ContentDirectory.h"
#include "scenes/menu/MenuScene.h"

#include <algorithm>

namespace strike::test {
namespace {

// Builds the complete menu against a local server and follows the overlay from hidden to shown to
// closed. In each state it raycasts at the screen's centre, and isUnder turns the hit into a yes
// or no by climbing the parents towards the overlay. The server, preferences and address overrides
// are all in place before buildMenuScene runs, and frames are ticked only after the sibling order
// has been checked.
bool isUnder(const GameObject* object, const Transform& root) {
    // A null object skips the loop, so a raycast that hits nothing counts as not under the
    // overlay. The root itself counts as under.
    for (const Transform* t = object ? &object->transform() : nullptr; t; t = t->parent())
        if (t == &root) return true;
    return false;
}

TEST(MoreGamesMenu, TheOverlaySitsAboveTheMenuScreensAndCatchesTouchesOnlyWhileShown) {
    // Declared before the engine and so destroyed after it: the engine closes its connections
    // first, which lets the server's workers end.
    LocalWebServer server;
    server.http.Get("/feed.json", [](const httplib::Request&, httplib::Response& res) {
        // Slot 0 is this game, so the overlay has to promote "Beta" from slot 1, and that is the
        // one picture served.
        res.set_content("[" + gameRecord("Us", 0, "io.strikeops.game") + ", " + gameRecord("Beta", 1) + "]",
                        "application/json");
    });
    server.http.Get("/s/Beta", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(encodePng(32, 18), "image/png");
    });
    server.start();
    struct Reset {
        // Read when the struct is created, before headless mode is switched on below, so the
        // destructor puts back the earlier value.
        bool headless = Application::headless();
        ~Reset() {
            setMoreGamesOverrides(std::nullopt, std::nullopt);
            PreferenceStore::setCurrent(nullptr);
            Application::setHeadless(headless);
        }
    } reset;
    Log::setEcho(false);
    Application::setHeadless(true);
    auto store = PreferenceStore::inMemory();
    PreferenceStore::setCurrent(store.get());
    // Has to come before the scene is built; otherwise the overlay would take the shipped
    // content's addresses and leave the local server unused.
    setMoreGamesOverrides(server.url("/feed.json"), server.url("/s/"));

    Engine engine;
    Input& input = engine.addService<Input>();
    input.addSource<ScriptedInputSource>();
    input.setScreenSize({1280.f, 720.f});
    MenuSceneParts parts = buildMenuScene(engine.scene(), defaultContentDirectory());
    ASSERT_NE(parts.moreGamesLayer, nullptr);
    DynamicMissionScreen* screen =
        parts.moreGamesLayer->gameObject().getComponentInChildren<DynamicMissionScreen>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->transform().parent(), parts.moreGamesLayer);

    // Sibling order is draw order: the layer comes after every screen and before the popup.
    const auto& children = parts.uiRoot->children();
    // A transform that is not a direct child gets the end position, equal to the number of
    // children.
    auto position = [&](const Transform* t) {
        return std::find(children.begin(), children.end(), t) - children.begin();
    };
    const auto layer = position(parts.moreGamesLayer);
    EXPECT_GT(layer, position(&parts.manager->screen(UIScreenType::Store)->transform()));
    EXPECT_GT(layer, position(&parts.manager->screen(UIScreenType::MainMenu)->transform()));
    const auto backdrop = position(&parts.manager->fade->transform());
    // Proves the backdrop really is a child of the root. If it were missing, its position would be
    // the child count, and the comparison below would pass for any layer that was found.
    EXPECT_LT(backdrop, static_cast<std::ptrdiff_t>(children.size()));
    EXPECT_LT(layer, backdrop);

    engine.tick(kWebDt);
    EXPECT_FALSE(screen->isShown());
    EXPECT_FALSE(screen->btn_GetIt->interactable());
    EventSystem* events = EventSystem::find(engine);
    ASSERT_NE(events, nullptr);
    // Half of the 1280x720 screen set above.
    const glm::vec2 centre{640.f, 360.f};
    EXPECT_FALSE(isUnder(events->raycast(centre), screen->transform())) << "hidden: touches reach the menu";

    ASSERT_TRUE(tickUntil(engine, [&] { return screen->isShown(); }));
    EXPECT_EQ(screen->txt_Name->text(), "Beta");
    engine.tick(kWebDt);
    EXPECT_TRUE(isUnder(events->raycast(centre), screen->transform())) << "shown: the overlay is on top";

    // Called directly rather than through a tap, since what matters here is where touches go once
    // the overlay has closed.
    screen->OnClose();
    engine.tick(kWebDt);
    EXPECT_FALSE(isUnder(events->raycast(centre), screen->transform()))
        << "closed: touches reach the menu again";
}

} // namespace
} // namespace strike::test
