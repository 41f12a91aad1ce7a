/*
 * Fades a panel a step per update and passes control on when the fade ends. Show and Hide store an
 * action and arm it, and endFade disarms it before running it, so it runs at most once per call.
 * UIManager relies on this to start the next screen's fade-in after the old one's fade-out.
 */
#include "menu/UIScreen.h"

#include "menu/FadeInOut.h"
#include "menu/UIManager.h"
#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/MathUtil.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"

#include <cmath>

namespace strike {

void UIScreen::awake() {
    canvasGroup_ = getComponent<CanvasGroup>();
    if (!canvasGroup_)
        Log::warning("UIScreen: '", gameObject().name(), "' has no CanvasGroup; it cannot fade");
    for (const NavigationPair& pair : ButtonToScreenList) {
        Button* button = pair.button.get();
        if (!button) continue;
        // Copied so that the listener does not depend on the list entry, which may move or change
        // later.
        const UIScreenType target = pair.screen;
        button->onClick().addListener([target] {
            if (UIManager* manager = UIManager::Instance()) manager->GoToScreen(target);
        });
    }
    Button* back = backButton.get();
    if (!back) return;
    back->onClick().addListener([] {
        if (UIManager* manager = UIManager::Instance()) manager->GoBack();
    });
    if (screenID != UIScreenType::WeaponSelection) return;
    if (UIManager* manager = UIManager::Instance()) {
        manager->SetWeaponSelection(false);
        if (FadeInOut* fade = manager->wsFade.get()) fade->SetAlpha(0.f, 0.15f);
    }
}

void UIScreen::Show(std::function<void()> postFadeAction) {
    startFade(1.f);
    visibility_ = true;
    ToggleInteractivity(true);
    postFadeAction_ = std::move(postFadeAction);
    actionArmed_ = true;
    // Raised last, so listeners already see the new visibility and fade target.
    OnShow.invoke();
}

void UIScreen::Hide(std::function<void()> postFadeAction) {
    startFade(0.f);
    visibility_ = false;
    ToggleInteractivity(false);
    postFadeAction_ = std::move(postFadeAction);
    actionArmed_ = true;
    OnHide.invoke();
}

void UIScreen::ToggleInteractivity(bool val) {
    if (CanvasGroup* group = canvasGroup_.get()) group->setBlocksRaycasts(val);
}

void UIScreen::setVisible(bool visible) {
    visibility_ = visible;
    startFade(visible ? 1.f : 0.f);
    actionArmed_ = false;
}

void UIScreen::startFade(float target) {
    targetAlpha_ = target;
    isFading_ = true;
}

void UIScreen::update() {
    if (!isFading_) return;
    CanvasGroup* group = canvasGroup_.get();
    // Without a canvas group the fade ends at the next update, so the action still runs and
    // navigation is not left waiting.
    if (!group) {
        endFade();
        return;
    }
    float alpha =
        math::smoothDamp(group->alpha(), targetAlpha_, currentVelocity_, timeToFade, time().deltaTime());
    // Toward 0, an alpha of 0.02 continues, while 0.005 is set to exactly 0 and ends the fade.
    if (std::abs(alpha - targetAlpha_) < kEndTolerance) {
        group->setAlpha(targetAlpha_);
        endFade();
        return;
    }
    group->setAlpha(alpha);
}

void UIScreen::endFade() {
    isFading_ = false;
    if (!actionArmed_ || !postFadeAction_) return;
    actionArmed_ = false;
    // The action may start a new fade on this screen and replace itself; it runs from a local,
    // and stays stored unless it was replaced.
    std::function<void()> action = std::move(postFadeAction_);
    postFadeAction_ = nullptr;
    action();
    // If the action called Show on this same screen, actionArmed_ is true again, and the old
    // action is not put back even when the new one is empty.
    if (!postFadeAction_ && !actionArmed_) postFadeAction_ = std::move(action);
}

} // namespace strike
