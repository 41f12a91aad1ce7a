#pragma once
// WeaponRecord: one gun as the weapon store lists it and as the first-person kit fires it.
// weapons.json lists them in store order: the record at position i has weaponIndex i (the value
// stored under "selectedWeapon") and is kit weapon number i + 1.

#include "scenes/content/EnumNames.h"

#include <span>
#include <string>
#include <string_view>

namespace strike {

struct WeaponRecord {
    enum class Currency { Cash = 0, Gold = 1 }; // the store's purchase type: "dollars" or "gold"

    // How a locked weapon is bought or unlocked.
    struct Purchase {
        Currency purchaseType = Currency::Cash;
        int weaponPrice = 0;          // [>= 0] in the currency above
        std::string itemSKU;          // preference key of the rewarded-video counter; unique
        bool isOnWatchVideos = false; // carried for the store; the video panel shows for every locked weapon
        int videosCount = 0;          // [>= 1 when purchasable] rewarded videos that unlock the weapon
    };

    // What the kit needs to fire it. Seconds, world units, hit points.
    struct Kit {
        int magazine = 0;        // [>= 1 for a gun] rounds in a full magazine
        int roundsPerReload = 0; // [1, magazine] rounds one reload puts in (a shotgun loads one shell)
        int reserve = 0;         // [>= 0] spare rounds carried at mission start
        float fireRate = 1.f;    // [> 0] shots per second while fire is held
        bool automatic = false;  // keeps firing while held; otherwise one shot per press
        float damage = 0.f;      // [> 0] hit points per pellet on a body hit
        int pellets = 1;         // [>= 1] rays per shot
        float spread = 0.f;      // [0, 45] degrees of cone around the aim direction
        float range = 0.f;       // [> 0] farthest hit
        bool silenced = false;   // enemies do not hear it
        float reloadTime = 0.f;  // [>= 0] seconds per reload
        bool melee = false;      // a blade: no magazine, hits within range
    };

    // Store fields.
    std::string weaponName;            // shown name, list-button name and ownership key; unique
    std::string model;                 // showcase and first-person model name
    std::string icon;                  // sprite name on the list button
    int weaponDamage = 0;              // [>= 0] shown on the statistics panel
    int weaponClipSize = 0;            // [>= 0] shown; equals kit.magazine
    int weaponRange = 0;               // [>= 0] shown
    int weaponIndex = 0;               // position in the store list (set by the loader from file order)
    bool isWeaponPurchaseable = false; // false: free and owned from the start
    Purchase purchasingAttributes;

    int kitNumber = 1; // weaponIndex + 1 (set by the loader)
    Kit kit;
};

// JSON spellings of the purchase type: "cash", "gold".
std::span<const EnumName<WeaponRecord::Currency>> currencyNames();

} // namespace strike
