#pragma once
// UIStoreSubCategory: one pack's view in the currency store, copied from the pack template into
// its category's panel: title, picture, "+ <quantity> <category>" and the price on the buy
// button beside the picture of the currency it is paid in, which hands the pack to
// GameStoreManager.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "store/SubCategoryAttributes.h"

#include <memory>
#include <string>

namespace strike {

class Button;
class Image;
class Text;

class UIStoreSubCategory : public Behaviour {
public:
    UIStoreSubCategory() = default;
    UIStoreSubCategory(const UIStoreSubCategory& other) = default;

    // --- set on the pack template ---
    Ref<Text> txt_Tittle;
    Ref<Image> spr_Image;
    Ref<Text> txt_Description;
    Ref<Text> txt_Price;
    Ref<Button> btn_Category;
    Ref<Image> img_PriceIcon; // optional: the currency's picture beside the price
    std::shared_ptr<const Sprite> spr_Cash, spr_Gold;
    // --- set by InitItem ---
    std::string category;
    SubCategoryAttributes itemAttributes;

    // `icon` is not shown: the pack's own sprite is.
    void InitItem(const std::string& cate, const std::shared_ptr<const Sprite>& icon,
                  const SubCategoryAttributes& item);
    void OnCategory();
    const std::string& GetCategory() const { return category; }

protected:
    void awake() override;
};

} // namespace strike
