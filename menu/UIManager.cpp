/*
 * Changes screens as a hand-over between two fades: Hide on the outgoing screen carries a callback
 * that calls ShowScreen once that fade has ended, so activeScreen_ still names the old screen
 * until then. The callbacks and button listeners hold a Ref and test it when they run, since the
 * manager may be gone by that time. The navigation calls work from the table that awake fills, so
 * nothing can be shown before it has run. Popup requests first raise the backdrop and then pass to
 * the one popup found among the children. Cash and gold amounts are read from GameConfiguration at
 * each refresh and not kept here.
 */
#include "menu/UIManager.h"

#include "menu/FadeInOut.h"
#include "menu/StoreCategoryTarget.h"
#include "menu/UIScreen.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "profile/GameConfiguration.h"

#include <string>

namespace strike {

namespace {

// Smoothing time of the popup backdrop's fades, in seconds.
constexpr float kBackdropFade = 0.15f;

// The array access that uses this index is unchecked, so a type must pass validType first unless
// it comes from kAllUIScreenTypes.
std::size_t slot(UIScreenType type) { return static_cast<std::size_t>(type); }

// An enum variable can hold a number that no enumerator has: 0 to 5 pass here, while -1 and 6 are
// refused.
bool validType(UIScreenType type) {
    const int value = static_cast<int>(type);
    return value >= 0 && value < kUIScreenTypeCount;
}

// The component of the scene that opens store categories (the currency store screen), or null.
StoreCategoryTarget* findStoreCategories(const Scene& scene) {
    // The cast accepts a component of any class derived from StoreCategoryTarget, and the first
    // one in scene order wins.
    for (const auto& object : scene.objects())
        for (const auto& component : object->components())
            if (auto* target = dynamic_cast<StoreCategoryTarget*>(component.get())) return target;
    return nullptr;
}

} // namespace

void UIManager::awake() {
    Ref<UIManager> self = this;
    if (Button* cash = btn_Cash.get())
        cash->onClick().addListener([self] {
            if (UIManager* m = self.get()) m->OnCash();
        });
    if (Button* gold = btn_Gold.get())
        gold->onClick().addListener([self] {
            if (UIManager* m = self.get()) m->OnGold();
        });
    historyStack_.clear();
    for (Ref<UIScreen>& ref : screenRefs_)
        ref = nullptr;
    const auto& children = transform().children();
    // With fewer than two children no screen or popup is registered, and the counters are not
    // filled either.
    if (children.size() < 2) return;
    for (Transform* child : children) {
        GameObject& object = child->gameObject();
        if (UIScreen* screen = object.getComponent<UIScreen>()) {
            // If two children share a screenID, the later one takes the slot.
            if (validType(screen->screenID))
                screenRefs_[slot(screen->screenID)] = screen;
            else
                Log::warning("UIManager: screen '", object.name(), "' has screenID ",
                             static_cast<int>(screen->screenID),
                             ", which is no screen type; it is not registered");
        } else if (!popup_) {
            // Looked for only on a child without a UIScreen, so one object cannot serve as both
            // screen and popup.
            if (UIPopup* popup = object.getComponent<UIPopup>()) popup_ = popup;
        }
    }
    // Goes by enum value, not by child order: if MainMenu (0) and Store (5) both report visible,
    // MainMenu becomes active. A screen counts as visible until it is told otherwise.
    for (UIScreenType type : kAllUIScreenTypes) {
        UIScreen* screen = screenRefs_[slot(type)].get();
        if (screen && screen->isVisible()) {
            activeScreen_ = screen;
            break;
        }
    }
    UpdateValues();
}

void UIManager::update() {
    Input* input = Input::find(engine());
    if (!input) return;
    if (input->getKeyDown(Key::C)) {
        GameConfiguration::SetVariableIntegerGameKeyValue(GameConfiguration::gameCashKey, kDeveloperCredit);
        GameConfiguration::SetVariableIntegerGameKeyValue(GameConfiguration::gameGoldKey, kDeveloperCredit);
        UpdateValues();
    }
    if (input->getKeyDown(Key::D)) UpdateValues();
}

void UIManager::GoToScreen(UIScreenType type) {
    UIScreen* active = activeScreen_.get();
    if (!active) {
        ShowScreen(type);
        return;
    }
    // With MainMenu active, GoToScreen(Settings) pushes MainMenu. Asking for Settings again once
    // it is active pushes nothing, but still fades it out and in.
    if (historyStack_.empty() || active->screenID != type) historyStack_.push_back(active->screenID);
    Ref<UIManager> self = this;
    active->Hide([self, type] {
        if (UIManager* m = self.get()) m->ShowScreen(type);
    });
}

void UIManager::GoBack() {
    GameConfiguration::PlayButtonSound();
    // The sound has already played, so a press with no history is heard but changes nothing.
    if (historyStack_.empty()) return;
    UIScreen* active = activeScreen_.get();
    Ref<UIManager> self = this;
    // The entry is popped when the fade has ended, not when the button is pressed. A second GoBack
    // during the fade replaces this callback through Hide, so the two presses pop one entry. The
    // stack is tested again because it may have changed in between.
    auto back = [self] {
        UIManager* m = self.get();
        if (!m || m->historyStack_.empty()) return;
        const UIScreenType previous = m->historyStack_.back();
        m->historyStack_.pop_back();
        m->ShowScreen(previous);
    };
    // Without an active screen (one was hidden) there is nothing to fade out first.
    if (active)
        active->Hide(back);
    else
        back();
}

// Does not hide the screen that was active; GoToScreen and GoBack do that before they call it. For
// a type without a registered screen, activeScreen_ stays as it was.
void UIManager::ShowScreen(UIScreenType type) {
    UIScreen* screen = validType(type) ? screenRefs_[slot(type)].get() : nullptr;
    if (!screen) {
        Log::info(screenTypeName(type), " screen is missing from the UI Root");
        return;
    }
    screen->Show();
    activeScreen_ = screen;
}

void UIManager::HideScreen(UIScreenType type) {
    UIScreen* screen = validType(type) ? screenRefs_[slot(type)].get() : nullptr;
    if (!screen) return;
    screen->Hide();
    // With no active screen, the next GoToScreen shows its target at once and records nothing in
    // the history.
    activeScreen_ = nullptr;
}

// Both ShowPopup forms ask this before they touch the backdrop; otherwise the menu would be dimmed
// with no dialog whose button could clear it.
bool UIManager::popupReady(const std::string& title) {
    if (popup_) return true;
    Log::warning("UIManager: no popup under the UI root; \"", title, "\" is not shown");
    return false;
}

void UIManager::ShowPopup(PopupInEffects effect, UIPopupType type, const std::string& title,
                          const std::string& description, const PopupButtons& buttonparams) {
    if (!popupReady(title)) return;
    if (FadeInOut* backdrop = fade.get()) backdrop->SetAlpha(1.f, kBackdropFade);
    popup_->Show(effect, type, title, description, buttonparams);
}

void UIManager::ShowPopup(UIPopupType type, const std::string& title, const std::string& description,
                          const PopupButtons& buttonparams) {
    if (!popupReady(title)) return;
    if (FadeInOut* backdrop = fade.get()) backdrop->SetAlpha(1.f, kBackdropFade);
    popup_->Show(type, title, description, buttonparams);
}

void UIManager::DismissPopup() {
    if (FadeInOut* backdrop = fade.get()) backdrop->SetAlpha(0.f, kBackdropFade);
    if (UIPopup* popup = popup_.get()) popup->Dismiss();
    GameConfiguration::PlayButtonSound();
}

// The labels do not follow the stored amounts by themselves, so code that changes cash or gold has
// to call this afterwards.
void UIManager::UpdateValues() {
    if (Text* cash = txt_CashValue.get())
        cash->setText(
            std::to_string(GameConfiguration::GetIntegerGameKeyValue(GameConfiguration::gameCashKey)));
    if (Text* gold = txt_GoldValue.get())
        gold->setText(
            std::to_string(GameConfiguration::GetIntegerGameKeyValue(GameConfiguration::gameGoldKey)));
}

void UIManager::SetWeaponSelection(bool val) {
    if (GameObject* showcase = weaponShowCase.get()) showcase->setActive(val);
}

void UIManager::OnCash() { openStoreCategory(0); }

void UIManager::OnGold() { openStoreCategory(1); }

void UIManager::openStoreCategory(int index) {
    GameConfiguration::PlayButtonSound();
    UIScreen* active = activeScreen_.get();
    // Skipped when the store is already active, because GoToScreen would fade it out and in again.
    if (!active || active->screenID != UIScreenType::Store) GoToScreen(UIScreenType::Store);
    // Runs while the old screen may still be fading out, so the category is chosen before the
    // store appears.
    if (StoreCategoryTarget* store = findStoreCategories(scene())) store->GotoCategory(index);
}

} // namespace strike
