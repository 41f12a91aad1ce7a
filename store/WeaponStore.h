#pragma once
// WeaponStore: the weapon selection screen between level selection and the loading of a
// mission. At scene start it copies one list button per weapon and displays the weapon stored
// under "selectedWeapon" (weapon 0 when that value is no position in the list, as after a damaged
// or old profile). The displayed weapon's statistics, price or equip state and 3D model on the
// showcase follow every choice. An owned weapon is equipped (its index stored under
// "selectedWeapon"); a locked one is bought for cash or gold — a balance equal to the price is
// enough, too little changes nothing — or unlocked by its number of rewarded videos, counted
// under its SKU. Next starts the mission and is pressable only while the displayed weapon is the
// equipped one.
//
// Video rewards arrive later, on the main thread, and count toward the weapon on display when
// they run.

#include "menu/PopupInEffects.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/Sprite.h"
#include "store/Weapon.h"

#include <memory>
#include <string>
#include <vector>

namespace strike {

class Button;
class GameObject;
class Image;
class Text;
class Transform;
class WeaponItem;

class WeaponStore : public Behaviour {
public:
    static constexpr float kShowcaseFade = 0.15f; // seconds

    WeaponStore() = default;
    WeaponStore(const WeaponStore& other) = default;

    // --- set by the scene builder ---
    std::vector<Weapon> weapons; // list order; weapons[i].weaponIndex == i
    Ref<GameObject> itemWeapon;  // list button template, carries a WeaponItem
    Ref<Transform> pnl_WeaponShowCase;
    std::shared_ptr<const Sprite> spr_Cash;
    std::shared_ptr<const Sprite> spr_Gold;
    Ref<Text> txt_WeaponName, txt_WeaponDamage, txt_WeaponClip, txt_WeaponRange;
    Ref<Text> txt_WeaponPrice, txt_VideoCount;
    Ref<Image> img_WeaponPriceIcon;
    Ref<Button> btn_SelectWeapon, btn_Next, btn_InfoVideo, btn_WatchVideo;
    Ref<GameObject> pnl_Video;

    void InitWeaponStore();
    void InitWeapon(WeaponItem& w);
    void InitWeaponStats();
    void SetWeaponModel();
    void SetWeaponsSelectedPanel();
    void OnSelectWeapon();
    void BuyWeapon();
    void PurchaseByCash();
    void PurchaseByGold();
    void OnNext();
    void OnInfo();
    void OnWatchVideo();
    void OnVideoCompleted();
    void UpdateVideoStats();
    void UnlockWeapon();

    WeaponItem* currentWeaponItem() const { return currentWeaponItem_.get(); }
    const std::vector<Ref<WeaponItem>>& weaponItems() const { return ref_Weapons; }

protected:
    void awake() override;
    void start() override { InitWeaponStore(); }

private:
    const Weapon* displayed() const;
    bool displayedOwned() const;
    void showLocked(const Weapon& w);
    void showOwned(const Weapon& w);
    void purchaseFrom(const std::string& currencyKey);
    void refreshAfterOwnership();
    void tell(PopupInEffects edge, const std::string& title, const std::string& text);

    Ref<WeaponItem> currentWeaponItem_;
    std::vector<Ref<WeaponItem>> ref_Weapons;
};

} // namespace strike
