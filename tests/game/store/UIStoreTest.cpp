// The currency store in a small menu built in code: the tabs and panels it builds, which tab and
// panel show at start and after a press, the counters' buttons opening it on a tab, and pack
// purchases through GameStoreManager.

#include "tests/game/menu/MenuRig.h"

#include "store/CategoryItem.h"
#include "store/GameStoreManager.h"
#include "store/UIStore.h"
#include "store/UIStoreSubCategory.h"
#include "tests/game/store/TestSprite.h"

#include <gtest/gtest.h>

namespace strike::test {
namespace {

using enum UIScreenType;

// The main menu with its counters, and the store screen with four categories: two with packs, one
// that says it has packs but lists none, and one without packs.
struct StoreRig : MenuRig {
    // Hides the member of the same name in MenuRig, which holds the stored balances and is reached
    // as rig.MenuRig::store. Null until the constructor has built the screen.
    UIStore* store = nullptr;
    // expectSelected compares the shared pointers, so on and off are told apart by address, not by
    // the name "s" they both carry.
    std::shared_ptr<const Sprite> on = testSprite("s");
    std::shared_ptr<const Sprite> off = testSprite("s");

    // Every reference the store and the manager use is wired here, before open() calls start():
    // templates, parents and categories have to be in place when the store builds its tabs and
    // panels.
    StoreRig() : MenuRig({{MainMenu, {}, false}, {Store, {}, true}}) {
        GameObject& bar = panel(root.transform(), "TopBar");
        manager->btn_Cash = &button(bar.transform(), "Cash", "btn_Cash", {900.f, 680.f});
        manager->btn_Gold = &button(bar.transform(), "Gold", "btn_Gold", {1100.f, 680.f});
        // A button made by button() carries its caption Text on its first child, so the counters'
        // values are the captions of their own buttons.
        manager->txt_CashValue = manager->btn_Cash->transform().child(0)->gameObject().getComponent<Text>();
        manager->txt_GoldValue = manager->btn_Gold->transform().child(0)->gameObject().getComponent<Text>();
        Transform& s = *root.transform().find("Store");
        UIStore& u = s.gameObject().addComponent<UIStore>();
        u.item_MainCategory = &tabTemplate(s);
        u.item_SubCategory = &packTemplate(s);
        GameObject& panelTemplate = panel(s, "pnl_SubCategory");
        // The template stays inactive; the tests look at the copies the store keeps in
        // subCategoryPanels().
        panelTemplate.setActive(false);
        u.pnl_SubCategory = &panelTemplate;
        // The packs fill the screen; the tabs are drawn over them.
        u.parent_SubCategory = &panel(s, "Panels").transform();
        // Created after "Panels" and so a later sibling, which puts it on top. With the two the
        // other way round the packs would cover the tabs and tapTab would miss them.
        u.parent_MainCategory = &panel(s, "Tabs").transform();
        // The order matters to the tests: the counters open tab 0 for cash and tab 1 for gold, and
        // the store starts on tab 1. Only the first two categories get a panel, so panel indices
        // run 0 to 1 while tab indices run 0 to 3.
        u.mainCategories = {category("Cash", true,
                                     {pack("Pouch", PurchaseType::Gold, 5, "dollars", 500),
                                      pack("Case", PurchaseType::Gold, 20, "dollars", 3000)}),
                            category("Gold", true, {pack("Handful", PurchaseType::Cash, 2000, "gold", 10)}),
                            category("Empty", true, {}), category("Soon", false, {})};
        store = &u;
        // The buy buttons and GameStoreManager::Instance() need this component in the scene, so it
        // is added before the menu starts.
        engine.scene().createObject("GameStoreManager").addComponent<GameStoreManager>();
    }

    // Wakes the menu and lays the tabs out in a row, so a finger can reach each one.
    void open() {
        // The tabs exist only once start() has run, so they cannot be placed in the constructor.
        // They end up at x = 200, 400, 600 and 800 with y = 500, and the tick lets the new
        // positions take effect before the first tap.
        start();
        for (std::size_t i = 0; i < store->mainCategoryItems().size(); ++i)
            tab(i).getComponent<RectTransform>()->setAnchoredPosition({200.f + 200.f * float(i), 500.f});
        tick();
    }

