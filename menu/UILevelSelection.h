#pragma once
// UILevelSelection: the level selection screen. At scene start it selects level 1 ("SelectedLevel"
// 1, on every menu load) and copies its template level button once per level record into the
// scrolling panel; the buttons are not rebuilt while the menu runs, so a choice holds for the
// whole menu visit. A press makes that level the selected one; Next goes on to the weapon store
// with the 3D showcase switched on.

#include "menu/LevelItem.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

#include <vector>

namespace strike {

class Button;
class ItemGameLevel;
class Transform;

class UILevelSelection : public Behaviour {
public:
    static constexpr float kShowcaseFade = 0.15f; // seconds of the showcase panel's fade-in

    UILevelSelection() = default;
    UILevelSelection(const UILevelSelection& other) = default;

    // --- set by the scene builder ---
    std::vector<LevelItem> levels; // in display order
    Ref<ItemGameLevel> item_Level; // the template button (kept hidden)
    Ref<Transform> pnl_LevelShowCase;
    Ref<Button> btn_Next;

    // Highlights `lv` alone and stores its index as "SelectedLevel".
    void InitLevelItem(ItemGameLevel& lv);

    // The buttons made, in the order of `levels`.
    const std::vector<Ref<ItemGameLevel>>& ref_levels() const { return ref_levels_; }

protected:
    void awake() override;
    void start() override;

private:
    void OnNext();

    std::vector<Ref<ItemGameLevel>> ref_levels_;
};

} // namespace strike
