// The two stores on their screens: the weapon store on the weapon selection, with the list
// button's marks, the statistics and video panels and one showcase model per weapon; the currency
// store on the store screen, with its tabs and packs from store.json; and the store manager that
// carries out pack purchases for the whole game.

#include "menu/UIManager.h"
#include "platform/core/Log.h"
#include "platform/ui/CanvasGroup.h"
#include "scenes/content/GameContent.h"
#include "scenes/menu/MenuBuild.h"
#include "store/CategoryItem.h"
#include "store/GameStoreManager.h"
#include "store/UIStore.h"
#include "store/UIStoreSubCategory.h"
#include "store/WeaponItem.h"
#include "store/WeaponStore.h"

#include <map>

namespace strike::menu_scene {

namespace {

// Only Gold is tested for, so every other currency value in the content comes out as Cash. Weapons
// and store packs both go through here, so a currency added to WeaponRecord needs its own case or
// it will be priced in cash.
PurchaseType purchaseTypeOf(WeaponRecord::Currency currency) {
    return currency == WeaponRecord::Currency::Gold ? PurchaseType::Gold : PurchaseType::Cash;
}

// The named part under `parent`'s object (a path of names), or null with a log line naming it.
template <class T> T* part(Transform& parent, std::string_view path) {
    // A missing path and an object that lacks a T end the same way: one log line and null. The
    // build carries on with the null stored in the caller's field, so a renamed menu part shows up
    // in the log and not as a compile error.
    Transform* t = parent.find(path);
    T* found = t ? t->gameObject().getComponent<T>() : nullptr;
    if (!found) Log::error("buildMenuScene: the menu has no ", path, " under ", parent.gameObject().name());
    return found;
}

// The counterpart of part() for fields that hold the whole object, such as panels that are
// switched on and off or items used as patterns; no component is checked for.
GameObject* object(Transform& parent, std::string_view path) {
    Transform* t = parent.find(path);
    if (!t) Log::error("buildMenuScene: the menu has no ", path, " under ", parent.gameObject().name());
    return t ? &t->gameObject() : nullptr;
}

// Pictures named by content, each loaded once.
class Pictures {
public:
    // Keeps a reference to the build, not a copy, so the MenuBuild has to outlive this object.
    explicit Pictures(const MenuBuild& b) : b_(b) {}
    SpritePtr operator()(const std::string& name) {
        // Content may leave a picture out; an empty name gives null without touching the disk or
        // the cache.
        if (name.empty()) return nullptr;
        // try_emplace adds a null entry only when the name is new, and only then is the file
        // loaded into it. The second weapon or pack with the same name gets the stored pointer. A
        // load that gives null is remembered too, so it isn't tried again.
        auto [at, added] = cache_.try_emplace(name);
        if (added) at->second = loadPicture(b_.contentDir, name);
        return at->second;
    }

private:
    const MenuBuild& b_;
    std::map<std::string, SpritePtr> cache_;
};

// Copies one content record into the store's own form. The model may be null; the weapon is still
// listed, just without an object to show.
Weapon storeWeapon(const WeaponRecord& r, GameObject* model, Pictures& pictures) {
    Weapon w;
    w.weaponName = r.weaponName;
    w.weaponObj = model;
    w.weaponIcon = pictures(r.icon);
    w.weaponDamage = r.weaponDamage;
    w.weaponClipSize = r.weaponClipSize;
    w.weaponRange = r.weaponRange;
    w.weaponIndex = r.weaponIndex;
    w.isWeaponPurchaseable = r.isWeaponPurchaseable;
    const WeaponRecord::Purchase& p = r.purchasingAttributes;
    w.purchasingAttributes.purchaseType = purchaseTypeOf(p.purchaseType);
    w.purchasingAttributes.weaponPrice = p.weaponPrice;
    w.purchasingAttributes.iAP.itemSKU = p.itemSKU;
    w.purchasingAttributes.isOnWatchVideos = p.isOnWatchVideos;
    w.purchasingAttributes.videosCount = p.videosCount;
    return w;
}

// Packs keep their order from the content, and a category without packs gets an empty list.
// Pictures repeated across categories come from the shared cache.
StoreCategory storeCategory(const StoreCategoryRecord& r, Pictures& pictures) {
    StoreCategory c;
    c.category = r.category;
    c.sprSelected = pictures(r.sprSelected);
    c.sprUnSelected = pictures(r.sprUnSelected);
    c.sprCategoryIcon = pictures(r.sprCategoryIcon);
    c.haveSubCategories = r.haveSubCategories;
    for (const StorePackRecord& p : r.subCategories) {
        SubCategoryAttributes pack;
        pack.itemName = p.itemName;
        pack.purchaseType = purchaseTypeOf(p.purchaseType);
        pack.itemQuantity = p.itemQuantity;
        pack.itemSprite = pictures(p.itemSprite);
        pack.itemPrice = p.itemPrice;
        pack.itemKey = p.itemKey;
        // Filled by position: the flag first, then the count. A pack offered for three videos
        // becomes {true, 3}.
        pack.watchVideo = {p.isItemAvaiableOnRewardedVideo, p.totalVideosCount};
        c.subCategories.push_back(std::move(pack));
    }
    return c;
}

void attachWeaponStore(MenuBuild& b, Pictures& pictures) {
    Transform* found = b.root.find("WeaponSelection");
    // A menu without this screen gets no weapon store, and nothing is logged.
    if (!found) return;
    Transform& s = *found;
    GameObject* item = object(s, "itemWeapon");
    // The item's fields are set before the store is handed the object. If the item is missing, the
    // store is still added, with a null itemWeapon.
    if (item) {
        WeaponItem& button = item->addComponent<WeaponItem>();
        button.img_Weapon = part<Image>(item->transform(), "img_Weapon");
        button.btn_weapon = item->getComponent<Button>();
        button.pnl_Locked = object(item->transform(), "pnl_Locked");
        button.pnl_Selected = object(item->transform(), "pnl_Selected");
    }
    WeaponStore& store = s.gameObject().addComponent<WeaponStore>();
    store.itemWeapon = item;
    store.pnl_WeaponShowCase = s.find("ListPanel/Viewport/pnl_WeaponShowCase");
    store.spr_Cash = b.art.cash;
    store.spr_Gold = b.art.gold;
    store.txt_WeaponName = part<Text>(s, "StatsPanel/txt_WeaponName");
    store.txt_WeaponDamage = part<Text>(s, "StatsPanel/txt_WeaponDamage");
    store.txt_WeaponClip = part<Text>(s, "StatsPanel/txt_WeaponClip");
    store.txt_WeaponRange = part<Text>(s, "StatsPanel/txt_WeaponRange");
    store.txt_VideoCount = part<Text>(s, "StatsPanel/pnl_Video/txt_VideoCount");
    store.pnl_Video = object(s, "StatsPanel/pnl_Video");
    store.btn_InfoVideo = part<Button>(s, "StatsPanel/pnl_Video/btn_InfoVideo");
    store.btn_WatchVideo = part<Button>(s, "StatsPanel/pnl_Video/btn_WatchVideo");
    store.btn_SelectWeapon = part<Button>(s, "btn_SelectWeapon");
    store.txt_WeaponPrice = part<Text>(s, "btn_SelectWeapon/txt_WeaponPrice");
    store.img_WeaponPriceIcon = part<Image>(s, "btn_SelectWeapon/img_WeaponPriceIcon");
    store.btn_Next = part<Button>(s, "btn_Next");
    // Without content the store is fully wired but its weapon list stays empty.
    if (!b.content) return;
    // The showcase holds one model per weapon, named after it, in list order.
    GameObject* showcase = b.manager.weaponShowCase.get();
    // buildShowcase sets weaponShowCase and names each model after its weapon, so it has to run
    // first; otherwise every weapon gets a null model.
    Transform* turntable = showcase ? showcase->transform().find("Turntable") : nullptr;
    for (const WeaponRecord& r : b.content->weapons) {
        Transform* model = turntable ? turntable->find(r.weaponName) : nullptr;
        // A weapon without a model is still added, so indexes match the content list, which
        // buildShowcase also uses to pick the equipped model. With three weapons and no model for
        // the second, the list has three entries and only weapons[1].weaponObj is null.
        store.weapons.push_back(storeWeapon(r, model ? &model->gameObject() : nullptr, pictures));
    }
}

// Works in the same order as attachWeaponStore: prepare the tab and pack items, add the store
// component and point it at them, then fill the list from content.
void attachCurrencyStore(MenuBuild& b, Pictures& pictures) {
    Transform* found = b.root.find("Store");
    if (!found) return;
    Transform& s = *found;
    GameObject* tab = object(s, "item_MainCategory");
    if (tab) {
        // The tab's own canvas group dims it and lets presses through while it is selected.
        tab->addComponent<CanvasGroup>();
        CategoryItem& item = tab->addComponent<CategoryItem>();
        item.btn_Category = tab->getComponent<Button>();
        item.txt_CategoryName = part<Text>(tab->transform(), "txt_CategoryName");
    }
    GameObject* pack = object(s, "item_SubCategory");
    if (pack) {
        UIStoreSubCategory& view = pack->addComponent<UIStoreSubCategory>();
        Transform& p = pack->transform();
        view.txt_Tittle = part<Text>(p, "txt_Tittle");
        view.spr_Image = part<Image>(p, "spr_Image");
        view.txt_Description = part<Text>(p, "txt_Description");
        view.btn_Category = part<Button>(p, "btn_Category");
        view.txt_Price = part<Text>(p, "btn_Category/txt_Price");
        view.img_PriceIcon = part<Image>(p, "btn_Category/img_PriceIcon");
        view.spr_Cash = b.art.cash;
        view.spr_Gold = b.art.gold;
    }
    UIStore& store = s.gameObject().addComponent<UIStore>();
    store.item_MainCategory = tab;
    store.item_SubCategory = pack;
    store.pnl_SubCategory = object(s, "pnl_SubCategory");
    store.parent_MainCategory = s.find("parent_MainCategory");
    store.parent_SubCategory = s.find("parent_SubCategory");
    store.btn_Back = part<Button>(s, "btn_Back");
    if (!b.content) return;
    for (const StoreCategoryRecord& r : b.content->store.categories)
        store.mainCategories.push_back(storeCategory(r, pictures));
}

} // namespace

// Needs the weapon selection and store screens already built under b.root, since both are looked
// up by name.
void buildStores(MenuBuild& b) {
    // One cache serves both stores, so a picture they share is loaded once; it goes away when this
    // function returns.
    Pictures pictures(b);
    attachWeaponStore(b, pictures);
    attachCurrencyStore(b, pictures);
    // The first menu's manager is kept across loads; a later menu's copy removes itself.
    b.scene.createObject("GameStoreManager").addComponent<GameStoreManager>();
}

} // namespace strike::menu_scene
