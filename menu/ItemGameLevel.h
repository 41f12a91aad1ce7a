#pragma once
// ItemGameLevel: one level button of the level selection screen, copied from a template once per
// level. It shows the level's picture and name and, when it is the selected level, a highlight.
// A locked level's button shows, darkened under its lock, but cannot be pressed; a press on an unlocked one
// clicks and makes it the selected level.

#include "menu/LevelItem.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace strike {

class Button;
class GameObject;
class Image;
class Text;
class UILevelSelection;

class ItemGameLevel : public Behaviour {
public:
    ItemGameLevel() = default;
    ItemGameLevel(const ItemGameLevel& other) = default;

    LevelItem level;

    // --- set by the scene builder (inside the template, so copies point at their own parts) ---
    Ref<Button> btn_Level;
    Ref<Image> img_Icon;
    Ref<Image> img_Selected; // the highlight; its object is shown only on the selected level
    Ref<Text> txt_LevelName;
    Ref<GameObject> img_Locked; // optional: shown over a level that cannot be pressed yet

    // Fills the button from `item`: picture, name, the first level's unlock, the highlight from
    // "SelectedLevel" and whether it can be pressed (its unlock key reads exactly 1); a locked
    // level's picture and name are darkened.
    void InitLevel(const LevelItem& item, UILevelSelection& manager);
    void SetImageSelected(bool val);

    bool selectedShown() const;
    UILevelSelection* myManager() const { return myManager_.get(); }

protected:
    void awake() override;

private:
    void OnLevel();

    Ref<UILevelSelection> myManager_;
};

} // namespace strike
