/*
 * Turns a level record into the state of one button and reports presses to the selection screen.
 * InitLevel copies the record, then reads the profile to settle highlight and lock. A press goes
 * through OnLevel to the screen's InitLevelItem, which moves the highlight by calling
 * SetImageSelected. The lock is worked out only in InitLevel, so a later change of the unlock key
 * shows once that runs again.
 */
#include "menu/ItemGameLevel.h"

#include "menu/UILevelSelection.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "profile/GameConfiguration.h"

#include <glm/vec4.hpp>

namespace strike {

namespace {
// A locked level's picture and name are drawn dark, so the card reads as not yet playable.
constexpr glm::vec4 kLockedTint{0.4f, 0.4f, 0.4f, 1.f};
constexpr glm::vec4 kUnlockedTint{1.f, 1.f, 1.f, 1.f};
} // namespace

void ItemGameLevel::awake() {
    Button* button = btn_Level.get();
    if (!button) return;
    // The listener holds a Ref, not a raw pointer, so a press after the item is destroyed does
    // nothing.
    Ref<ItemGameLevel> self = this;
    button->onClick().addListener([self] {
        if (ItemGameLevel* item = self.get()) item->OnLevel();
    });
}

void ItemGameLevel::InitLevel(const LevelItem& item, UILevelSelection& manager) {
    myManager_ = &manager;
    level = item;
    if (Image* icon = img_Icon.get()) icon->setSprite(level.lvl_Image);
    if (Text* name = txt_LevelName.get()) name->setText(level.lvl_name);
    // Must come before the unlock key is read below: level 1 writes its own key, so it is playable
    // even on a new profile.
    if (level.lvl_Index == 1) GameConfiguration::SetIntegerGameKeyValue(level.lvl_name, 1);
    SetImageSelected(GameConfiguration::GetIntegerGameKeyValue(GameConfiguration::gameSelectedlevel) ==
                     level.lvl_Index);
    const bool unlocked = GameConfiguration::GetIntegerGameKeyValue(level.lvl_name) == 1;
    if (Button* button = btn_Level.get()) button->setInteractable(unlocked);
    if (GameObject* lock = img_Locked.get()) lock->setActive(!unlocked);
    if (Image* icon = img_Icon.get()) icon->setColor(unlocked ? kUnlockedTint : kLockedTint);
    if (Text* name = txt_LevelName.get()) {
        const glm::vec4 shade = unlocked ? kUnlockedTint : kLockedTint;
        // The label keeps its own alpha; only red, green and blue take the tint.
        const glm::vec4 colour = name->color();
        name->setColor({shade.r, shade.g, shade.b, colour.a});
    }
}

void ItemGameLevel::SetImageSelected(bool val) {
    if (Image* selected = img_Selected.get()) selected->gameObject().setActive(val);
}

bool ItemGameLevel::selectedShown() const {
    const Image* selected = img_Selected.get();
    return selected && selected->gameObject().activeSelf();
}

void ItemGameLevel::OnLevel() {
    GameConfiguration::PlayButtonSound();
    if (UILevelSelection* manager = myManager_.get()) manager->InitLevelItem(*this);
}

} // namespace strike
