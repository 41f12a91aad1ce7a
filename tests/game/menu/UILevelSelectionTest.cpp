// The level selection screen in a menu built in code: the buttons copied from the template, the
// first level unlocked and selected at every menu load, locked levels shown but not pressable,
// presses moving the highlight and "SelectedLevel", and Next switching the showcase on.

#include "ScreenRig.h"

#include "menu/ItemGameLevel.h"
#include "menu/UILevelSelection.h"
#include "platform/ui/GridLayout.h"

#include <gtest/gtest.h>

namespace strike::test {
namespace {

using enum UIScreenType;

// Builds a menu of main, level and weapon screens in code, walks to the level screen by taps, then
// checks the cards, the stored selection and the weapon showcase. LevelRig's constructor holds the
// order that matters: the profile callback, the template, the level list and the manager's fields
// are all in place before start() wakes the menu, and only then do taps open the level screen. The
// cases act through tapLevel and tap, and read back through item, highlighted and selected. The
// last case leaves LevelRig aside, because that rig supplies a template.
struct LevelRig : MenuRig {
    UILevelSelection* screenComponent = nullptr;
    GameObject* showcase = nullptr;
    // A reference, so it is bound in the constructor's initialiser list; the MenuRig base, whose
    // engine addClickSound needs, is complete by then.
    AudioSource& click;

    // `profile` runs on the profile before the menu wakes.
    explicit LevelRig(int levelCount, const std::function<void(PreferenceStore&)>& profile = nullptr)
        : MenuRig({{MainMenu, {{"Play", LevelSelection}}, false},
                   {LevelSelection, {}, true},
                   {WeaponSelection, {}, true}}),
          click(addClickSound(*this)) {
        if (profile) profile(*store);
        // The function needs its full name here, since the local variable of the same name already
        // hides it inside its own initialiser.
        GameObject& screenObject = strike::test::screenObject(*this, LevelSelection);
        GameObject& grid = panel(screenObject.transform(), "pnl_LevelShowCase");
        GridLayout& layout = grid.addComponent<GridLayout>();
        layout.cellSize = {200.f, 150.f};
        layout.spacing = {10.f, 10.f};
        // Four cards of 200 with three gaps of 10 take 830 units, so the largest rig here, with
        // four levels, fills one row.
        layout.constraint = GridLayout::Constraint::FixedColumnCount;
        layout.constraintCount = 4;
        layout.padding = {250.f, 0.f, 150.f, 0.f}; // clear of the back button in the top-left corner

        // The template: a button with its icon, name and highlight, kept hidden.
        GameObject& item = engine.scene().createObject("item_Level", &screenObject.transform());
        item.addComponent<RectTransform>().setSizeDelta({200.f, 150.f});
        item.addComponent<Image>();
        ItemGameLevel& level = item.addComponent<ItemGameLevel>();
        // These fields point at the item and its own children. The cases read them on every copy
        // and expect that card's own name and lock state, so a copy has to refer to its own
        // children, not to the template's.
        level.btn_Level = &item.addComponent<Button>();
        level.img_Icon = &panel(item.transform(), "img_Icon").addComponent<Image>();
        level.txt_LevelName = &panel(item.transform(), "txt_LevelName").addComponent<Text>();
        level.img_Selected = &panel(item.transform(), "img_Selected").addComponent<Image>();
        level.img_Locked = &panel(item.transform(), "img_Lock");
        level.img_Locked->addComponent<Image>();
        item.setActive(false);

        UILevelSelection& selection = screenObject.addComponent<UILevelSelection>();
        selection.item_Level = level;
        selection.pnl_LevelShowCase = &grid.transform();
        selection.btn_Next =
            &button(screenObject.transform(), "LevelSelection/Next", "btn_Next", {1100.f, 60.f});
        // Counts from 1: the name "Level 1" has the same spelling as the unlock key in the
        // profile, and the number becomes lvl_Index, which highlighted() reports.
        for (int i = 1; i <= levelCount; ++i)
            selection.levels.push_back({"Level " + std::to_string(i), testPicture("level"), i});
        screenComponent = &selection;

        // Starts switched off, with the panel below at alpha 0, so that finding the one on and the
        // other at 1 later proves Next did it.
        showcase = &engine.scene().createObject("WeaponShowCase");
        showcase->setActive(false);
        manager->weaponShowCase = showcase;
        GameObject& wsPanel = panel(root.transform(), "ShowcasePanel");
        wsPanel.addComponent<CanvasGroup>().setAlpha(0.f);
        manager->wsFade = &wsPanel.addComponent<FadeInOut>();
        // Waking comes after all the wiring above. The tap and the settle then make the level
        // screen the active one, so that its cards can be pressed.
        start();
        tap("MainMenu/Play");
        settle();
    }

