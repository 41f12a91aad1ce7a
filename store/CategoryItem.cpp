/*
 * Connects a store tab's button to its onCategory event and fills in the tab's picture, caption
 * and category name.
 */
#include "store/CategoryItem.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace strike {

void CategoryItem::awake() {
    if (CanvasGroup* own = getComponent<CanvasGroup>()) canvasGroup = own;
    // The listener holds a Ref instead of a bare this and tests it at each click before using the
    // tab.
    Ref<CategoryItem> self = this;
    if (Button* button = btn_Category.get())
        button->onClick().addListener([self] {
            if (CategoryItem* tab = self.get()) tab->OnCategoryClick();
        });
}

void CategoryItem::InitCategory(const std::shared_ptr<const Sprite>& spr, const std::string& name) {
    setPicture(spr);
    category = name;
    if (Text* caption = txt_CategoryName.get()) caption->setText(name);
}

void CategoryItem::setPicture(const std::shared_ptr<const Sprite>& spr) {
    // The picture is the Image on the button's own object; without a button or an Image nothing
    // changes.
    if (Button* button = btn_Category.get())
        if (Image* picture = button->gameObject().getComponent<Image>()) picture->setSprite(spr);
}

void CategoryItem::OnCategoryClick() { onCategory.invoke(*this); }

} // namespace strike
