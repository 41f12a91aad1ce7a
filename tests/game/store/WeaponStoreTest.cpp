// The weapon store driven by a finger through the event system and a fixed step: what it opens
// on, what a locked weapon shows, cash and gold purchases, the video unlock with its popups, and
// Next leading to the loading screen only while the displayed weapon is equipped.

#include "WeaponStoreRig.h"

#include <gtest/gtest.h>

namespace strike::test {
namespace {

using enum UIScreenType;

TEST(WeaponStore, OpensOnTheStoredWeaponOrOnWeaponZeroWhenTheProfileNamesNoWeaponOfTheList) {
    struct Case {
        const char* what;
        // An empty optional leaves the key unset, which is not the same as storing 0.
        std::optional<int> stored; // "selectedWeapon" before the menu starts
        bool smgOwned;
        std::size_t shown;
        const char* label;
        bool next;
    };
    // The last two cases show weapon 0, yet it is not equipped, because the stored value is not 0.
    // The player gets "Equip" and no Next, where a first run gets "Equipped" at once.
    const Case cases[] = {
        {"a first run", std::nullopt, false, 0, "Equipped", true},
        {"an owned, equipped second weapon", 1, true, 1, "Equipped", true},
        {"a damaged profile", 42, false, 0, "Equip", false},
        {"a negative value", -1, false, 0, "Equip", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WeaponStoreRig rig;
        if (c.stored) rig.set("selectedWeapon", *c.stored);
        // Ownership is stored as 1 under the weapon's name, and both values have to be there
        // before open(), when the store builds its list.
        if (c.smgOwned) rig.set("SMG", 1);
        rig.open();
        ASSERT_EQ(rig.store->weaponItems().size(), 5u);
        EXPECT_EQ(rig.store->currentWeaponItem(), &rig.item(c.shown));
        EXPECT_EQ(rig.store->txt_WeaponName->text(), WeaponStoreRig::kNames[c.shown]);
        // The rig gives weapon i damage 10 + i, clip 20 + i and range 30 + i, so the SMG shows 11,
        // 21 and 31, and a swapped label or a wrong weapon stands out.
        EXPECT_EQ(rig.store->txt_WeaponDamage->text(), std::to_string(10 + c.shown));
        EXPECT_EQ(rig.store->txt_WeaponClip->text(), std::to_string(20 + c.shown));
        EXPECT_EQ(rig.store->txt_WeaponRange->text(), std::to_string(30 + c.shown));
        EXPECT_EQ(rig.priceLabel(), c.label);
        EXPECT_EQ(rig.nextEnabled(), c.next);
        // Exact opposites here because the shown weapon is owned in every case; a locked weapon
        // has the select button enabled and Next disabled too, but for buying.
        EXPECT_EQ(rig.selectEnabled(), !c.next);
        EXPECT_FALSE(rig.videoPanel());
        EXPECT_FALSE(rig.store->img_WeaponPriceIcon->gameObject().activeSelf());
        EXPECT_EQ(rig.shownModel(), int(c.shown));
        // The free weapon is owned once its button is built; the others keep their lock.
        EXPECT_EQ(rig.stored("Pistol"), 1);
        for (std::size_t i = 0; i < 5; ++i) {
            EXPECT_EQ(rig.item(i).gameObject().name(), WeaponStoreRig::kNames[i]);
            EXPECT_EQ(rig.lockMark(i), i != 0 && !(c.smgOwned && i == 1)) << i;
            // The mark follows the weapon the store opened on, even in the cases where that weapon
            // is not the stored one.
            EXPECT_EQ(rig.selectedMark(i), i == c.shown) << i;
        }
    }
}

TEST(WeaponStore, ALockedWeaponShowsItsPriceAndVideosAndLeavesTheMarkOnTheLastOwnedOne) {
    WeaponStoreRig rig;
    // Two of the Sniper's three videos count as watched beforehand, which gives "2 / 3" below.
    rig.set("v_sniper", 2);
    rig.open();
    struct Step {
        std::size_t weapon;
        const char* price;
        const Sprite* icon;
        const char* videos;
    };
    // Icons are compared by address, since the rig's cash and gold sprites share a name.
    const Step steps[] = {{1, "1500", rig.cash.get(), "0 / 2"}, {2, "60", rig.gold.get(), "2 / 3"}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.weapon);
        rig.showWeapon(s.weapon);
        EXPECT_EQ(rig.store->currentWeaponItem(), &rig.item(s.weapon));
        EXPECT_EQ(rig.priceLabel(), s.price);
        EXPECT_EQ(rig.store->img_WeaponPriceIcon->sprite().get(), s.icon);
        EXPECT_TRUE(rig.store->img_WeaponPriceIcon->gameObject().activeSelf());
        EXPECT_TRUE(rig.videoPanel());
        EXPECT_EQ(rig.videoCount(), s.videos);
        EXPECT_TRUE(rig.selectEnabled()) << "buying is offered";
        EXPECT_FALSE(rig.nextEnabled());
        EXPECT_TRUE(rig.selectedMark(0)) << "the mark stays on the pistol";
        EXPECT_FALSE(rig.selectedMark(s.weapon));
        EXPECT_EQ(rig.shownModel(), int(s.weapon));
    }
    // Next cannot be pressed while a locked weapon shows.
    rig.tap("Next");
    // Longer than the 2 s the loading screen waits, so a press that got through would have had its
    // effect by now.
    rig.run(3.f);
    EXPECT_EQ(rig.active(), WeaponSelection);
    EXPECT_FALSE(rig.scenes.loading());
    // Back on the equipped pistol, Next is pressable again.
    rig.showWeapon(0);
    EXPECT_EQ(rig.priceLabel(), "Equipped");
    EXPECT_TRUE(rig.nextEnabled());
    EXPECT_FALSE(rig.videoPanel());
}

TEST(WeaponStore, APurchasePaysFromTheWeaponsCurrencyOnlyWhenTheBalanceCoversThePrice) {
    struct Case {
        const char* what;
        std::size_t weapon;
        int dollars, gold;
        bool bought;
        int dollarsAfter, goldAfter;
    };
    // The balance may equal the price: 1500 buys the SMG and leaves 0, while 1499 buys nothing.
    // The Sniper cases hold plenty of cash to show that it neither pays for a gold price nor is
    // touched by one.
    const Case cases[] = {
        {"cash equal to the price", 1, 1500, 10, true, 0, 10},
        {"cash one short", 1, 1499, 10, false, 1499, 10},
        {"a gold price paid from gold", 2, 5000, 60, true, 5000, 0},
        {"gold one short, whatever the cash", 2, 5000, 59, false, 5000, 59},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WeaponStoreRig rig;
        rig.set("dollars", c.dollars);
        rig.set("gold", c.gold);
        // WeaponStoreRig builds no currency counter, so this test adds the cash one, before open()
        // so that it is filled from the start.
        GameObject& bar = rig.panel(rig.root.transform(), "TopBar");
        rig.manager->txt_CashValue = &bar.addComponent<Text>();
        rig.open();
        rig.showWeapon(c.weapon);
        // The same button buys a locked weapon and equips an owned one.
        rig.tap("Select");
        rig.settle();
        EXPECT_EQ(rig.stored("dollars"), c.dollarsAfter);
        EXPECT_EQ(rig.stored("gold"), c.goldAfter);
        EXPECT_EQ(rig.stored(WeaponStoreRig::kNames[c.weapon]), c.bought ? 1 : 0);
        EXPECT_EQ(rig.manager->txt_CashValue->text(), std::to_string(c.dollarsAfter))
            << "the counter follows";
        EXPECT_FALSE(rig.popupOpen()) << "no popup either way";
        if (c.bought) {
            // A bought weapon is equipped at once.
            EXPECT_EQ(rig.stored("selectedWeapon"), int(c.weapon));
            EXPECT_EQ(rig.priceLabel(), "Equipped");
            EXPECT_TRUE(rig.nextEnabled());
            EXPECT_FALSE(rig.videoPanel());
            EXPECT_FALSE(rig.lockMark(c.weapon));
            EXPECT_TRUE(rig.selectedMark(c.weapon));
            EXPECT_FALSE(rig.selectedMark(0));
        } else {
            // stored() returns 0 for a missing key as well, so this says that the weapon was not
            // equipped, not that a value was written.
            EXPECT_EQ(rig.stored("selectedWeapon"), 0);
            EXPECT_FALSE(rig.nextEnabled());
            EXPECT_TRUE(rig.lockMark(c.weapon));
            EXPECT_TRUE(rig.selectedMark(0));
        }
    }
}

TEST(WeaponStore, TwoWeaponsOfOneNameShareOwnership) {
    WeaponStoreRig rig;
    // Exactly one Rifle's price. The twin could not be paid for afterwards, so its being equipped
    // shows that no second purchase was needed.
    rig.set("dollars", 3000);
    rig.open();
    rig.showWeapon(3);
    rig.tap("Select");
    ASSERT_EQ(rig.stored("Rifle"), 1);
    // Its twin shows as owned: offered to equip, not to buy, and nothing more is paid.
    rig.showWeapon(4);
    // Ownership goes by name but equipping goes by index: the stored weapon is 3, so weapon 4 is
    // owned and still has to be equipped.
    EXPECT_EQ(rig.priceLabel(), "Equip");
    EXPECT_FALSE(rig.videoPanel());
    rig.tap("Select");
    EXPECT_EQ(rig.stored("selectedWeapon"), 4);
    EXPECT_EQ(rig.priceLabel(), "Equipped");
    EXPECT_EQ(rig.stored("dollars"), 0);
}

TEST(WeaponStore, TheLastRequiredVideoUnlocksTheWeaponWhichStillHasToBeEquipped) {
    WeaponStoreRig rig;
    rig.open();
    // The rig's network has a video ready after 1 s, so 1.5 s leaves some margin.
    rig.run(1.5f); // the network's first video loads
    ASSERT_TRUE(AdsManager::Instance->HasRewardedVideo());
    rig.showWeapon(1);

    rig.tap("Info");
    rig.settle();
    EXPECT_EQ(rig.popupTitle(), "Information");
    EXPECT_EQ(rig.popupText(), "Watch 2 Rewarded Videos to unlock this weapon.");
    rig.tap("Popup/Button1");
    rig.settle();
    EXPECT_FALSE(rig.popupOpen());

    // A video closed early counts nothing.
    rig.tap("Watch");
    rig.tick();
    ASSERT_TRUE(rig.network.playing());
    // Closed after a single tick of a 2 s video, so no reward is due. The 1.5 s that follow cover
    // the 1 s reload, without which the next tap on Watch would find no video.
    rig.network.closeVideo();
    rig.run(1.5f);
    EXPECT_EQ(rig.stored("v_smg"), 0);
    EXPECT_EQ(rig.videoCount(), "0 / 2");

    rig.watchVideoToTheEnd();
    EXPECT_EQ(rig.stored("v_smg"), 1);
    EXPECT_EQ(rig.videoCount(), "1 / 2");
    EXPECT_TRUE(rig.lockMark(1));
    // Together with the half second left over in watchVideoToTheEnd(), this covers the 1 s reload.
    rig.run(1.f); // the next video loads

    rig.watchVideoToTheEnd();
    rig.settle();
    // The second video reaches the required 2. The count stays under the video key "v_smg", while
    // ownership goes under the name "SMG", as it does for a purchase.
    EXPECT_EQ(rig.stored("v_smg"), 2);
    EXPECT_EQ(rig.stored("SMG"), 1);
    EXPECT_TRUE(rig.popupOpen());
    EXPECT_EQ(rig.popupTitle(), "Congratulations");
    EXPECT_EQ(rig.popupText(), "You have successfully unlock this weapon .");
    EXPECT_FALSE(rig.lockMark(1));
    EXPECT_EQ(rig.priceLabel(), "Equip") << "unlocked, not equipped";
    EXPECT_FALSE(rig.nextEnabled());
    EXPECT_FALSE(rig.videoPanel());
    // Unlike a purchase, the unlock leaves the equipped weapon alone, so Next stays disabled until
    // Select is pressed.
    EXPECT_EQ(rig.stored("selectedWeapon"), 0);
    rig.tap("Popup/Button1");
    rig.settle();

    rig.tap("Select");
    EXPECT_EQ(rig.stored("selectedWeapon"), 1);
    EXPECT_EQ(rig.priceLabel(), "Equipped");
    EXPECT_TRUE(rig.nextEnabled());
    EXPECT_TRUE(rig.selectedMark(1));
    EXPECT_FALSE(rig.selectedMark(0));
}

TEST(WeaponStore, WithoutAVideoTheWatchButtonSaysSorryAndCountsNothing) {
    // Without fill the network offers no video. The 2 s wait below exceeds the 1 s loading time,
    // so the missing video is not just one that is still on its way.
    WeaponStoreRig rig(false);
    rig.open();
    rig.run(2.f);
    rig.showWeapon(2);
    rig.tap("Watch");
    rig.settle();
    EXPECT_FALSE(rig.network.playing());
    EXPECT_TRUE(rig.popupOpen());
    EXPECT_EQ(rig.popupTitle(), "Sorry");
    EXPECT_EQ(
        rig.popupText(),
        "Right now rewarded video is not available.\n Please try later or check your internet connection.");
    EXPECT_EQ(rig.stored("v_sniper"), 0);
    EXPECT_EQ(rig.videoCount(), "0 / 3");
}

TEST(WeaponStore, NextFadesTheShowcaseAwayAndOpensTheLoadingScreenWhichLoadsTheMission) {
    WeaponStoreRig rig;
    rig.open();
    rig.manager->SetWeaponSelection(true);
    // The rig starts the showcase panel at alpha 0. Raising it to 1 first makes the 0 expected
    // after Next the result of a fade.
    rig.manager->wsFade->SetAlpha(1.f, 0.15f);
    rig.settle();
    rig.tap("Next");
    rig.settle();
    EXPECT_EQ(rig.active(), Loading);
    EXPECT_FALSE(rig.showcase->activeSelf());
    EXPECT_EQ(rig.manager->wsFade->canvasGroup()->alpha(), 0.f);
    // Exactly one entry: going to the loading screen puts the weapon selection on the history
    // once.
    EXPECT_EQ(rig.manager->historyStack(), std::vector{WeaponSelection});
    EXPECT_FALSE(rig.scenes.loading()) << "the loading screen waits 2 s";
    // This second and the settle() after the tap must together outlast the 2 s wait, while
    // settle() alone must not, or the check above fails. A change to settle()'s length affects
    // both.
    rig.run(1.f);
    EXPECT_EQ(rig.engine.scene().name(), "GamePlay");
    EXPECT_EQ(rig.stored("selectedWeapon"), 0);
}

} // namespace
} // namespace strike::test