    // Takes the level number from 1, not the index. Number 0 turns into a huge index, so at()
    // throws for it just as it does past the last card.
    ItemGameLevel& item(int number) {
        return *screenComponent->ref_levels().at(static_cast<std::size_t>(number - 1));
    }
    // Stops the click first, so a playing click afterwards belongs to this tap. Aiming at the
    // card's centre keeps it independent of where the grid puts the card.
    void tapLevel(int number) {
        click.stop();
        script.tap(0, item(number).getComponent<RectTransform>()->screenRect().center());
        tick(2);
    }
    // Returns a list rather than one number, so that two lit cards, say {1, 3}, or none at all
    // fail a comparison with {3}.
    std::vector<int> highlighted() {
        std::vector<int> out;
        for (const auto& item : screenComponent->ref_levels())
            if (item->selectedShown()) out.push_back(item->level.lvl_Index);
        return out;
    }
    // The default 0 is no level's number, so a missing key cannot pass for a selection.
    int selected() { return store->getInt("SelectedLevel", 0); }
};

TEST(UILevelSelection, AFreshProfileHasLevelOneUnlockedAndSelectedAndTheOthersLocked) {
    LevelRig rig(4);
    ASSERT_EQ(rig.screenComponent->ref_levels().size(), 4u);
    EXPECT_EQ(rig.store->getInt("Level 1", 0), 1);
    // Asks hasKey because getInt with default 0 could not tell a missing key from a stored 0: a
    // locked level has no key written for it.
    EXPECT_FALSE(rig.store->hasKey("Level 2"));
    EXPECT_EQ(rig.selected(), 1);
    EXPECT_EQ(rig.highlighted(), std::vector<int>{1});
    for (int n = 1; n <= 4; ++n) {
        ItemGameLevel& item = rig.item(n);
        EXPECT_EQ(item.txt_LevelName->text(), "Level " + std::to_string(n));
        EXPECT_EQ(item.img_Icon->sprite(), rig.screenComponent->levels[n - 1].lvl_Image);
        EXPECT_EQ(item.btn_Level->interactable(), n == 1) << n;
        EXPECT_EQ(item.img_Locked->activeSelf(), n != 1) << n;
        // Locked cards are drawn darker than the playable one, picture and name alike.
        const float shade = n == 1 ? 1.f : 0.4f;
        EXPECT_FLOAT_EQ(item.img_Icon->color().r, shade) << n;
        EXPECT_FLOAT_EQ(item.txt_LevelName->color().g, shade) << n;
        EXPECT_EQ(&item.transform().parent()->gameObject(),
                  &rig.screenComponent->pnl_LevelShowCase->gameObject());
    }
    // The copies sit in separate cells of the grid.
    EXPECT_NE(rig.item(1).getComponent<RectTransform>()->screenRect().center(),
              rig.item(2).getComponent<RectTransform>()->screenRect().center());

    // A locked level does not answer: no click, no selection.
    rig.tapLevel(3);
    EXPECT_FALSE(rig.click.isPlaying());
    EXPECT_EQ(rig.selected(), 1);
    EXPECT_EQ(rig.highlighted(), std::vector<int>{1});
}

TEST(UILevelSelection, TheUnlockKeysOfTheProfileDecideWhichLevelsArePressable) {
    using Profile = std::function<void(PreferenceStore&)>;
    // The returned function keeps its own copy of the keys, as the parameter is gone by the time
    // the rig calls it.
    auto ints = [](std::vector<std::pair<std::string, int>> keys) -> Profile {
        return [keys](PreferenceStore& p) {
            for (const auto& [key, value] : keys)
                p.setInt(key, value);
        };
    };
    struct Case {
        const char* what;
        Profile profile;
        std::vector<bool> pressable; // levels 1..4
    };
    // Only an integer 1 opens a level: "Level 2" holding 2 leaves just level 1 pressable. Level 1
    // is open whatever its key held, as the load writes it again.
    const Case cases[] = {
        {"level 1 completed", ints({{"Level 2", 1}}), {true, true, false, false}},
        {"two completed", ints({{"Level 2", 1}, {"Level 3", 1}}), {true, true, true, false}},
        {"a key holding 2 is not 1", ints({{"Level 2", 2}}), {true, false, false, false}},
        {"a float 1 is no integer",
         [](PreferenceStore& p) { p.setFloat("Level 2", 1.f); },
         {true, false, false, false}},
        {"level 1 stored 0 is unlocked again", ints({{"Level 1", 0}}), {true, false, false, false}},
    };
    for (const Case& c : cases) {
        LevelRig rig(4, c.profile);
        for (int n = 1; n <= 4; ++n) {
            EXPECT_EQ(rig.item(n).btn_Level->interactable(), c.pressable[n - 1]) << c.what << ", level " << n;
            // A card reads as locked exactly when it cannot be pressed.
            EXPECT_EQ(rig.item(n).img_Icon->color().r < 1.f, !c.pressable[n - 1])
                << c.what << ", level " << n;
        }
    }
}

TEST(UILevelSelection, APressMovesTheHighlightForTheWholeVisitAndTheNextLoadSelectsLevelOne) {
    auto unlockThree = [](PreferenceStore& p) {
        p.setInt("Level 2", 1);
        p.setInt("Level 3", 1);
    };
    LevelRig rig(4, unlockThree);
    rig.tapLevel(3);
    EXPECT_TRUE(rig.click.isPlaying());
    EXPECT_EQ(rig.selected(), 3);
    EXPECT_EQ(rig.highlighted(), std::vector<int>{3});

    // Back to the main menu and in again: the choice holds.
    rig.tap("LevelSelection/Back");
    rig.settle();
    rig.tap("MainMenu/Play");
    rig.settle();
    EXPECT_EQ(rig.active(), LevelSelection);
    EXPECT_EQ(rig.selected(), 3);
    EXPECT_EQ(rig.highlighted(), std::vector<int>{3});

    // A new menu load on that profile starts on level 1 again.
    LevelRig next(4, [&](PreferenceStore& p) {
        // Level 3 is both unlocked and stored as selected, so the 1 read below must come from the
        // new load overwriting a choice that was still valid.
        unlockThree(p);
        p.setInt("SelectedLevel", 3);
    });
    EXPECT_EQ(next.selected(), 1);
    EXPECT_EQ(next.highlighted(), std::vector<int>{1});
}

TEST(UILevelSelection, NextGoesToTheWeaponStoreWithTheShowcaseOnWhateverIsSelected) {
    for (int pick : {1, 2}) {
        LevelRig rig(3, [](PreferenceStore& p) { p.setInt("Level 2", 1); });
        rig.tapLevel(pick);
        // The tap on the level has just clicked, so the sound is stopped before Next is tested for
        // silence.
        rig.click.stop();
        rig.tap("LevelSelection/Next");
        // Asked before settle(): the showcase has to be on once the tap is done, not merely after
        // the screen change has ended.
        EXPECT_TRUE(rig.showcase->activeSelf());
        EXPECT_FALSE(rig.click.isPlaying()) << "Next plays no click";
        rig.settle();
        EXPECT_EQ(rig.active(), WeaponSelection);
        EXPECT_EQ(rig.manager->historyStack(), (std::vector{MainMenu, LevelSelection}));
        EXPECT_EQ(rig.manager->wsFade->canvasGroup()->alpha(), 1.f);
        EXPECT_EQ(rig.selected(), pick);
    }
}

TEST(UILevelSelection, WithoutATemplateItSaysSoAndStillSelectsLevelOne) {
    MenuRig rig({{MainMenu, {}, false}, {LevelSelection, {}, true}});
    UILevelSelection& selection = screenObject(rig, LevelSelection).addComponent<UILevelSelection>();
    // One level is listed, so the empty ref_levels() below is due to the missing template and not
    // to an empty list.
    selection.levels.push_back({"Level 1", nullptr, 1});
    // A stored 4 makes the later 1 proof of a write; with no key at all, less would be shown.
    rig.store->setInt("SelectedLevel", 4);
    Log::clear();
    rig.start();
    EXPECT_TRUE(selection.ref_levels().empty());
    EXPECT_EQ(rig.store->getInt("SelectedLevel", 0), 1);
    EXPECT_TRUE(Log::contains("UILevelSelection::start: 'LevelSelection' has no item_Level template"));
}

} // namespace
} // namespace strike::test