    CategoryItem& tab(std::size_t i) { return *store->mainCategoryItems().at(i); }
    // Counts panels, not tabs: 0 is "Cash" and 1 is "Gold", and at() throws for anything higher.
    GameObject& panelAt(std::size_t i) { return *store->subCategoryPanels().at(i); }
    void tapTab(std::size_t i) {
        // The centre is read at the time of the tap, so it follows wherever open() put the tab.
        // The two ticks let the scripted tap play out before the caller checks the result.
        script.tap(0, tab(i).getComponent<RectTransform>()->screenRect().center());
        tick(2);
    }
    // The one panel shown, by name ("" when none is, "+" when more than one is).
    std::string shownPanel() {
        std::string shown;
        // Relies on panels having non-empty names. With Cash and Gold both active, shown goes from
        // "" to "Cash" to "+", and a further active panel would leave it at "+".
        for (const Ref<GameObject>& p : store->subCategoryPanels())
            if (p->activeSelf()) shown = shown.empty() ? p->name() : "+";
        return shown;
    }
    // Checks all tabs, not just the selected one, so a tab left highlighted after a switch fails
    // too. The selected tab is opaque but does not block raycasts, which is what keeps it from
    // being pressed again; the others are dimmed to 0.35 and do block them.
    void expectSelected(std::size_t selected) {
        for (std::size_t i = 0; i < store->mainCategoryItems().size(); ++i) {
            const bool on = i == selected;
            CategoryItem& t = tab(i);
            EXPECT_EQ(t.canvasGroup->alpha(), on ? 1.f : 0.35f) << t.GetCategory();
            EXPECT_EQ(t.canvasGroup->blocksRaycasts(), !on) << t.GetCategory();
            EXPECT_EQ(t.btn_Category->gameObject().getComponent<Image>()->sprite(), on ? on_() : off)
                << t.GetCategory();
        }
    }
    // Reaches the member on from inside expectSelected, where the local bool of the same name
    // hides it.
    const std::shared_ptr<const Sprite>& on_() const { return on; }

