/*
 * Builds the level buttons and keeps one of them highlighted. At start it resets the stored
 * selection, clones the template for each record and keeps references to the copies. A press on a
 * copy comes back through InitLevelItem, which updates the highlights and the stored index
 * together. OnNext passes no level along: the choice stays in the profile while the UI manager
 * changes screen.
 */
#include "menu/UILevelSelection.h"

#include "menu/FadeInOut.h"
#include "menu/ItemGameLevel.h"
#include "menu/UIManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "profile/GameConfiguration.h"

namespace strike {

void UILevelSelection::awake() {
    Button* next = btn_Next.get();
    if (!next) return;
    Ref<UILevelSelection> self = this;
    next->onClick().addListener([self] {
        if (UILevelSelection* screen = self.get()) screen->OnNext();
    });
}

void UILevelSelection::start() {
    // Must be written before the buttons are made, because InitLevel compares this key with each
    // level's index to choose the highlight.
    GameConfiguration::SetIntegerGameKeyValue(GameConfiguration::gameSelectedlevel, 1);
    const ItemGameLevel* source = item_Level.get();
    if (!source) {
        Log::error("UILevelSelection::start: '", gameObject().name(),
                   "' has no item_Level template; no level buttons are made");
        return;
    }
    Transform* panel = pnl_LevelShowCase.get();
    if (!panel)
        Log::warning("UILevelSelection::start: '", gameObject().name(),
                     "' has no pnl_LevelShowCase; the level buttons go under the screen itself");
    Transform& parent = panel ? *panel : transform();
    for (const LevelItem& record : levels) {
        GameObject& copy = scene().instantiate(source->gameObject(), &parent);
        ItemGameLevel* item = copy.getComponent<ItemGameLevel>();
        ref_levels_.emplace_back(item);
        // The copy is filled before it is activated, so it does not appear with the template's
        // contents.
        item->InitLevel(record, *this);
        copy.setName(record.lvl_name);
        copy.setActive(true);
    }
}

void UILevelSelection::InitLevelItem(ItemGameLevel& lv) {
    // Clears every button, `lv` included, before setting `lv`, so it does not matter which one was
    // highlighted before.
    for (const Ref<ItemGameLevel>& item : ref_levels_)
        if (ItemGameLevel* i = item.get()) i->SetImageSelected(false);
    lv.SetImageSelected(true);
    GameConfiguration::SetIntegerGameKeyValue(GameConfiguration::gameSelectedlevel, lv.level.lvl_Index);
}

void UILevelSelection::OnNext() {
    UIManager* manager = UIManager::Instance();
    if (!manager) return;
    manager->GoToScreen(UIScreenType::WeaponSelection);
    if (FadeInOut* showcase = manager->wsFade.get()) showcase->SetAlpha(1.f, kShowcaseFade);
    manager->SetWeaponSelection(true);
}

} // namespace strike
