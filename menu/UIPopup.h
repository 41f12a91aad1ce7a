#pragma once
// UIPopup: the menu's one modal dialog, a direct child of the UI root. Its children are fixed by
// name: "Title" and "Description" (labels) and "Buttons", holding "Button1" and "Button2", each
// with its label as its first child. The object also carries a CanvasGroup, the slide component
// (UIElementAnimationController) and an AudioSource with the opening sound.
//
// A request fills in the texts, wires the buttons (pair 0 to Button1, pair 1 to Button2) and opens
// the dialog: the scaling form grows it from its current scale to 1, its alpha equal to its scale;
// the sliding form shows it at once and slides it in from a screen edge. The dialog never closes
// itself; a button's action calls UIManager::DismissPopup, which shrinks it back to 0, and once
// it is closed its buttons lose the listeners the request added. Every request writes one info
// line with its title, so a run can be followed in the log.

#include "menu/PopupInEffects.h"
#include "menu/UIElementAnimationController.h"
#include "menu/UIPopupType.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace strike {

class AudioSource;
class CanvasGroup;
class GameObject;

// A request's buttons in order: (label, action). A one-button request needs at least one pair,
// a two-button request two; further pairs are ignored.
using PopupButtons = std::vector<std::pair<std::string, std::function<void()>>>;

class UIPopup : public Behaviour {
public:
    static constexpr float kEndTolerance = 0.01f;

    UIPopup() = default;
    UIPopup(const UIPopup& other) = default;

    // Smoothing time of the scale animation, in seconds.
    float timeToScale = 0.15f;

    // The sliding form and the scaling form; called by UIManager.
    void Show(PopupInEffects effect, UIPopupType type, const std::string& title,
              const std::string& description, const PopupButtons& buttonparams);
    void Show(UIPopupType type, const std::string& title, const std::string& description,
              const PopupButtons& buttonparams);
    // Starts closing: the slide component is disabled and the scale animation runs toward 0.
    void Dismiss();

    bool isVisible() const { return visibility_; }
    // Stores the flag and starts a scale animation toward 1 or 0.
    void setVisible(bool visible);

    bool isScaling() const { return isScaling_; }
    float targetScale() const { return targetScale_; }
    float currentScale() const { return currentScale_; }

    // The named parts, found when the popup is created (null when the scene lacks one).
    Text* title() const { return title_.get(); }
    Text* description() const { return description_.get(); }
    Button* button1() const { return button1_.get(); }
    Button* button2() const { return button2_.get(); }
    Text* button1Text() const { return button1Text_.get(); }
    Text* button2Text() const { return button2Text_.get(); }
    GameObject* buttons() const { return buttons_.get(); }
    UIElementAnimationController* slide() const { return uiCom_.get(); }

protected:
    void awake() override;
    void update() override;

private:
    void reset();
    void fill(UIPopupType type, const std::string& title, const std::string& description,
              const PopupButtons& buttonparams);
    void wire(Button* button, Text* label, const PopupButtons& buttonparams, std::size_t index);
    void setScale(float scale);
    void startScaling(float target);

    bool visibility_ = true;
    bool isScaling_ = false;
    float targetScale_ = 0.f;
    float currentScale_ = 0.f;
    float currentVelocity_ = 0.f;

    Ref<CanvasGroup> canvasGroup_;
    Ref<Text> title_;
    Ref<Text> description_;
    Ref<Text> button1Text_;
    Ref<Text> button2Text_;
    Ref<Button> button1_;
    Ref<Button> button2_;
    Ref<GameObject> buttons_;
    Ref<UIElementAnimationController> uiCom_;
    Ref<AudioSource> audioSource_;
};

} // namespace strike
