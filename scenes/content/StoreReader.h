#pragma once
// StoreReader: store.json into the currency store's record:
//   {"categories": [{"category", "sprSelected", "sprUnSelected", "sprCategoryIcon"?,
//     "haveSubCategories", "subCategories"?: [{"itemName", "purchaseType": "cash" | "gold",
//     "itemQuantity", "itemSprite"?, "itemPrice", "itemKey",
//     "watchVideo"?: {"isItemAvaiableOnRewardedVideo", "totalVideosCount"}}]}]}
// with at least two categories (the store opens on the second tab), unique category names (a
// panel is found by its category) and packs that add at least 1 for a price of 0 or more.

#include "scenes/content/FileErrors.h"
#include "scenes/content/JsonValueReading.h"
#include "scenes/content/StoreRecord.h"

namespace strike {

inline constexpr std::size_t kMinimumStoreCategories = 2;

StoreRecord readStoreFile(FileErrors& errors, const Json& root);

} // namespace strike
