/*
 * Fills one pack's view and turns a press on its button into a purchase: InitItem stores the pack
 * and its category, OnCategory passes the stored pack on, and UIStore reads the category back to
 * find the panel.
 */
#include "store/UIStoreSubCategory.h"

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "profile/GameConfiguration.h"
#include "store/GameStoreManager.h"

namespace strike {

void UIStoreSubCategory::awake() {
    Ref<UIStoreSubCategory> self = this;
    if (Button* button = btn_Category.get())
        button->onClick().addListener([self] {
            if (UIStoreSubCategory* pack = self.get()) pack->OnCategory();
        });
}

// Must run before a press can buy this pack, since until then itemAttributes holds a default one
// with price and quantity 0.
void UIStoreSubCategory::InitItem(const std::string& cate, const std::shared_ptr<const Sprite>&,
                                  const SubCategoryAttributes& item) {
    category = cate;
    itemAttributes = item;
    if (Text* title = txt_Tittle.get()) title->setText(item.itemName);
    if (Image* picture = spr_Image.get()) picture->setSprite(item.itemSprite);
    if (Text* description = txt_Description.get())
        description->setText("+ " + std::to_string(item.itemQuantity) + " " + cate);
    if (Text* price = txt_Price.get()) price->setText(std::to_string(item.itemPrice));
    // A bare number does not say whether the pack costs cash or gold.
    if (Image* currency = img_PriceIcon.get()) {
        // Any value other than Cash picks spr_Gold on the next line, so an unknown currency has
        // its icon hidden instead of passing for gold.
        const bool known = item.purchaseType == PurchaseType::Cash || item.purchaseType == PurchaseType::Gold;
        currency->setSprite(item.purchaseType == PurchaseType::Cash ? spr_Cash : spr_Gold);
        currency->gameObject().setActive(known);
    }
}

void UIStoreSubCategory::OnCategory() {
    GameConfiguration::PlayButtonSound();
    if (GameStoreManager* manager = GameStoreManager::Instance()) manager->PurchaseProduct(itemAttributes);
}

} // namespace strike