    StoreCategory category(std::string name, bool haveSub, std::vector<SubCategoryAttributes> packs) {
        StoreCategory c;
        c.category = std::move(name);
        c.sprSelected = on;
        c.sprUnSelected = off;
        c.haveSubCategories = haveSub;
        c.subCategories = std::move(packs);
        return c;
    }
    // Static, unlike category(), because it needs none of the rig's sprites; the purchase test
    // builds its table with it before any rig exists.
    static SubCategoryAttributes pack(std::string name, PurchaseType type, int price, std::string key,
                                      int quantity) {
        SubCategoryAttributes p;
        p.itemName = std::move(name);
        p.purchaseType = type;
        p.itemPrice = price;
        p.itemKey = std::move(key);
        p.itemQuantity = quantity;
        p.itemSprite = testSprite("s");
        return p;
    }

private:
    GameObject& tabTemplate(Transform& s) {
        Button& b = button(s, "TabTemplate", "item_MainCategory", {0.f, 0.f});
        // The group sits on the tab's own object and is not assigned to the item here;
        // expectSelected reads it later through the item's canvasGroup.
        b.gameObject().addComponent<CanvasGroup>();
        CategoryItem& item = b.gameObject().addComponent<CategoryItem>();
        item.btn_Category = &b;
        item.txt_CategoryName = b.transform().child(0)->gameObject().getComponent<Text>();
        b.gameObject().setActive(false);
        return b.gameObject();
    }
    GameObject& packTemplate(Transform& s) {
        GameObject& o = panel(s, "item_SubCategory");
        UIStoreSubCategory& view = o.addComponent<UIStoreSubCategory>();
        view.txt_Tittle = &panel(o.transform(), "txt_Tittle").addComponent<Text>();
        view.spr_Image = &panel(o.transform(), "spr_Image").addComponent<Image>();
        view.txt_Description = &panel(o.transform(), "txt_Description").addComponent<Text>();
        Button& buy = button(o.transform(), "PackTemplate/Buy", "btn_Category", {600.f, 200.f});
        view.btn_Category = &buy;
        // The caption is child 0 only because button() made it first; the price icon is added to
        // the same button afterwards and must stay behind it.
        view.txt_Price = buy.transform().child(0)->gameObject().getComponent<Text>();
        view.img_PriceIcon = &panel(buy.transform(), "img_PriceIcon").addComponent<Image>();
        // Two separate sprites, so a test can tell by pointer which currency the price icon shows.
        view.spr_Cash = testSprite("cash");
        view.spr_Gold = testSprite("gold");
        o.setActive(false);
        return o;
    }
};

TEST(UIStore, BuildsATabPerCategoryAndAPanelPerCategoryWithPacksThenSelectsTheSecondTab) {
    StoreRig rig;
    rig.open();
    ASSERT_EQ(rig.store->mainCategoryItems().size(), 4u);
    const char* captions[] = {"Cash", "Gold", "Empty", "Soon"};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(rig.tab(i).GetCategory(), captions[i]);
        EXPECT_EQ(rig.tab(i).txt_CategoryName->text(), captions[i]);
        EXPECT_EQ(rig.tab(i).transform().parent(), rig.store->parent_MainCategory.get());
    }
    // No panel for the category without packs, nor for the one whose list is empty.
    ASSERT_EQ(rig.store->subCategoryPanels().size(), 2u);
    EXPECT_EQ(rig.panelAt(0).name(), "Cash");
    EXPECT_EQ(rig.panelAt(1).name(), "Gold");
    EXPECT_EQ(rig.panelAt(0).transform().parent(), rig.store->parent_SubCategory.get());
    std::vector<UIStoreSubCategory*> packs;
    // The true takes in inactive objects. It is needed here because the store starts on the Gold
    // tab, which leaves the Cash panel hidden.
    rig.panelAt(0).getComponentsInChildren(packs, true);
    ASSERT_EQ(packs.size(), 2u);
    const UIStoreSubCategory& pouch = *packs[0];
    EXPECT_EQ(pouch.GetCategory(), "Cash");
    EXPECT_EQ(pouch.txt_Tittle->text(), "Pouch");
    // The unit is the category's name "Cash", not the key "dollars" under which the 500 are
    // stored.
    EXPECT_EQ(pouch.txt_Description->text(), "+ 500 Cash");
    EXPECT_EQ(pouch.txt_Price->text(), "5");
    EXPECT_EQ(pouch.spr_Image->sprite(), rig.store->mainCategories[0].subCategories[0].itemSprite);
    EXPECT_EQ(packs[1]->txt_Description->text(), "+ 3000 Cash");
    // The price shows the currency it is paid in: gold for the cash packs, cash for the gold one.
    EXPECT_EQ(pouch.img_PriceIcon->sprite(), pouch.spr_Gold);
    std::vector<UIStoreSubCategory*> goldPacks;
    rig.panelAt(1).getComponentsInChildren(goldPacks, true);
    ASSERT_EQ(goldPacks.size(), 1u);
    EXPECT_EQ(goldPacks[0]->img_PriceIcon->sprite(), goldPacks[0]->spr_Cash);
    EXPECT_TRUE(goldPacks[0]->img_PriceIcon->gameObject().activeSelf());

