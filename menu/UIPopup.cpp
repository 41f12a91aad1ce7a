/*
 * Takes one dialog through opening and closing. Both Show forms call reset and then fill, so the
 * listeners of the previous request are gone before new ones are added. The scaling form then only
 * sets a target that update approaches frame by frame, while the sliding form jumps to full scale
 * and leaves the movement to the slide component. Closing runs through the same update, which
 * calls reset again at the end. Parts are looked up once in awake, and the steps for a part that
 * was not found are skipped.
 */
#include "menu/UIPopup.h"

#include "menu/UIElementAnimationController.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

#include <cmath>

namespace strike {

namespace {

// A missing child is logged, but a child that lacks the wanted component gives null without a
// warning.
template <class T> T* part(const Transform& root, std::string_view path) {
    Transform* t = root.find(path);
    if (!t) {
        Log::warning("UIPopup: '", root.gameObject().name(), "' has no child '", path, "'");
        return nullptr;
    }
    return t->gameObject().template getComponent<T>();
}

// A button's label: the text on its first child.
Text* labelOf(const Button* button) {
    if (!button) return nullptr;
    // Found by position, not by name: if another object is put before the label, that one is
    // searched for a Text instead.
    Transform* first = button->transform().child(0);
    return first ? first->gameObject().getComponent<Text>() : nullptr;
}

// The switch has no default case, so a compiler can warn when a new enumerator is left out; the
// last return serves values outside the enumeration.
const char* popupTypeName(UIPopupType type) {
    switch (type) {
    case UIPopupType::OneButtonPopup:
        return "one button";
    case UIPopupType::TwoButtonPopup:
        return "two buttons";
    case UIPopupType::LoadingPopup:
        return "loading";
    }
    return "unknown kind";
}

} // namespace

void UIPopup::awake() {
    const Transform& root = transform();
    canvasGroup_ = getComponent<CanvasGroup>();
    title_ = part<Text>(root, "Title");
    description_ = part<Text>(root, "Description");
    if (Transform* row = root.find("Buttons"))
        buttons_ = &row->gameObject();
    else
        Log::warning("UIPopup: '", gameObject().name(), "' has no child 'Buttons'");
    button1_ = part<Button>(root, "Buttons/Button1");
    button2_ = part<Button>(root, "Buttons/Button2");
    button1Text_ = labelOf(button1_.get());
    button2Text_ = labelOf(button2_.get());
    uiCom_ = getComponent<UIElementAnimationController>();
    audioSource_ = getComponent<AudioSource>();
    // The scale set in the scene decides how the popup starts: at 0 it is closed and must let
    // touches through to the screens behind it.
    currentScale_ = transform().localScale().x;
    if (CanvasGroup* group = canvasGroup_.get(); group && currentScale_ == 0.f)
        group->setBlocksRaycasts(false);
}

void UIPopup::Show(UIPopupType type, const std::string& title, const std::string& description,
                   const PopupButtons& buttonparams) {
    Log::info("UIPopup: \"", title, "\" (", popupTypeName(type), ")");
    reset();
    fill(type, title, description, buttonparams);
    // Growth starts from the present scale, so a request made while the dialog is closing turns it
    // round. Since the target is now 1, the reset at the end of closing does not run and the new
    // listeners survive.
    startScaling(1.f);
    if (AudioSource* source = audioSource_.get()) source->play();
}

void UIPopup::Show(PopupInEffects effect, UIPopupType type, const std::string& title,
                   const std::string& description, const PopupButtons& buttonparams) {
    Log::info("UIPopup: \"", title, "\" (", popupTypeName(type), ", sliding in)");
    reset();
    if (UIElementAnimationController* slide = uiCom_.get()) {
        Canvas* canvas = scene().findObjectOfType<Canvas>();
        // Without a canvas the size is zero, so every edge gives the start position (0, 0, 0).
        // With a 1920 by 1080 canvas, Left gives (-1920, 0, 0) and Top gives (0, 1080, 0).
        const glm::vec2 size = canvas ? canvas->size() : glm::vec2(0.f);
        switch (effect) {
        case PopupInEffects::Left:
            slide->startPos = {-size.x, 0.f, 0.f};
            break;
        case PopupInEffects::Right:
            slide->startPos = {size.x, 0.f, 0.f};
            break;
        case PopupInEffects::Top:
            slide->startPos = {0.f, size.y, 0.f};
            break;
        case PopupInEffects::Bottom:
            slide->startPos = {0.f, -size.y, 0.f};
            break;
        }
    }
    fill(type, title, description, buttonparams);
    // Enabled after startPos is written, so that the slide begins from this request's edge and not
    // from the previous one.
    if (UIElementAnimationController* slide = uiCom_.get()) slide->setEnabled(true);
    // Stops a closing animation that may still be running; update would otherwise go on shrinking
    // the dialog.
    isScaling_ = false;
    targetScale_ = 1.f;
    setScale(1.f);
    if (AudioSource* source = audioSource_.get()) source->play();
}

// Listeners stay until update has finished shrinking. A button's own click can therefore end up
// here without its listener list being cleared while it is being called.
void UIPopup::Dismiss() {
    if (UIElementAnimationController* slide = uiCom_.get()) slide->setEnabled(false);
    startScaling(0.f);
}

// Hiding this way ends in the same reset as Dismiss, but leaves the slide component as it is.
void UIPopup::setVisible(bool visible) {
    visibility_ = visible;
    startScaling(visible ? 1.f : 0.f);
}

// Undoes what fill may have switched off: the whole row for a loading popup, the second button for
// a one-button popup. It drops all listeners on both buttons, including any that other code has
// added.
void UIPopup::reset() {
    if (GameObject* row = buttons_.get()) row->setActive(true);
    for (Button* button : {button1_.get(), button2_.get()}) {
        if (!button) continue;
        button->gameObject().setActive(true);
        button->onClick().removeAllListeners();
    }
}

void UIPopup::fill(UIPopupType type, const std::string& title, const std::string& description,
                   const PopupButtons& buttonparams) {
    // Tested before the texts are set, so a value outside the enumeration leaves the old texts in
    // place and the buttons without actions.
    if (type != UIPopupType::OneButtonPopup && type != UIPopupType::TwoButtonPopup &&
        type != UIPopupType::LoadingPopup)
        return;
    if (Text* t = title_.get()) t->setText(title);
    if (Text* d = description_.get()) d->setText(description);
    switch (type) {
    case UIPopupType::OneButtonPopup:
        wire(button1_.get(), button1Text_.get(), buttonparams, 0);
        if (Button* second = button2_.get()) second->gameObject().setActive(false);
        break;
    case UIPopupType::TwoButtonPopup:
        wire(button1_.get(), button1Text_.get(), buttonparams, 0);
        wire(button2_.get(), button2Text_.get(), buttonparams, 1);
        break;
    case UIPopupType::LoadingPopup:
        if (GameObject* row = buttons_.get()) row->setActive(false);
        break;
    }
}

void UIPopup::wire(Button* button, Text* label, const PopupButtons& buttonparams, std::size_t index) {
    // A two-button request with a single pair fails here for index 1: the second button stays on
    // screen with an empty label.
    if (index >= buttonparams.size()) {
        Log::error("UIPopup: the request has no pair ", index, " for button ", index + 1,
                   "; the button stays without an action");
        if (label) label->setText("");
        return;
    }
    const auto& [text, action] = buttonparams[index];
    if (label) label->setText(text);
    // An empty action is not added, since calling an empty std::function throws.
    if (button && action) button->onClick().addListener(action);
}

// currentVelocity_ is kept on purpose of continuity: an animation reversed halfway slows down and
// turns instead of jerking.
void UIPopup::startScaling(float target) {
    targetScale_ = target;
    isScaling_ = true;
}

void UIPopup::setScale(float scale) {
    currentScale_ = scale;
    transform().setLocalScale(glm::vec3(scale));
    if (CanvasGroup* group = canvasGroup_.get()) {
        group->setAlpha(scale);
        // Shrunk to a point, the closed dialog would still catch a touch on that very point.
        group->setBlocksRaycasts(scale > 0.f);
    }
}

void UIPopup::update() {
    if (!isScaling_) return;
    const float scale = math::smoothDamp(transform().localScale().x, targetScale_, currentVelocity_,
                                         timeToScale, time().deltaTime());
    // Smooth damping slows down as it nears its target, so the last step is cut short: toward 1, a
    // scale of 0.985 continues, while 0.995 is set to exactly 1.
    if (std::abs(scale - targetScale_) >= kEndTolerance) {
        setScale(scale);
        return;
    }
    // The exact value matters when closing, because setScale blocks touches for any scale above 0,
    // even 0.005.
    setScale(targetScale_);
    isScaling_ = false;
    // The exact comparison works because targetScale_ is only ever assigned 0 or 1.
    if (targetScale_ == 0.f) reset();
}

} // namespace strike
