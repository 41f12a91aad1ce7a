/*
 * Shows one weapon's state from the profile and forwards presses: WeaponStore fills the button
 * through InitWeapon, runs that again once the weapon becomes owned, and receives the button
 * itself from OnWeapon as the new choice.
 */
#include "store/WeaponItem.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "profile/GameConfiguration.h"
#include "store/WeaponStore.h"

namespace strike {

void WeaponItem::awake() {
    Ref<WeaponItem> self = this;
    if (Button* button = btn_weapon.get())
        button->onClick().addListener([self] {
            if (WeaponItem* item = self.get()) item->OnWeapon();
        });
}

void WeaponItem::InitWeapon(const Weapon& w, WeaponStore& m) {
    weaponAttributes = w;
    manager = &m;
    gameObject().setName(w.weaponName);
    if (Image* icon = img_Weapon.get()) icon->setSprite(w.weaponIcon);
    // Must come before the lock mark is set below, which reads the same key; otherwise a free
    // weapon not yet stored as owned would show as locked.
    if (!w.isWeaponPurchaseable) GameConfiguration::SetIntegerGameKeyValue(w.weaponName, 1);
    SetSelectedPanel(GameConfiguration::GetIntegerGameKeyValue(GameConfiguration::gameSelectedWeapon) ==
                     w.weaponIndex);
    SetLockedPanel(GameConfiguration::GetIntegerGameKeyValue(w.weaponName) != 1);
}

void WeaponItem::SetSelectedPanel(bool val) {
    if (GameObject* mark = pnl_Selected.get()) mark->setActive(val);
}

void WeaponItem::SetLockedPanel(bool val) {
    if (GameObject* mark = pnl_Locked.get()) mark->setActive(val);
}

void WeaponItem::OnWeapon() {
    GameConfiguration::PlayButtonSound();
    if (WeaponStore* store = manager.get()) store->InitWeapon(*this);
}

} // namespace strike
