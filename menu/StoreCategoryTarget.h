#pragma once
// StoreCategoryTarget: what the menu's currency counters ask of the currency store screen. The
// store's screen component implements it; the screen manager finds it in the scene, so the
// navigation layer does not depend on the store.

namespace strike {

class StoreCategoryTarget {
public:
    virtual ~StoreCategoryTarget() = default;
    // Selects the category tab at `index` (0 cash, 1 gold) and shows its packs.
    virtual void GotoCategory(int index) = 0;
};

} // namespace strike
