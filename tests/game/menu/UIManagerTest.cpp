// Screen navigation driven through the event system and a fixed time step: the history stack and
// its exceptions, requests during a fade, missing screens, the counters and the developer keys.

#include "MenuRig.h"

#include "menu/StoreCategoryTarget.h"
#include "platform/core/Log.h"
#include "platform/input/Key.h"

#include <gtest/gtest.h>

namespace strike::test {
namespace {

using enum UIScreenType;

// The last element is the screen that the next GoBack returns to. With WeaponSelection showing
// after two forward steps, the vector reads {MainMenu, LevelSelection}.
std::vector<UIScreenType> history(const MenuRig& rig) { return rig.manager->historyStack(); }

// The screen that shows is at alpha 1 and takes touches; every other one is at 0 and lets them by.
void expectOnlyShown(MenuRig& rig, UIScreenType shown) {
    // Goes through all the types and not just the two in the transition, so alpha left behind on
    // an uninvolved screen fails as well.
    for (UIScreenType type : kAllUIScreenTypes) {
        UIScreen* screen = rig.manager->screen(type);
        // A rig builds only some of the screens; the manager returns null for the others, which
        // have nothing to compare.
        if (!screen) continue;
        const bool on = type == shown;
        // The comparison is exact, so a fade has to land on 0 or 1 itself. Call this helper after
        // settle(), never in the middle of a fade.
        EXPECT_EQ(screen->canvasGroup()->alpha(), on ? 1.f : 0.f) << screenTypeName(type);
        EXPECT_EQ(screen->canvasGroup()->blocksRaycasts(), on) << screenTypeName(type);
    }
    // A fatal assertion returns from this helper only; the calling test carries on with its next
    // line.
    ASSERT_NE(rig.manager->activeScreen(), nullptr);
    EXPECT_EQ(rig.active(), shown);
}

TEST(UIManager, StartsOnTheMainMenuWithAnEmptyHistoryAndTheStoredBalances) {
    MenuRig rig(missionPath());
    // Balances and labels are set up before start(), because the texts are expected to be right
    // without any later refresh.
    rig.store->setInt("dollars", 1250);
    rig.store->setInt("gold", 40);
    GameObject& bar = rig.panel(rig.root.transform(), "TopBar");
    rig.manager->txt_CashValue = &bar.addComponent<Text>();
    GameObject& goldLabel = rig.panel(bar.transform(), "Gold");
    rig.manager->txt_GoldValue = &goldLabel.addComponent<Text>();
    rig.start();
    expectOnlyShown(rig, MainMenu);
    EXPECT_TRUE(history(rig).empty());
    EXPECT_EQ(rig.manager->txt_CashValue->text(), "1250");
    EXPECT_EQ(rig.manager->txt_GoldValue->text(), "40");
    EXPECT_EQ(UIManager::Instance(), rig.manager);
}

TEST(UIManager, ForwardTwiceThenBackThreeTimesWalksTheHistory) {
    MenuRig rig(missionPath());
    rig.start();
    rig.tap("MainMenu/Play");
    rig.settle();
    expectOnlyShown(rig, LevelSelection);
    rig.tap("LevelSelection/Next");
    rig.settle();
    expectOnlyShown(rig, WeaponSelection);
    // The screen showing is not in the history itself: three screens visited give two entries.
    EXPECT_EQ(history(rig), (std::vector{MainMenu, LevelSelection}));

    struct Step {
        const char* back;
        UIScreenType shown;
        std::vector<UIScreenType> left;
    };
    const Step steps[] = {
        {"WeaponSelection/Back", LevelSelection, {MainMenu}},
        {"LevelSelection/Back", MainMenu, {}},
    };
    // Each row depends on the one before. Back shows the last entry and removes it, so {MainMenu,
    // LevelSelection} becomes {MainMenu} and then empty.
    for (const Step& s : steps) {
        rig.tap(s.back);
        rig.settle();
        expectOnlyShown(rig, s.shown);
        EXPECT_EQ(history(rig), s.left) << s.back;
    }
    // At the root, back only plays the click: nothing fades.
    rig.manager->GoBack();
    // A single tick, because settle() would let a wrongly started fade finish and so hide it.
    rig.tick();
    EXPECT_FALSE(rig.screen(MainMenu).isFading());
    expectOnlyShown(rig, MainMenu);
    EXPECT_TRUE(history(rig).empty());
}

TEST(UIManager, OldScreenFadesOutCompletelyBeforeTheNewOneStarts) {
    MenuRig rig(missionPath());
    rig.start();
    rig.manager->GoToScreen(LevelSelection);
    bool overlapped = false;
    // Steps tick by tick instead of calling settle(), since an overlap could exist for a few
    // frames only. The 90 ticks must cover both fades, which the check after the loop confirms.
    for (int i = 0; i < 90; ++i) {
        rig.tick();
        // The flag is never reset, so one tick with both screens visible is enough to fail the
        // test.
        if (rig.alpha(MainMenu) > 0.f && rig.alpha(LevelSelection) > 0.f) overlapped = true;
        // The old screen stays the active one until the new one is shown.
        if (rig.alpha(LevelSelection) == 0.f) {
            EXPECT_EQ(rig.active(), MainMenu);
        }
    }
    EXPECT_FALSE(overlapped);
    expectOnlyShown(rig, LevelSelection);
}

TEST(UIManager, GoingToTheActiveScreenRecordsItOnlyWhenTheHistoryIsEmpty) {
    struct Case {
        const char* what;
        bool startDeeper; // first go to level selection, so the history is not empty
        std::vector<UIScreenType> afterRequest;
    };
    // Both rows expect {MainMenu}, for different reasons. In the first the request itself adds it;
    // in the second it is left from the move to LevelSelection, and recording again would give
    // {MainMenu, LevelSelection}.
    const Case cases[] = {
        {"empty history records the screen", false, {MainMenu}},
        {"non-empty history records nothing", true, {MainMenu}},
    };
    for (const Case& c : cases) {
        MenuRig rig(missionPath());
        rig.start();
        UIScreenType here = MainMenu;
        if (c.startDeeper) {
            rig.manager->GoToScreen(LevelSelection);
            rig.settle();
            here = LevelSelection;
        }
        rig.manager->GoToScreen(here);
        // Read before any tick: the history changes in the request itself, not once the fade has
        // ended.
        EXPECT_EQ(history(rig), c.afterRequest) << c.what;
        // Three ticks land inside the fade-out. After settle() the screen is back at alpha 1, and
        // the request could not be told from one that did nothing.
        rig.tick(3);
        EXPECT_LT(rig.alpha(here), 1.f) << c.what << ": the screen fades out";
        rig.settle();
        expectOnlyShown(rig, here);
        // Only here is the single entry the active screen itself, so going back leads from the
        // main menu to the main menu.
        if (!c.startDeeper) {
            // Back fades it out and in once more and empties the history.
            rig.manager->GoBack();
            rig.tick(3);
            EXPECT_LT(rig.alpha(here), 1.f);
            rig.settle();
            expectOnlyShown(rig, here);
            EXPECT_TRUE(history(rig).empty());
        }
    }
}

TEST(UIManager, RequestsDuringOneFadeOutActOnTheStateOfThatMoment) {
    {
        // Two forward requests: both record the screen still active; only the second is shown.
        MenuRig rig({{MainMenu, {}, false}, {Settings, {}, true}, {LevelSelection, {}, true}});
        rig.start();
        rig.manager->GoToScreen(Settings);
        rig.tick(3);
        rig.manager->GoToScreen(LevelSelection);
        // Settings never enters the history: it was still waiting for the fade-out when the second
        // request came, so it was never active.
        EXPECT_EQ(history(rig), (std::vector{MainMenu, MainMenu}));
        rig.settle();
        expectOnlyShown(rig, LevelSelection);
    }
    {
        // Two back presses: the second replaces the first's post-fade action; one entry pops.
        MenuRig rig(missionPath());
        rig.start();
        rig.manager->GoToScreen(LevelSelection);
        rig.settle();
        rig.manager->GoToScreen(WeaponSelection);
        rig.settle();
        // The history is {MainMenu, LevelSelection} at this point. If both presses took an entry,
        // the test would end on MainMenu with nothing left.
        rig.manager->GoBack();
        rig.tick(3);
        rig.manager->GoBack();
        rig.settle();
        expectOnlyShown(rig, LevelSelection);
        EXPECT_EQ(history(rig), std::vector{MainMenu});
    }
}

TEST(UIManager, MissingScreenIsLoggedAndBackBringsTheOldScreenBack) {
    MenuRig rig(missionPath());
    rig.start();
    // The log is shared by the whole process, so it is emptied to keep an earlier message from
    // satisfying the check below.
    Log::clear();
    rig.manager->GoToScreen(Store);
    rig.settle();
    EXPECT_TRUE(Log::contains("Store screen is missing from the UI Root"));
    EXPECT_EQ(rig.alpha(MainMenu), 0.f) << "the old screen has faded out";
    // With no new screen to take over, MainMenu stays active although it is invisible, and it is
    // also the recorded entry. That is why GoBack can fade it in again.
    EXPECT_EQ(rig.active(), MainMenu);
    EXPECT_EQ(history(rig), std::vector{MainMenu});
    rig.manager->GoBack();
    rig.settle();
    expectOnlyShown(rig, MainMenu);
    EXPECT_TRUE(history(rig).empty());
}

TEST(UIManager, RootWithFewerThanTwoChildrenRegistersNothing) {
    // Built by hand because the root must have a single child. The current store is a global
    // pointer, so this test has to install and remove its own.
    PreferenceStore::setCurrent(nullptr);
    std::unique_ptr<PreferenceStore> store = PreferenceStore::inMemory();
    PreferenceStore::setCurrent(store.get());
    // Differs from the label's text on purpose: a refresh of the counter would turn "unchanged"
    // into "77".
    store->setInt("dollars", 77);
    Engine engine;
    GameObject& root = engine.scene().createObject("UIRoot");
    // The root stays inactive until the manager and its label are wired, so that activation finds
    // the setup complete.
    root.setActive(false);
    GameObject& only = engine.scene().createObject("MainMenu", &root.transform());
    only.addComponent<CanvasGroup>();
    only.addComponent<UIScreen>();
    UIManager& manager = root.addComponent<UIManager>();
    GameObject& label = engine.scene().createObject("Cash");
    manager.txt_CashValue = &label.addComponent<Text>("unchanged");
    root.setActive(true);
    engine.tick(kMenuDt);
    for (UIScreenType type : kAllUIScreenTypes)
        EXPECT_EQ(manager.screen(type), nullptr) << screenTypeName(type);
    EXPECT_EQ(manager.activeScreen(), nullptr);
    EXPECT_EQ(manager.popup(), nullptr);
    EXPECT_EQ(manager.txt_CashValue->text(), "unchanged");
    // Detached while `store` still exists; otherwise the global pointer would outlive the object
    // it points to.
    PreferenceStore::setCurrent(nullptr);
}

// Stands in for the currency store screen: records the categories it is asked to open.
class CategoryProbe : public Component, public StoreCategoryTarget {
public:
    // Keeps every call in order, so the test sees a missing or doubled request as well as a wrong
    // index.
    void GotoCategory(int index) override { opened.push_back(index); }
    std::vector<int> opened;
};

TEST(UIManager, CounterButtonsOpenTheStoreOnTheirCategory) {
    MenuRig rig({{MainMenu, {}, false}, {Store, {}, true}});
    Button& cash = rig.button(rig.root.transform(), "Cash", "btn_Cash", {900.f, 680.f});
    Button& gold = rig.button(rig.root.transform(), "Gold", "btn_Gold", {1100.f, 680.f});
    rig.manager->btn_Cash = &cash;
    rig.manager->btn_Gold = &gold;
    // The probe sits on the same object as the Store screen and is added before start(), with a
    // lookup that also finds inactive objects.
    CategoryProbe& store = rig.engine.scene().findIncludingInactive("Store")->addComponent<CategoryProbe>();
    rig.start();

    // From the main menu: a transition to the store, and the category at once.
    rig.tap("Gold");
    // Gold is category 1 and cash is category 0. The check comes before settle(), while the main
    // menu is still fading out.
    EXPECT_EQ(store.opened, std::vector{1});
    EXPECT_TRUE(rig.screen(MainMenu).isFading());
    rig.settle();
    expectOnlyShown(rig, Store);
    EXPECT_EQ(history(rig), std::vector{MainMenu});

    // On the store already: no transition, only the category.
    rig.tap("Cash");
    EXPECT_EQ(store.opened, (std::vector{1, 0}));
    // This is the telling check. Asking for the active screen with a non-empty history records
    // nothing but still fades it, so an unchanged history alone would not rule out a transition.
    EXPECT_FALSE(rig.screen(Store).isFading());
    EXPECT_EQ(history(rig), std::vector{MainMenu});
    expectOnlyShown(rig, Store);
}

TEST(UIManager, DeveloperKeysCreditAndRefreshTheCounters) {
    MenuRig rig(missionPath());
    rig.store->setInt("dollars", 500);
    rig.store->setInt("gold", 10);
    GameObject& bar = rig.panel(rig.root.transform(), "TopBar");
    rig.manager->txt_CashValue = &bar.addComponent<Text>();
    GameObject& goldLabel = rig.panel(bar.transform(), "Gold");
    rig.manager->txt_GoldValue = &goldLabel.addComponent<Text>();
    rig.start();

    rig.script.keyDown(Key::C);
    rig.tick();
    // The second tick runs with the key released and must not credit again: one press adds 1000000
    // to each balance, so 500 becomes 1000500 and 10 becomes 1000010.
    rig.script.keyUp(Key::C);
    rig.tick();
    EXPECT_EQ(rig.store->getInt("dollars", 0), 1000500);
    EXPECT_EQ(rig.store->getInt("gold", 0), 1000010);
    EXPECT_EQ(rig.manager->txt_CashValue->text(), "1000500");
    EXPECT_EQ(rig.manager->txt_GoldValue->text(), "1000010");

    // D shows what another part of the game stored meanwhile.
    rig.store->setInt("gold", 3);
    // A tick without the key shows that the label does not follow the store by itself; it keeps
    // 1000010 although 3 is stored.
    rig.tick();
    EXPECT_EQ(rig.manager->txt_GoldValue->text(), "1000010");
    rig.script.keyDown(Key::D);
    rig.tick();
    EXPECT_EQ(rig.manager->txt_GoldValue->text(), "3");
}

TEST(UIManager, WeaponSelectionBackButtonSwitchesTheShowcaseOffAtCreation) {
    MenuRig rig(missionPath());
    GameObject& showcase = rig.engine.scene().createObject("WeaponShowCase");
    GameObject& panel = rig.panel(rig.root.transform(), "ShowCasePanel");
    // Starts opaque, so that the alpha of 0 at the end can only come from a fade or a reset made
    // after this point.
    panel.addComponent<CanvasGroup>().setAlpha(1.f);
    rig.manager->wsFade = &panel.addComponent<FadeInOut>();
    rig.manager->weaponShowCase = &showcase;
    rig.start();
    // Checked before settle(): the showcase goes off during start() and does not wait for the
    // panel's fade.
    EXPECT_FALSE(showcase.activeSelf());
    rig.settle();
    EXPECT_EQ(panel.getComponent<CanvasGroup>()->alpha(), 0.f);
}

} // namespace
} // namespace strike::test
