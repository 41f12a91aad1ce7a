#pragma once
// Weapon: one entry of the weapon store, as the scene builder sets it from weapons.json. The
// name is the ownership key (1 = owned) and the list button's name; weaponIndex is the value
// stored under "selectedWeapon" and equals the record's position in the store's list.

#include "platform/core/Ref.h"
#include "platform/ui/Sprite.h"
#include "store/WeaponPurchaseable.h"

#include <memory>
#include <string>

namespace strike {

class GameObject;

struct Weapon {
    std::string weaponName;
    Ref<GameObject> weaponObj; // the model on the weapon showcase; one shows at a time
    std::shared_ptr<const Sprite> weaponIcon;
    int weaponDamage = 0;
    int weaponClipSize = 0;
    int weaponRange = 0;
    int weaponIndex = 0;
    bool isWeaponPurchaseable = false; // false: free, owned once its button is built
    WeaponPurchaseable purchasingAttributes;
};

} // namespace strike
