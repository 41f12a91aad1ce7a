#pragma once
// StoreCategory: one tab of the currency store and its packs, in display order. The caption also
// names the category's pack panel and ends each pack's description.

#include "platform/ui/Sprite.h"
#include "store/SubCategoryAttributes.h"

#include <memory>
#include <string>
#include <vector>

namespace strike {

struct StoreCategory {
    std::string category;
    std::shared_ptr<const Sprite> sprSelected;
    std::shared_ptr<const Sprite> sprUnSelected;   // also the picture the tab starts with
    std::shared_ptr<const Sprite> sprCategoryIcon; // carried
    bool haveSubCategories = false;
    std::vector<SubCategoryAttributes> subCategories;
};

} // namespace strike
