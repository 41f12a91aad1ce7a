/*
 * Builds the currency store from mainCategories and then keeps one tab and one pack panel in step.
 * Tabs and panels are made once, as active copies of hidden templates; later selections only
 * restyle and toggle those copies. A press and GotoCategory both end in the same two switch calls,
 * tab first and panel second. The caption links the two lists: it goes from the record into the
 * tab and into each pack view, and a panel is found by comparing the two.
 */
#include "store/UIStore.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "profile/GameConfiguration.h"
#include "store/CategoryItem.h"
#include "store/UIStoreSubCategory.h"

namespace strike {

namespace {

// A copy of `original` under `parent`, shown (templates are kept hidden).
GameObject& copyUnder(Scene& scene, const GameObject& original, Transform* parent) {
    GameObject& copy = scene.instantiate(original);
    copy.transform().setParent(parent, false);
    copy.setActive(true);
    return copy;
}

} // namespace

void UIStore::awake() {
    Ref<UIStore> self = this;
    if (Button* back = btn_Back.get())
        back->onClick().addListener([self] {
            if (UIStore* store = self.get()) store->OnBack();
        });
}

// Appends to ref_mainCategories and ref_SubCategories without clearing them, so it is meant to run
// once per store, from start.
void UIStore::InitGameStore() {
    GameObject* tabTemplate = item_MainCategory.get();
    if (!tabTemplate || !tabTemplate->getComponent<CategoryItem>()) {
        Log::error("UIStore: item_MainCategory is missing or has no CategoryItem; the store has no tabs");
        return;
    }
    Ref<UIStore> self = this;
    for (const StoreCategory& record : mainCategories) {
        GameObject& copy = copyUnder(scene(), *tabTemplate, parent_MainCategory.get());
        CategoryItem& tab = *copy.getComponent<CategoryItem>();
        ref_mainCategories.push_back(&tab);
        tab.spr_Selected = record.sprSelected;
        tab.spr_UnSelected = record.sprUnSelected;
        tab.InitCategory(record.sprUnSelected, record.category);
        tab.onCategory.addListener([self](CategoryItem& pressed) {
            if (UIStore* store = self.get()) store->OnMainCategory(pressed);
        });
        if (record.haveSubCategories && !record.subCategories.empty()) addPanel(record);
    }
    // Position 1 needs at least two tabs. Panels come out of copyUnder active, so this first
    // switch is also what hides all but one of them.
    if (ref_mainCategories.size() > static_cast<std::size_t>(kStartTab)) {
        CategoryItem& start = *ref_mainCategories[kStartTab];
        SwitchBetweenMainCategoriesItems(start);
        SwitchBetweenSubCategoriesItems(start.GetCategory());
    }
}

void UIStore::addPanel(const StoreCategory& record) {
    GameObject* panelTemplate = pnl_SubCategory.get();
    GameObject* packTemplate = item_SubCategory.get();
    if (!panelTemplate || !packTemplate || !packTemplate->getComponent<UIStoreSubCategory>()) {
        Log::error("UIStore: pnl_SubCategory or item_SubCategory (with a UIStoreSubCategory) is missing; \"",
                   record.category, "\" has no packs shown");
        return;
    }
    GameObject& panel = copyUnder(scene(), *panelTemplate, parent_SubCategory.get());
    panel.setName(record.category);
    ref_SubCategories.push_back(&panel);
    Transform* content = panel.transform().find("Packs");
    Transform* packParent = content ? content : &panel.transform();
    for (const SubCategoryAttributes& pack : record.subCategories) {
        GameObject& view = copyUnder(scene(), *packTemplate, packParent);
        view.getComponent<UIStoreSubCategory>()->InitItem(record.category, nullptr, pack);
    }
}

void UIStore::OnMainCategory(CategoryItem& category) {
    GameConfiguration::PlayButtonSound();
    SwitchBetweenMainCategoriesItems(category);
    SwitchBetweenSubCategoriesItems(category.GetCategory());
}

// Positions run from 0 to the tab count less one: with three tabs, 3 and -1 both end in the
// warning. Unlike a press, this plays no sound.
void UIStore::GotoCategory(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= ref_mainCategories.size()) {
        Log::warning("UIStore: no category tab at position ", index);
        return;
    }
    CategoryItem* tab = ref_mainCategories[static_cast<std::size_t>(index)].get();
    if (!tab) return;
    SwitchBetweenMainCategoriesItems(*tab);
    SwitchBetweenSubCategoriesItems(tab->GetCategory());
}

// The loop resets the chosen tab along with the others, so its own picture, full alpha and raycast
// setting must come afterwards. The chosen tab alone stops blocking raycasts until the next
// switch.
void UIStore::SwitchBetweenMainCategoriesItems(CategoryItem& c) {
    for (const Ref<CategoryItem>& ref : ref_mainCategories) {
        CategoryItem* tab = ref.get();
        if (!tab) continue;
        tab->setPicture(tab->spr_UnSelected);
        if (CanvasGroup* group = tab->canvasGroup.get()) {
            group->setAlpha(kUnselectedAlpha);
            group->setBlocksRaycasts(true);
        }
    }
    c.setPicture(c.spr_Selected);
    if (CanvasGroup* group = c.canvasGroup.get()) {
        group->setAlpha(1.f);
        group->setBlocksRaycasts(false);
    }
}

void UIStore::SwitchBetweenSubCategoriesItems(const std::string& category) {
    for (const Ref<GameObject>& panel : ref_SubCategories)
        if (GameObject* p = panel.get()) p->setActive(false);
    // GetIndexOfCategory answers 0 even for an empty list, so indexing with its result needs at
    // least one panel.
    if (ref_SubCategories.empty()) return;
    if (GameObject* shown = ref_SubCategories[static_cast<std::size_t>(GetIndexOfCategory(category))].get())
        shown->setActive(true);
}

// With packs in the first and third of three categories, the panels are 0 and 1: the third caption
// gives 1, while the second, which has no panel, falls back to 0. Of panels with equal captions
// the first wins. The caller has already hidden every panel, so the search has to include inactive
// children, hence the true argument.
int UIStore::GetIndexOfCategory(const std::string& category) const {
    for (std::size_t i = 0; i < ref_SubCategories.size(); ++i) {
        const GameObject* panel = ref_SubCategories[i].get();
        if (!panel) continue;
        const UIStoreSubCategory* first = panel->getComponentInChildren<UIStoreSubCategory>(true);
        if (first && first->GetCategory() == category) return static_cast<int>(i);
    }
    return 0;
}

void UIStore::OnBack() { GameConfiguration::PlayButtonSound(); }

} // namespace strike
