#pragma once
// WeaponPurchaseable: how a locked weapon is bought — its price and currency — or unlocked by
// watching videosCount rewarded videos.

#include "store/IAPAttributes.h"
#include "store/PurchaseType.h"

namespace strike {

struct WeaponPurchaseable {
    PurchaseType purchaseType = PurchaseType::Cash; // Cash pays from "dollars", any other value from "gold"
    int weaponPrice = 0;                            // in the currency above
    IAPAttributes iAP;
    bool isOnWatchVideos = false; // carried; the video panel shows for every locked weapon
    int videosCount = 0;          // rewarded videos that unlock the weapon
};

} // namespace strike