    rig.expectSelected(1);
    EXPECT_EQ(rig.shownPanel(), "Gold");
}

TEST(UIStore, APressSelectsItsTabAndPanelAndTheSelectedTabCannotBePressedAgain) {
    StoreRig rig;
    rig.open();
    // The menu starts on the main menu, so the store has to be the open screen before a finger can
    // reach its tabs.
    rig.manager->GoToScreen(Store);
    rig.settle();
    struct Step {
        std::size_t tap;
        std::size_t selected;
        const char* panel;
    };
    // The store starts on tab 1, so each step taps a tab that is not selected. Gold comes between
    // the two tabs without a panel, so the last step has to switch the panel back to Cash instead
    // of merely leaving it there.
    const Step steps[] = {
        {0, 0, "Cash"},
        {2, 2, "Cash"}, // a category without a panel of its own shows panel 0
        {1, 1, "Gold"},
        {3, 3, "Cash"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.tap);
        rig.tapTab(s.tap);
        rig.expectSelected(s.selected);
        EXPECT_EQ(rig.shownPanel(), s.panel);
    }
    // The selected tab lets the finger through: nothing is raised.
    int raised = 0;
    rig.tab(3).onCategory.addListener([&](CategoryItem&) { ++raised; });
    rig.tapTab(3);
    EXPECT_EQ(raised, 0);
    rig.tapTab(0);
    EXPECT_EQ(raised, 0) << "another tab's press is not this tab's";
    rig.expectSelected(0);
}

TEST(UIStore, TheCountersOpenTheStoreOnTheCashOrTheGoldTab) {
    struct Case {
        const char* button;
        std::size_t selected;
        const char* panel;
    };
    // Each counter gets a fresh rig, since a tap leaves the menu on the store screen.
    for (const Case& c : {Case{"Cash", 0, "Cash"}, Case{"Gold", 1, "Gold"}}) {
        SCOPED_TRACE(c.button);
        StoreRig rig;
        rig.open();
        // The store starts on tab 1, the one the Gold counter opens; without this step the Gold
        // case would pass even if the counter selected nothing.
        rig.store->GotoCategory(2); // not what either counter opens
        rig.expectSelected(2);
        rig.tap(c.button);
        rig.settle();
        EXPECT_EQ(rig.active(), Store);
        rig.expectSelected(c.selected);
        EXPECT_EQ(rig.shownPanel(), c.panel);
    }
}

TEST(GameStoreManager, APackIsBoughtWhenTheBalanceCoversItsPriceAndAddsItsQuantityUnderItsKey) {
    struct Case {
        const char* what;
        SubCategoryAttributes pack;
        int dollars, gold;
        int dollarsAfter, goldAfter, grenadesAfter;
    };
    // The numbers are dollars and gold before, then dollars, gold and grenades after. In the third
    // case 1000 - 400 + 1000 = 1600: the price comes off first and the quantity is added to what
    // is left, so neither write may overwrite the other.
    const Case cases[] = {
        {"gold bought with exactly its cash price", StoreRig::pack("g", PurchaseType::Cash, 2000, "gold", 10),
         2000, 3, 0, 13, 0},
        {"cash bought with gold", StoreRig::pack("c", PurchaseType::Gold, 5, "dollars", 500), 100, 5, 600, 0,
         0},
        {"a cash pack priced in cash adds to the reduced balance",
         StoreRig::pack("d", PurchaseType::Cash, 400, "dollars", 1000), 1000, 0, 1600, 0, 0},
        {"one short: nothing changes", StoreRig::pack("g", PurchaseType::Cash, 2000, "gold", 10), 1999, 3,
         1999, 3, 0},
        {"grenades for gold", StoreRig::pack("f", PurchaseType::Gold, 5, "Grenades", 3), 0, 7, 0, 2, 3},
        {"a currency that is neither", StoreRig::pack("x", static_cast<PurchaseType>(2), 1, "Grenades", 3),
         50, 50, 50, 50, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StoreRig rig;
        // Stored before open(), so the menu starts with these balances.
        rig.MenuRig::store->setInt("dollars", c.dollars);
        rig.MenuRig::store->setInt("gold", c.gold);
        rig.open();
        // Called directly, with no screen open and a pack that belongs to no category of the
        // store: the purchase depends only on the pack and the stored balances.
        GameStoreManager::Instance()->PurchaseProduct(c.pack);
        // The default of -1 tells a missing entry from a balance of 0, which some cases expect.
        EXPECT_EQ(rig.MenuRig::store->getInt("dollars", -1), c.dollarsAfter);
        EXPECT_EQ(rig.MenuRig::store->getInt("gold", -1), c.goldAfter);
        EXPECT_EQ(rig.MenuRig::store->getInt("Grenades", 0), c.grenadesAfter);
        EXPECT_EQ(rig.manager->txt_CashValue->text(), std::to_string(c.dollarsAfter));
        EXPECT_EQ(rig.manager->txt_GoldValue->text(), std::to_string(c.goldAfter));
    }
}

TEST(UIStore, APacksBuyButtonBuysItThroughTheStoreManager) {
    StoreRig rig;
    rig.MenuRig::store->setInt("dollars", 2500);
    rig.open();
    rig.manager->GoToScreen(Store);
    rig.settle();
    std::vector<UIStoreSubCategory*> packs;
    // No inactive objects are asked for: the Gold panel is the one shown at start, and it holds a
    // single pack, so the tap has one possible target.
    rig.panelAt(1).getComponentsInChildren(packs);
    ASSERT_EQ(packs.size(), 1u);
    rig.script.tap(0, packs[0]->btn_Category->getComponent<RectTransform>()->screenRect().center());
    rig.tick(2);
    // The pack costs 2000, so 2500 - 2000 = 500 is left, and its 10 gold are added to a profile
    // that had none stored.
    EXPECT_EQ(rig.MenuRig::store->getInt("dollars", -1), 500);
    EXPECT_EQ(rig.MenuRig::store->getInt("gold", -1), 10);
    EXPECT_EQ(rig.manager->txt_GoldValue->text(), "10");
}

} // namespace
} // namespace strike::test
