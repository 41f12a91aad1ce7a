#pragma once
// UIStore: the currency store screen. At scene start it copies one tab per category under
// parent_MainCategory and, for each category with packs, one pack panel named after the
// category under parent_SubCategory with a pack view per pack; then the tab at position 1 is
// selected and its panel shown. A tab press, or the menu's counters through GotoCategory, selects
// a tab and shows the panel whose first pack belongs to its category (panel 0 when none does).
//
// Panels exist only for categories with packs, so ref_SubCategories does not line up with
// ref_mainCategories. Packs go under the panel's scrolling content ("Packs") when it has one.

#include "menu/StoreCategoryTarget.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "store/StoreCategory.h"

#include <string>
#include <vector>

namespace strike {

class Button;
class CategoryItem;
class GameObject;
class Transform;

class UIStore : public Behaviour, public StoreCategoryTarget {
public:
    static constexpr float kUnselectedAlpha = 0.35f;
    static constexpr int kStartTab = 1;

    UIStore() = default;
    UIStore(const UIStore& other) = default;

    // --- set by the scene builder ---
    std::vector<StoreCategory> mainCategories; // tab order
    Ref<GameObject> item_MainCategory;         // tab template, carries a CategoryItem
    Ref<GameObject> item_SubCategory;          // pack view template, carries a UIStoreSubCategory
    Ref<GameObject> pnl_SubCategory;           // pack panel template
    Ref<Transform> parent_MainCategory;
    Ref<Transform> parent_SubCategory;
    Ref<Button> btn_Back;

    void InitGameStore();
    void OnMainCategory(CategoryItem& category);
    void GotoCategory(int index) override;
    void SwitchBetweenMainCategoriesItems(CategoryItem& c);
    void SwitchBetweenSubCategoriesItems(const std::string& category);
    int GetIndexOfCategory(const std::string& category) const;
    void OnBack();

    const std::vector<Ref<CategoryItem>>& mainCategoryItems() const { return ref_mainCategories; }
    const std::vector<Ref<GameObject>>& subCategoryPanels() const { return ref_SubCategories; }

protected:
    void awake() override;
    void start() override { InitGameStore(); }

private:
    void addPanel(const StoreCategory& record);

    std::vector<Ref<CategoryItem>> ref_mainCategories;
    std::vector<Ref<GameObject>> ref_SubCategories;
};

} // namespace strike
