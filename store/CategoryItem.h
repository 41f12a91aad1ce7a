#pragma once
// CategoryItem: one tab of the currency store, copied from the tab template once per category.
// A press raises onCategory with the tab; the store then selects it and shows its packs. While
// selected the tab is opaque and lets presses through its canvas group, so it cannot be pressed
// again; the other tabs are drawn at 0.35 opacity.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UiEvent.h"

#include <memory>
#include <string>

namespace strike {

class Button;
class CanvasGroup;
class Text;

class CategoryItem : public Behaviour {
public:
    using OnCategory = UiEvent<CategoryItem&>;

    CategoryItem() = default;
    CategoryItem(const CategoryItem& other) = default;

    OnCategory onCategory;
    // --- set on the tab template ---
    Ref<Button> btn_Category;
    std::shared_ptr<const Sprite> spr_Selected;
    std::shared_ptr<const Sprite> spr_UnSelected;
    Ref<CanvasGroup> canvasGroup; // replaced by the tab's own canvas group when it has one
    Ref<Text> txt_CategoryName;
    std::string category;

    // The button shows `spr`; the caption and `category` become `name`.
    void InitCategory(const std::shared_ptr<const Sprite>& spr, const std::string& name);
    void OnCategoryClick();
    const std::string& GetCategory() const { return category; }
    // The tab button's picture.
    void setPicture(const std::shared_ptr<const Sprite>& spr);

protected:
    void awake() override;
};

} // namespace strike
