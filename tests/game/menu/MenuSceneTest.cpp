// The menu scene as the game builds it: the UI root's screens and layers with every reference
// set, navigation end to end through the event system, the popup in its real art, and frames that
// allocate nothing while the menu idles or a fade runs.

#include "scenes/menu/MenuScene.h"
#include "menu/FadeInOut.h"
#include "menu/UIManager.h"
#include "menu/UIPopup.h"
#include "menu/UIScreen.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInputSource.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/content/ContentDirectory.h"
#include "scenes/content/ContentLoader.h"
#include "scenes/menu/MoreGamesAddresses.h"
#include "store/CategoryItem.h"
#include "store/GameStoreManager.h"
#include "store/UIStore.h"
#include "store/UIStoreSubCategory.h"
#include "store/WeaponItem.h"
#include "store/WeaponStore.h"
#include "tests/support/AllocationCounter.h"

#include <gtest/gtest.h>

namespace strike::test {
namespace {

using enum UIScreenType;

// Checks the built scene from the outside: scripted touches and direct manager calls go in, frames
// of 1/60 s run, and the results are read back from the manager, the scene tree and the profile's
// keys. A touch reaches a button by its place on the canvas, so layout, layering and raycast
// blocking are tested along with the button's action. MenuSceneRig gives a case its own engine,
// profile and scene; the profile has to be current before the scene is built. The reload case does
// its own set-up, because there a SceneManager builds the scene. Fades and popups need many frames
// after the touch, so most checks on them come after settling.
constexpr float kDt = 1.f / 60.f;

// The members are initialised in the order they are declared, and each reference needs the one
// above it: input comes from the engine, script from input. The store stands before the engine, so
// it is destroyed after the engine and the scene.
struct MenuSceneRig {
    std::unique_ptr<PreferenceStore> store = PreferenceStore::inMemory();
    Engine engine;
    Input& input = engine.addService<Input>();
    ScriptedInputSource& script = input.addSource<ScriptedInputSource>();
    MenuSceneParts parts;

    MenuSceneRig() {
        Log::setEcho(false);
        PreferenceStore::setCurrent(store.get());
        // Both balances are written before the scene is built, so that the counters show them
        // after the single tick below. Other cases rely on these amounts: 2500 pays for a weapon
        // and 35 gold for a currency pack.
        store->setInt("dollars", 2500);
        store->setInt("gold", 35);
        setMoreGamesOverrides(std::string(), std::nullopt); // no cross-promotion feed: stay off the network
        parts = buildMenuScene(engine.scene(), defaultContentDirectory());
        tick();
    }
    // The current store and the overrides outlive a rig, so both are put back here. Otherwise the
    // current pointer would still name this rig's store after it is destroyed, and the next test
    // would inherit the overrides.
    ~MenuSceneRig() {
        PreferenceStore::setCurrent(nullptr);
        setMoreGamesOverrides(std::nullopt, std::nullopt);
    }

