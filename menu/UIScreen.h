#pragma once
// UIScreen: one full-screen panel of the menu, on a direct child of the UI root beside the
// canvas group it fades. Show and Hide start a fade in or out (smooth-damp over timeToFade
// seconds, velocity kept from fade to fade, ending within 0.01 of the target); touches switch at
// once, and the post-fade action given runs when the fade ends. At creation the screen binds its
// navigation buttons to UIManager::GoToScreen and its back button to UIManager::GoBack.

#include "menu/NavigationPair.h"
#include "menu/UIScreenType.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiEvent.h"

#include <functional>
#include <vector>

namespace strike {

class Button;

class UIScreen : public Behaviour {
public:
    static constexpr float kEndTolerance = 0.01f;

    UIScreen() = default;
    UIScreen(const UIScreen& other) = default;

    // --- set by the scene builder ---
    UIScreenType screenID = UIScreenType::MainMenu;
    std::vector<NavigationPair> ButtonToScreenList;
    Ref<Button> backButton;
    // Raised when the screen starts to show / to hide.
    UiEvent<> OnShow;
    UiEvent<> OnHide;
    // Smoothing time of the fades, in seconds.
    float timeToFade = 0.15f;

    // Fade in (touches on at once) or out (touches off at once); `postFadeAction` (may be empty)
    // replaces the stored one and runs when this fade ends.
    void Show(std::function<void()> postFadeAction = {});
    void Hide(std::function<void()> postFadeAction = {});
    // Whether the screen takes touches.
    void ToggleInteractivity(bool val);

    bool isVisible() const { return visibility_; }
    // Fades toward shown or hidden without events, touch changes or a post-fade action: such a
    // fade runs no action when it ends, not even one left from an earlier Show or Hide.
    void setVisible(bool visible);

    bool isFading() const { return isFading_; }
    float targetAlpha() const { return targetAlpha_; }
    float currentVelocity() const { return currentVelocity_; }
    CanvasGroup* canvasGroup() const { return canvasGroup_.get(); }

protected:
    void awake() override;
    void update() override;

private:
    void startFade(float target);
    void endFade();

    Ref<CanvasGroup> canvasGroup_;
    bool visibility_ = true;
    bool isFading_ = false;
    bool actionArmed_ = false; // the running fade came from Show or Hide
    float targetAlpha_ = 1.f;
    float currentVelocity_ = 0.f;
    std::function<void()> postFadeAction_;
};

} // namespace strike
