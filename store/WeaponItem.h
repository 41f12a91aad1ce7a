#pragma once
// WeaponItem: one weapon's button in the weapon store's list, copied from the list template. It
// shows the weapon's icon, a lock mark while the weapon is not owned and a selection mark; a
// press puts its weapon on display.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "store/Weapon.h"

namespace strike {

class Button;
class GameObject;
class Image;
class WeaponStore;

class WeaponItem : public Behaviour {
public:
    WeaponItem() = default;
    WeaponItem(const WeaponItem& other) = default;

    // --- set on the list template ---
    Ref<Image> img_Weapon;
    Ref<Button> btn_weapon;
    Ref<GameObject> pnl_Locked;
    Ref<GameObject> pnl_Selected;
    // --- set by InitWeapon ---
    Weapon weaponAttributes;
    Ref<WeaponStore> manager;

    // Names the button after the weapon, marks a free weapon owned and sets both marks from the
    // profile.
    void InitWeapon(const Weapon& w, WeaponStore& m);
    void SetSelectedPanel(bool val);
    void SetLockedPanel(bool val);
    void OnWeapon();

protected:
    void awake() override;
};

} // namespace strike
