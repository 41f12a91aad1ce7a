/*
 * Puts the element at its start on enable and schedules the slide; the target, duration and easing
 * are read when the wait ends, so changes made meanwhile count.
 */
#include "menu/UIElementAnimationController.h"

#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/RectTransform.h"

namespace strike {

void UIElementAnimationController::onEnable() {
    RectTransform::ensure(gameObject()).setAnchoredPosition({startPos.x, startPos.y});
    invoke("animateElement", startWait, [this] { animateElement(); });
}

void UIElementAnimationController::animateElement() {
    Tween::anchoredPosition(RectTransform::ensure(gameObject()), {moveToPos.x, moveToPos.y}, speed, type);
}

} // namespace strike
