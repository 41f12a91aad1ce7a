#pragma once
// GameContent: every content record of the game, as loaded from the content folder. Built once by
// loadContent and read by the scene builders and the menus; plain values, safe to copy.

#include "scenes/content/AdsRecord.h"
#include "scenes/content/CrossPromotionRecord.h"
#include "scenes/content/EnemyTemplateRecord.h"
#include "scenes/content/GrenadeRecord.h"
#include "scenes/content/LevelRecord.h"
#include "scenes/content/MenuRecord.h"
#include "scenes/content/StoreRecord.h"
#include "scenes/content/WeaponRecord.h"

#include <string_view>
#include <vector>

namespace strike {

struct GameContent {
    std::vector<LevelRecord> levels;          // sorted by number: levels[n - 1] is level n
    std::vector<WeaponRecord> weapons;        // store order: weapons[i] has weaponIndex i
    std::vector<GrenadeRecord> grenades;      // grenade first, flash-bang second
    std::vector<EnemyTemplateRecord> enemies; // the templates spawners clone
    AdsRecord ads;                            // the advertising network's settings
    CrossPromotionRecord crossPromotion;      // the more-games overlay's addresses
    MenuRecord menu;                          // the menu's addresses and slider range
    StoreRecord store;                        // the currency store's tabs and packs

    // Level `number` (1-based), or null.
    const LevelRecord* findLevel(int number) const;
    const EnemyTemplateRecord* findEnemy(std::string_view name) const;
};

} // namespace strike
