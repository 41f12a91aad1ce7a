#pragma once
// UIManager: the menu scene's navigation, on the UI root. Each direct child of the root that
// carries a UIScreen is a screen, registered under its screenID; the first child with a UIPopup
// is the menu's popup. One screen is active at a time: GoToScreen fades it out, records it in the
// history and then fades the new one in; GoBack fades it out and returns to the last recorded
// screen. The manager also keeps the top bar's cash and gold counters, opens the currency store
// from them, switches the 3D weapon showcase, and hosts the popup (ShowPopup / DismissPopup).
//
// Reached as UIManager::Instance(). It is not registered when created and does not survive
// scene loads: the look-up finds it at first use, and the next menu scene's manager after a
// reload. Developer keys: C adds 1,000,000 cash and gold, D refreshes the counters.

#include "menu/PopupInEffects.h"
#include "menu/Singleton.h"
#include "menu/UIPopup.h"
#include "menu/UIPopupType.h"
#include "menu/UIScreen.h"
#include "menu/UIScreenType.h"
#include "platform/core/Ref.h"

#include <array>
#include <string>
#include <vector>

namespace strike {

class Button;
class FadeInOut;
class Text;

class UIManager : public Singleton<UIManager> {
public:
    static constexpr int kDeveloperCredit = 1000000;

    UIManager() = default;
    UIManager(const UIManager& other) = default;

    // --- set by the scene builder ---
    Ref<Button> btn_Cash;
    Ref<Button> btn_Gold;
    Ref<Text> txt_CashValue;
    Ref<Text> txt_GoldValue;
    Ref<GameObject> weaponShowCase;
    Ref<FadeInOut> wsFade; // the weapon showcase's panel
    Ref<FadeInOut> fade;   // the layer that dims the screens behind the popup

    // --- navigation ---
    void GoToScreen(UIScreenType type);
    void GoBack();
    void ShowScreen(UIScreenType type);
    void HideScreen(UIScreenType type);

    // --- popup: the sliding form and the scaling form; pair 0 is the first button ---
    void ShowPopup(PopupInEffects effect, UIPopupType type, const std::string& title,
                   const std::string& description, const PopupButtons& buttonparams);
    void ShowPopup(UIPopupType type, const std::string& title, const std::string& description,
                   const PopupButtons& buttonparams);
    void DismissPopup();

    // Both counters from the stored "dollars" and "gold".
    void UpdateValues();
    void SetWeaponSelection(bool val);

    // --- state, for the screens and tests ---
    UIScreen* screen(UIScreenType type) const { return screenRefs_[static_cast<std::size_t>(type)].get(); }
    UIScreen* activeScreen() const { return activeScreen_.get(); }
    // Oldest first; back() is the top of the stack.
    const std::vector<UIScreenType>& historyStack() const { return historyStack_; }
    UIPopup* popup() const { return popup_.get(); }

protected:
    // Replaces the base's creation handler: binds the counters, registers the screens and the
    // popup, picks the active screen and fills the counters.
    void awake() override;
    void update() override;

private:
    void OnCash();
    void OnGold();
    void openStoreCategory(int index);
    bool popupReady(const std::string& title);

    std::array<Ref<UIScreen>, kUIScreenTypeCount> screenRefs_;
    Ref<UIPopup> popup_;
    Ref<UIScreen> activeScreen_;
    std::vector<UIScreenType> historyStack_;
};

} // namespace strike
