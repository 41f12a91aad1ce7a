#pragma once
// StoreRecord: store.json, the currency store's tabs and packs as the menu shows them. Sprite
// fields name pictures under pictures/ (without ".png"); a missing picture leaves its widget
// plain.

#include "scenes/content/WeaponRecord.h"

#include <string>
#include <vector>

namespace strike {

struct StorePackRecord {
    std::string itemName;
    WeaponRecord::Currency purchaseType = WeaponRecord::Currency::Cash; // what the price is paid in
    int itemQuantity = 0;                                               // [>= 1] added under itemKey
    std::string itemSprite;                                             // picture name
    int itemPrice = 0;                                                  // [>= 0]
    std::string itemKey; // profile key that receives the quantity: "dollars", "gold", "Grenades", ...
    bool isItemAvaiableOnRewardedVideo = false; // carried; no pack is granted for videos
    int totalVideosCount = 0;                   // [>= 0] carried
};

struct StoreCategoryRecord {
    std::string category;                                    // tab caption and panel name; unique
    std::string sprSelected, sprUnSelected, sprCategoryIcon; // picture names
    bool haveSubCategories = false;
    std::vector<StorePackRecord> subCategories; // display order
};

struct StoreRecord {
    std::vector<StoreCategoryRecord> categories; // tab order; the tab at position 1 opens first
};

} // namespace strike
