#pragma once
// WeaponReader: weapons.json into the store-ordered weapon records and the two grenades, with the
// checks the store and the kit rely on: unique ownership and video keys, a free first weapon, a
// kit weapon 6 for the secondary gun, magazines that match the shown clip size.

#include "scenes/content/FileErrors.h"
#include "scenes/content/GrenadeRecord.h"
#include "scenes/content/JsonValueReading.h"
#include "scenes/content/WeaponRecord.h"

#include <vector>

namespace strike {

inline constexpr std::size_t kMinimumWeapons = 6; // "SecondaryWeapon" 5 is kit weapon 6

struct WeaponsFile {
    std::vector<WeaponRecord> weapons;
    std::vector<GrenadeRecord> grenades;
};

WeaponsFile readWeaponsFile(FileErrors& errors, const Json& root);

} // namespace strike