    UIManager& manager() { return *parts.manager; }
    void tick(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            engine.tick(kDt);
    }
    // 90 frames at 1/60 s make 1.5 s, ten times the 0.15 s that the backdrop fades below ask for.
    void settle() { tick(90); }
    // Active objects are tried first, then inactive ones, so a path can also reach a panel that is
    // hidden at the moment. The path must name an object in the scene, since the result is a
    // reference.
    GameObject& object(const std::string& path) {
        GameObject* o = engine.scene().find(path);
        if (!o) o = engine.scene().findIncludingInactive(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    // Touches the centre of the object's rectangle and does not call the button itself, so
    // anything lying over that point can take the touch. The two ticks cover press and release:
    // the button's action has run on return, but a fade it started has not ended, hence the
    // settle() after taps that change the screen.
    void tap(const std::string& path) {
        GameObject& o = object(path);
        script.tap(0, o.getComponent<RectTransform>()->screenRect().center());
        tick(2);
    }
    UIScreenType active() { return manager().activeScreen()->screenID; }
};

TEST(MenuScene, RootHoldsTheSixScreensAndThePopupWithEveryReferenceSet) {
    MenuSceneRig rig;
    UIManager& m = rig.manager();
    // Indexed by int(type) below, so the order of the names has to follow the enumerators' values.
    const char* names[] = {"MainMenu", "Settings", "LevelSelection", "WeaponSelection", "Loading", "Store"};
    for (UIScreenType type : kAllUIScreenTypes) {
        UIScreen* screen = m.screen(type);
        ASSERT_NE(screen, nullptr) << screenTypeName(type);
        EXPECT_EQ(screen->gameObject().name(), names[int(type)]);
        EXPECT_EQ(screen->transform().parent(), rig.parts.uiRoot) << "a direct child of the UI root";
        // A hidden screen must give up both its alpha and its raycasts: all screens share one
        // root, and an invisible one that still blocked would swallow the main menu's touches.
        const bool first = type == MainMenu;
        EXPECT_EQ(screen->canvasGroup()->alpha(), first ? 1.f : 0.f) << names[int(type)];
        EXPECT_EQ(screen->canvasGroup()->blocksRaycasts(), first) << names[int(type)];
    }
    ASSERT_NE(m.popup(), nullptr);
    EXPECT_EQ(m.popup()->transform().parent(), rig.parts.uiRoot);
    EXPECT_EQ(rig.active(), MainMenu);
    EXPECT_TRUE(m.historyStack().empty());
    // Asserted, not expected, because the lines below dereference these pointers.
    ASSERT_TRUE(m.btn_Cash && m.btn_Gold && m.wsFade && m.fade && m.weaponShowCase);
    EXPECT_EQ(m.btn_Cash->gameObject().name(), "btn_Cash");
    EXPECT_EQ(m.btn_Gold->gameObject().name(), "btn_Gold");
    EXPECT_EQ(m.txt_CashValue->text(), "2500");
    EXPECT_EQ(m.txt_GoldValue->text(), "35");
    EXPECT_FALSE(m.weaponShowCase->activeSelf()) << "the showcase waits for the weapon selection";
    // Layers above the screens: the more-games spot sits below the popup and its backdrop.
    const auto& children = rig.parts.uiRoot->children();
    // The index among the root's children stands for the layer, a later sibling lying on top. The
    // three checks below therefore demand the order Store, more-games layer, backdrop, popup.
    auto position = [&](const Transform* t) {
        return std::find(children.begin(), children.end(), t) - children.begin();
    };
    EXPECT_GT(position(rig.parts.moreGamesLayer), position(&m.screen(Store)->transform()));
    EXPECT_LT(position(rig.parts.moreGamesLayer), position(&m.fade->transform()));
    EXPECT_LT(position(&m.fade->transform()), position(&m.popup()->transform()));
    // The click sound, and the music on the camera the settings mute.
    EXPECT_NE(rig.object("PlayButton").getComponent<AudioSource>(), nullptr);
    GameObject* camera = rig.engine.scene().findWithTag("MainCamera");
    ASSERT_NE(camera, nullptr);
    EXPECT_NE(camera->getComponent<AudioSource>(), nullptr);
}

TEST(MenuScene, PlayerWalksFromTheMainMenuToTheLoadingScreenAndBack) {
    MenuSceneRig rig;
    UIManager& m = rig.manager();
    struct Step {
        const char* tap;
        UIScreenType shown;
        bool showcase;
    };
    // The route goes back once from the weapon selection and enters it again, so the showcase has
    // to switch on, off, on and off again.
    const Step steps[] = {
        {"UIRoot/MainMenu/btn_Play", LevelSelection, false},
        {"UIRoot/LevelSelection/btn_Next", WeaponSelection, true},
        {"UIRoot/WeaponSelection/btn_Back", LevelSelection, false},
        {"UIRoot/LevelSelection/btn_Next", WeaponSelection, true},
        {"UIRoot/WeaponSelection/btn_Next", Loading, false},
    };
    for (const Step& s : steps) {
        rig.tap(s.tap);
        rig.settle();
        EXPECT_EQ(rig.active(), s.shown) << s.tap;
        // Compared exactly: a fade has to land on its target, not just come near it.
        EXPECT_EQ(m.screen(s.shown)->canvasGroup()->alpha(), 1.f) << s.tap;
        EXPECT_EQ(m.weaponShowCase->activeSelf(), s.showcase) << s.tap;
        EXPECT_EQ(m.wsFade->canvasGroup()->alpha(), s.showcase ? 1.f : 0.f) << s.tap;
    }
    // Going forward pushes the screen being left and Back pops one. Play gives {MainMenu}, Next
    // {MainMenu, LevelSelection}, Back {MainMenu}, Next {MainMenu, LevelSelection} again, and the
    // last Next adds WeaponSelection. The loading screen is the active one, so it is not in the
    // list.
    EXPECT_EQ(m.historyStack(), (std::vector{MainMenu, LevelSelection, WeaponSelection}));
}

TEST(MenuScene, SettingsAndTheStoreAreOneTapAway) {
    MenuSceneRig again;
    again.tap("UIRoot/MainMenu/IconRow/btn_Setting");
    again.settle();
    EXPECT_EQ(again.active(), Settings);
    again.tap("UIRoot/Settings/Panel/btn_Done");
    again.settle();
    EXPECT_EQ(again.active(), MainMenu);
    // Empty because Done goes back and takes the main menu off the history; a forward move to the
    // main menu would have left entries behind.
    EXPECT_TRUE(again.manager().historyStack().empty());

    // The gold counter opens the store from any screen.
    again.tap("UIRoot/TopBar/btn_Gold");
    again.settle();
    EXPECT_EQ(again.active(), Store);
}

TEST(MenuScene, TheStoresListTheShippedWeaponsAndPacksAndBuyThroughTheirButtons) {
    MenuSceneRig rig;
    // Read from the same directory the rig builds from, so the expectations follow the shipped
    // content and need no edit when weapons or prices change.
    const GameContent content = loadContent(defaultContentDirectory()).content;
    WeaponStore& weapons = *rig.object("UIRoot/WeaponSelection").getComponent<WeaponStore>();
    // The loop uses one index for the content's weapons, the store's buttons and its models, so a
    // difference in size must stop the test here.
    ASSERT_EQ(weapons.weaponItems().size(), content.weapons.size());
    for (std::size_t i = 0; i < content.weapons.size(); ++i) {
        const WeaponItem& item = *weapons.weaponItems()[i];
        EXPECT_EQ(item.gameObject().name(), content.weapons[i].weaponName);
        EXPECT_NE(item.img_Weapon->sprite(), nullptr) << "each button shows its weapon's icon";
        EXPECT_EQ(weapons.weapons[i].weaponObj->activeSelf(), i == 0) << "only the equipped model shows";
    }
    EXPECT_EQ(weapons.txt_WeaponName->text(), content.weapons[0].weaponName);
    EXPECT_EQ(weapons.txt_WeaponPrice->text(), "Equipped");

    // Play, Next, then a locked weapon bought with the rig's 2500 cash.
    rig.tap("UIRoot/MainMenu/btn_Play");
    rig.settle();
    rig.tap("UIRoot/LevelSelection/btn_Next");
    rig.settle();
    // Zero doubles as "none found yet", so the first cash weapon after index 0 is taken at any
    // price and later ones only if strictly cheaper. With cash weapons at 2, 4 and 5 costing 900,
    // 600 and 600, the index goes 0, 2, 4 and stays at 4. The assertion after the loop rejects a
    // zero left at the end.
    std::size_t cheapest = 0;
    for (std::size_t i = 0; i < content.weapons.size(); ++i) {
        const WeaponRecord& w = content.weapons[i];
        if (w.isWeaponPurchaseable && w.purchasingAttributes.purchaseType == WeaponRecord::Currency::Cash &&
            (cheapest == 0 ||
             w.purchasingAttributes.weaponPrice < content.weapons[cheapest].purchasingAttributes.weaponPrice))
            cheapest = i;
    }
    ASSERT_NE(cheapest, 0u);
    const int price = content.weapons[cheapest].purchasingAttributes.weaponPrice;
    // The purchase below can only go through if the rig's starting cash covers the price.
    ASSERT_LE(price, 2500);
    GameObject& button = weapons.weaponItems()[cheapest]->gameObject();
    // Tapped by rectangle and not by path, as the button is found by its index in the content.
    // This tap only selects the weapon; the money moves with the select button further down.
    rig.script.tap(0, button.getComponent<RectTransform>()->screenRect().center());
    rig.tick(2);
    EXPECT_TRUE(rig.object("UIRoot/WeaponSelection/StatsPanel/pnl_Video").activeSelf());
    rig.tap("UIRoot/WeaponSelection/btn_SelectWeapon");
    EXPECT_EQ(rig.store->getInt("dollars", 0), 2500 - price);
    // The profile keeps the weapon's index in the list, not its name.
    EXPECT_EQ(rig.store->getInt("selectedWeapon", 0), int(cheapest));
    EXPECT_EQ(rig.manager().txt_CashValue->text(), std::to_string(2500 - price));
    EXPECT_TRUE(weapons.weapons[cheapest].weaponObj->activeSelf());

    // The currency store: a tab per category, the second one open, its first pack bought.
    UIStore& packs = *rig.object("UIRoot/Store").getComponent<UIStore>();
    ASSERT_EQ(packs.mainCategoryItems().size(), content.store.categories.size());
    EXPECT_EQ(packs.mainCategoryItems()[1]->canvasGroup->alpha(), 1.f);
    EXPECT_EQ(packs.mainCategoryItems()[0]->canvasGroup->alpha(), UIStore::kUnselectedAlpha);
    rig.tap("UIRoot/TopBar/btn_Cash");
    rig.settle();
    EXPECT_EQ(packs.mainCategoryItems()[0]->canvasGroup->alpha(), 1.f) << "the cash button opens tab 0";
    const StorePackRecord& first = content.store.categories[0].subCategories.at(0);
    // Read back from the profile, so the check on the pack does not depend on what the earlier
    // steps did to the gold.
    const int gold = rig.store->getInt("gold", 0);
    ASSERT_GE(gold, first.itemPrice);
    GameObject& panel = *packs.subCategoryPanels()[0];
    EXPECT_TRUE(panel.activeSelf());
    std::vector<UIStoreSubCategory*> views;
    panel.getComponentsInChildren(views);
    ASSERT_FALSE(views.empty());
    rig.script.tap(0, views[0]->btn_Category->getComponent<RectTransform>()->screenRect().center());
    rig.tick(2);
    // One purchase moves both balances: gold falls by the pack's price, while dollars, already
    // lower by the weapon's price, rise by the pack's quantity.
    EXPECT_EQ(rig.store->getInt("gold", 0), gold - first.itemPrice);
    EXPECT_EQ(rig.store->getInt("dollars", 0), 2500 - price + first.itemQuantity);
    EXPECT_TRUE(GameStoreManager::HasInstance());
}

TEST(MenuScene, PopupOpensOverTheScreensAndItsButtonsAnswerTouches) {
    MenuSceneRig rig;
    UIManager& m = rig.manager();
    int yes = 0;
    // Only the "No" action dismisses the popup. "Yes" just counts, so the popup is still open for
    // the second button's tap.
    m.ShowPopup(PopupInEffects::Right, UIPopupType::TwoButtonPopup, "Rate Us",
                "Please take a moment to rate Strike Ops game?",
                {{"Yes", [&] { ++yes; }}, {"No", [&] { m.DismissPopup(); }}});
    rig.settle();
    UIPopup& popup = *m.popup();
    // The popup comes in from the side, and zero is its resting place once the effect has ended.
    EXPECT_EQ(popup.getComponent<RectTransform>()->anchoredPosition(), glm::vec2(0.f));
    EXPECT_EQ(m.fade->canvasGroup()->alpha(), 1.f);
    // The backdrop keeps touches off the screens: the play button below does nothing.
    rig.tap("UIRoot/MainMenu/btn_Play");
    rig.settle();
    EXPECT_EQ(rig.active(), MainMenu);
    rig.tap("UIRoot/Popup/Buttons/Button1");
    EXPECT_EQ(yes, 1);
    rig.tap("UIRoot/Popup/Buttons/Button2");
    rig.settle();
    // A closed popup is shrunk to nothing. The backdrop has to clear as well, or the play button
    // tapped next would stay covered.
    EXPECT_EQ(popup.transform().localScale().x, 0.f);
    EXPECT_EQ(m.fade->canvasGroup()->alpha(), 0.f);
    rig.tap("UIRoot/MainMenu/btn_Play");
    rig.settle();
    EXPECT_EQ(rig.active(), LevelSelection) << "with the popup gone the screens take touches again";
}

TEST(MenuScene, IdleFramesAndFadesAllocateNothing) {
    if (!allocationCountingAvailable()) GTEST_SKIP() << "the sanitizer owns operator new";
    MenuSceneRig rig;
    UIManager& m = rig.manager();
    // Lets the start-up work finish before counting, so that first-time allocations are not
    // charged to the idle frames.
    rig.settle();
    {
        // Each counter lives in its own block, opened after the request, so that it covers frames
        // only.
        AllocationCounter counter;
        rig.tick(120);
        EXPECT_EQ(counter.count(), 0) << "idle main menu";
    }
    // A screen change: the request itself may allocate; its frames may not.
    m.GoToScreen(Settings);
    {
        AllocationCounter counter;
        rig.tick(90);
        EXPECT_EQ(counter.count(), 0) << "cross-fade to the settings";
    }
    EXPECT_EQ(rig.active(), Settings);
    m.fade->SetAlpha(1.f, 0.15f);
    {
        AllocationCounter counter;
        rig.tick(60);
        EXPECT_EQ(counter.count(), 0) << "backdrop fade";
    }
    EXPECT_EQ(m.fade->canvasGroup()->alpha(), 1.f);
    // Takes the backdrop back to clear, uncounted, so the popup below starts from the menu's usual
    // state.
    m.fade->SetAlpha(0.f, 0.15f);
    rig.settle();

    // The popup growing in and shrinking away.
    m.ShowPopup(UIPopupType::OneButtonPopup, "Sorry",
                "AD is not available! \nPlease check your internet connection.",
                {{"OK", [&m] { m.DismissPopup(); }}});
    {
        AllocationCounter counter;
        rig.tick(60);
        EXPECT_EQ(counter.count(), 0) << "popup opening";
    }
    // Full scale shows that the growth ended within the 60 counted frames, so the zero count
    // covers the whole animation.
    EXPECT_EQ(m.popup()->transform().localScale().x, 1.f);
    m.DismissPopup();
    {
        AllocationCounter counter;
        rig.tick(60);
        EXPECT_EQ(counter.count(), 0) << "popup closing";
    }
    EXPECT_EQ(m.popup()->transform().localScale().x, 0.f);
}

TEST(MenuScene, AReloadedMenuIsDrivenByItsOwnNewManager) {
    Log::setEcho(false);
    auto store = PreferenceStore::inMemory();
    PreferenceStore::setCurrent(store.get());
    {
        // The inner block ends the engine and its scenes while the store still exists and is still
        // current; only then is the current pointer cleared.
        Engine engine;
        Input& input = engine.addService<Input>();
        ScriptedInputSource& script = input.addSource<ScriptedInputSource>();
        SceneManager& scenes = engine.addService<SceneManager>(engine);
        const std::filesystem::path dir = defaultContentDirectory();
        // The directory is captured by value, since the builder is kept and runs again at the
        // reload. The scene is loaded first by its name and then by its number, 1.
        scenes.registerScene(1, "MainMenu", [dir](SceneLoader& loader) { buildMenuScene(loader, dir); });
        ASSERT_TRUE(scenes.loadSceneNow("MainMenu"));
        engine.tick(kDt);
        UIManager* first = UIManager::Instance();
        ASSERT_NE(first, nullptr);
        // Gives the first manager a history, so that the empty one found after the reload can only
        // belong to a new manager.
        first->GoToScreen(Settings);
        ASSERT_TRUE(scenes.loadScene(1));
        engine.tick(kDt); // the old scene goes at the end of this frame
        engine.tick(kDt);
        // The old manager went with its scene; the look-up finds the one on the new UI root.
        UIManager* second = UIManager::Instance();
        ASSERT_NE(second, nullptr);
        EXPECT_EQ(second, engine.scene().find("UIRoot")->getComponent<UIManager>());
        EXPECT_EQ(engine.scene().find("UIManager"), nullptr) << "no stray manager made while the scene woke";
        EXPECT_EQ(engine.persistentScene().find("UIManager"), nullptr);
        EXPECT_EQ(engine.scene().find("WeaponShowCase"), nullptr) << "the showcase waits, inactive";
        EXPECT_TRUE(second->historyStack().empty()) << "a new menu starts with an empty history";
        GameObject* play = engine.scene().find("UIRoot/MainMenu/btn_Play");
        ASSERT_NE(play, nullptr);
        // A real touch on the new button shows that it is wired to the second manager: the main
        // menu enters that manager's history. The 90 frames cover press, release and cross-fade.
        script.tap(0, play->getComponent<RectTransform>()->screenRect().center());
        for (int i = 0; i < 90; ++i)
            engine.tick(kDt);
        EXPECT_EQ(second->activeScreen()->screenID, LevelSelection);
        EXPECT_EQ(second->historyStack(), std::vector{MainMenu});
    }
    PreferenceStore::setCurrent(nullptr);
}

} // namespace
} // namespace strike::test
