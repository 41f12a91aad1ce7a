/*
 * Runs the weapon screen around one displayed weapon, held as its list button in
 * currentWeaponItem_. Every choice goes through InitWeapon, which sets that button and then
 * redraws the statistics, the model and the selection mark from it. Ownership, the equipped index,
 * balances and video counts live in the profile and are read afresh at each redraw, so handlers
 * write the profile first and refresh afterwards. Buying and unlocking by video both end in
 * refreshAfterOwnership, which updates the list button as well as the display.
 */
#include "store/WeaponStore.h"

#include "ads/AdsManager.h"
#include "menu/FadeInOut.h"
#include "menu/UILoading.h"
#include "menu/UIManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "profile/GameConfiguration.h"
#include "store/WeaponItem.h"

namespace strike {

namespace {

using Config = GameConfiguration;

bool owned(const Weapon& w) { return Config::GetIntegerGameKeyValue(w.weaponName) == 1; }

int equippedIndex() { return Config::GetIntegerGameKeyValue(Config::gameSelectedWeapon); }

void setText(const Ref<Text>& label, std::string text) {
    if (Text* t = label.get()) t->setText(std::move(text));
}

void setInteractable(const Ref<Button>& button, bool on) {
    if (Button* b = button.get()) b->setInteractable(on);
}

void setShown(GameObject* object, bool on) {
    if (object) object->setActive(on);
}

std::string videoCount(const Weapon& w) {
    const WeaponPurchaseable& p = w.purchasingAttributes;
    return std::to_string(Config::GetIntegerGameKeyValue(p.iAP.itemSKU)) + " / " +
           std::to_string(p.videosCount);
}

} // namespace

void WeaponStore::awake() {
    Ref<WeaponStore> self = this;
    // bind takes self by reference but each listener copies it, because the listeners outlive
    // awake and its locals.
    auto bind = [&self](const Ref<Button>& button, void (WeaponStore::*handler)()) {
        if (Button* b = button.get())
            b->onClick().addListener([self, handler] {
                if (WeaponStore* store = self.get()) (store->*handler)();
            });
    };
    bind(btn_SelectWeapon, &WeaponStore::OnSelectWeapon);
    bind(btn_Next, &WeaponStore::OnNext);
    bind(btn_InfoVideo, &WeaponStore::OnInfo);
    bind(btn_WatchVideo, &WeaponStore::OnWatchVideo);
}

void WeaponStore::InitWeaponStore() {
    GameObject* item = itemWeapon.get();
    if (!item || !item->getComponent<WeaponItem>()) {
        Log::error("WeaponStore: itemWeapon is missing or has no WeaponItem; the weapon list stays empty");
        return;
    }
    for (const Weapon& record : weapons) {
        GameObject& copy = scene().instantiate(*item);
        copy.transform().setParent(pnl_WeaponShowCase.get(), false);
        copy.setActive(true);
        WeaponItem& button = *copy.getComponent<WeaponItem>();
        ref_Weapons.push_back(&button);
        button.InitWeapon(record, *this);
    }
    if (ref_Weapons.empty()) return;
    const int stored = equippedIndex();
    // A damaged or old profile may name a weapon that is not in the list: weapon 0 shows instead.
    const bool inList = stored >= 0 && static_cast<std::size_t>(stored) < ref_Weapons.size();
    if (!inList)
        Log::warning("WeaponStore: \"selectedWeapon\" is ", stored, ", not a position in the list of ",
                     ref_Weapons.size(), " weapons; showing weapon 0");
    // Runs after the loop because it clears the selection mark across the whole list. With four
    // weapons a stored 3 shows weapon 3, while 4 or -1 shows weapon 0.
    InitWeapon(*ref_Weapons[inList ? static_cast<std::size_t>(stored) : 0]);
}

// currentWeaponItem_ is set first, since the three calls below reach the weapon through
// displayed(). Showing a weapon does not equip it: nothing here writes the profile.
void WeaponStore::InitWeapon(WeaponItem& w) {
    currentWeaponItem_ = &w;
    InitWeaponStats();
    SetWeaponModel();
    SetWeaponsSelectedPanel();
}

// Points into the list button's own copy of the record, so the result lasts only as long as that
// button. Null means no weapon is on display, and callers test for it.
const Weapon* WeaponStore::displayed() const {
    const WeaponItem* item = currentWeaponItem_.get();
    return item ? &item->weaponAttributes : nullptr;
}

bool WeaponStore::displayedOwned() const {
    const Weapon* w = displayed();
    return w && owned(*w);
}

void WeaponStore::InitWeaponStats() {
    const Weapon* w = displayed();
    if (!w) return;
    setText(txt_WeaponName, w->weaponName);
    setText(txt_WeaponDamage, std::to_string(w->weaponDamage));
    setText(txt_WeaponClip, std::to_string(w->weaponClipSize));
    setText(txt_WeaponRange, std::to_string(w->weaponRange));
    if (w->isWeaponPurchaseable && !owned(*w))
        showLocked(*w);
    else
        showOwned(*w);
}

// btn_SelectWeapon buys here and equips in showOwned, and txt_WeaponPrice changes its meaning with
// it. The button stays pressable when the balance is too small; purchaseFrom makes that check.
void WeaponStore::showLocked(const Weapon& w) {
    const WeaponPurchaseable& p = w.purchasingAttributes;
    setText(txt_WeaponPrice, std::to_string(p.weaponPrice));
    setText(txt_VideoCount, videoCount(w));
    setShown(pnl_Video.get(), true);
    if (Image* icon = img_WeaponPriceIcon.get()) {
        // Any other currency leaves the icon as it was.
        if (p.purchaseType == PurchaseType::Cash)
            icon->setSprite(spr_Cash);
        else if (p.purchaseType == PurchaseType::Gold)
            icon->setSprite(spr_Gold);
        icon->gameObject().setActive(true);
    }
    setInteractable(btn_SelectWeapon, true);
    setInteractable(btn_Next, false);
}

// With index 2 stored, weapon 2 reads "Equipped" with Next pressable and select off; weapon 1, if
// owned, reads "Equip" with the two reversed.
void WeaponStore::showOwned(const Weapon& w) {
    setShown(pnl_Video.get(), false);
    const bool equipped = equippedIndex() == w.weaponIndex;
    setText(txt_WeaponPrice, equipped ? "Equipped" : "Equip");
    setInteractable(btn_SelectWeapon, !equipped);
    setInteractable(btn_Next, equipped);
    if (Image* icon = img_WeaponPriceIcon.get()) icon->gameObject().setActive(false);
}

// Hides the models of all records before showing one, so a model shared by two records still ends
// up visible.
void WeaponStore::SetWeaponModel() {
    for (const Weapon& record : weapons)
        setShown(record.weaponObj.get(), false);
    if (const Weapon* w = displayed()) setShown(w->weaponObj.get(), true);
}

// The mark follows the owned weapon last displayed, which need not be the equipped one. Free
// weapons pass the test because WeaponItem::InitWeapon has already stored 1 under their name.
void WeaponStore::SetWeaponsSelectedPanel() {
    // A locked weapon on display leaves the mark on the last owned weapon shown.
    if (!displayedOwned()) return;
    for (const Ref<WeaponItem>& item : ref_Weapons)
        if (WeaponItem* i = item.get()) i->SetSelectedPanel(false);
    if (WeaponItem* current = currentWeaponItem_.get()) current->SetSelectedPanel(true);
}

void WeaponStore::OnSelectWeapon() {
    const Weapon* w = displayed();
    if (!w) return;
    if (w->isWeaponPurchaseable && !owned(*w)) {
        BuyWeapon();
        Config::PlayButtonSound();
        return;
    }
    // Stored before the redraw, because showOwned compares this value with weaponIndex to choose
    // the label and enable Next.
    Config::SetIntegerGameKeyValue(Config::gameSelectedWeapon, w->weaponIndex);
    InitWeapon(*currentWeaponItem_);
    Config::PlayButtonSound();
}

void WeaponStore::BuyWeapon() {
    const Weapon* w = displayed();
    if (!w) return;
    if (w->purchasingAttributes.purchaseType == PurchaseType::Cash)
        PurchaseByCash();
    else
        PurchaseByGold();
    Config::PlayButtonSound();
}

void WeaponStore::PurchaseByCash() { purchaseFrom(Config::gameCashKey); }

void WeaponStore::PurchaseByGold() { purchaseFrom(Config::gameGoldKey); }

// The balance check precedes the first write, so a refusal leaves the profile untouched. A balance
// of 500 covers a price of 500 and drops to 0, while 499 buys nothing. The price goes in negated,
// as a change to the balance.
void WeaponStore::purchaseFrom(const std::string& currencyKey) {
    const Weapon* w = displayed();
    if (!w) return;
    const int price = w->purchasingAttributes.weaponPrice;
    if (Config::GetIntegerGameKeyValue(currencyKey) < price) return;
    Config::SetVariableIntegerGameKeyValue(currencyKey, -price);
    Config::SetIntegerGameKeyValue(w->weaponName, 1);
    // A bought weapon is equipped at once.
    Config::SetIntegerGameKeyValue(Config::gameSelectedWeapon, w->weaponIndex);
    refreshAfterOwnership();
    if (UIManager* menu = UIManager::Instance()) menu->UpdateValues();
}

// The displayed weapon's button and the display itself, after the weapon became owned.
void WeaponStore::refreshAfterOwnership() {
    WeaponItem* current = currentWeaponItem_.get();
    if (!current) return;
    // A copy, because InitWeapon assigns its argument to weaponAttributes and would otherwise be
    // handed that very member. That call clears the lock mark; the next redraws the price area and
    // moves the selection mark here.
    const Weapon record = current->weaponAttributes;
    current->InitWeapon(record, *this);
    InitWeapon(*current);
}

// Relies on showLocked and showOwned to keep btn_Next off unless the displayed weapon is equipped.
// Without a menu nothing happens, not even the sound.
void WeaponStore::OnNext() {
    UIManager* menu = UIManager::Instance();
    if (!menu) return;
    if (FadeInOut* showcase = menu->wsFade.get()) showcase->SetAlpha(0.f, kShowcaseFade);
    menu->GoToScreen(UIScreenType::Loading);
    // The loading screen loads the mission.
    if (UILoading* loading = engine().findObjectOfType<UILoading>())
        loading->Init();
    else
        Log::error("WeaponStore: the menu has no loading screen; the mission is not loaded");
    menu->SetWeaponSelection(false);
    Config::PlayButtonSound();
}

// The OK button looks the menu up again when pressed instead of keeping this pointer, so a press
// that finds no menu does nothing.
void WeaponStore::tell(PopupInEffects edge, const std::string& title, const std::string& text) {
    UIManager* menu = UIManager::Instance();
    if (!menu) return;
    menu->ShowPopup(edge, UIPopupType::OneButtonPopup, title, text,
                    {{"OK", [] {
                          if (UIManager* m = UIManager::Instance()) m->DismissPopup();
                      }}});
}

void WeaponStore::OnInfo() {
    Config::PlayButtonSound();
    const Weapon* w = displayed();
    if (!w) return;
    tell(PopupInEffects::Top, "Information",
         "Watch " + std::to_string(w->purchasingAttributes.videosCount) +
             " Rewarded Videos to unlock this weapon.");
}

// One popup covers both a missing ads manager and no video being ready. The reward callback holds
// a Ref, so a reward that finds the store gone counts nothing.
void WeaponStore::OnWatchVideo() {
    Config::PlayButtonSound();
    AdsManager* ads = AdsManager::Instance.get();
    if (ads && ads->HasRewardedVideo()) {
        Ref<WeaponStore> self = this;
        ads->ShowRewardedAd([self] {
            if (WeaponStore* store = self.get()) store->OnVideoCompleted();
        });
        return;
    }
    tell(PopupInEffects::Bottom, "Sorry",
         "Right now rewarded video is not available.\n Please try later or check your internet connection.");
}

void WeaponStore::OnVideoCompleted() {
    const Weapon* w = displayed();
    if (!w) return;
    const std::string& sku = w->purchasingAttributes.iAP.itemSKU;
    // Stored before the call below, which reads the count back from the profile.
    Config::SetIntegerGameKeyValue(sku, Config::GetIntegerGameKeyValue(sku) + 1);
    UpdateVideoStats();
}

// With videosCount 5, a count of 3 changes the text to "3 / 5" and a count of 5 unlocks the
// weapon.
void WeaponStore::UpdateVideoStats() {
    const Weapon* w = displayed();
    if (!w) return;
    if (Config::GetIntegerGameKeyValue(w->purchasingAttributes.iAP.itemSKU) ==
        w->purchasingAttributes.videosCount)
        UnlockWeapon();
    else
        setText(txt_VideoCount, videoCount(*w));
}

// Takes no currency and leaves the video count as it is. The refresh hides the video panel, as the
// weapon now counts as owned.
void WeaponStore::UnlockWeapon() {
    const Weapon* w = displayed();
    if (!w) return;
    Config::SetIntegerGameKeyValue(w->weaponName, 1);
    // Unlocked, not equipped: the label reads "Equip".
    refreshAfterOwnership();
    tell(PopupInEffects::Top, "Congratulations", "You have successfully unlock this weapon .");
}

} // namespace strike
