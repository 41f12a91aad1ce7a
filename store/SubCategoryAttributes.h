#pragma once
// SubCategoryAttributes: one pack of the currency store. Buying it takes itemPrice from the
// currency of purchaseType and adds itemQuantity to the profile value under itemKey ("dollars",
// "gold", "Grenades", ...).

#include "platform/ui/Sprite.h"
#include "store/PurchaseType.h"
#include "store/WatchVideoAttributes.h"

#include <memory>
#include <string>

namespace strike {

struct SubCategoryAttributes {
    std::string itemName;
    PurchaseType purchaseType = PurchaseType::Cash;
    int itemQuantity = 0;
    std::shared_ptr<const Sprite> itemSprite;
    int itemPrice = 0;
    std::string itemKey;
    WatchVideoAttributes watchVideo;
};

} // namespace strike
