/*
 * Turns the interactable switch, activity, canvas groups and one pressing pointer into a tint on
 * the target graphic. Setters and pointer handlers change a field and call refreshTint, which
 * works the state out afresh, so no tint state has to be kept in step. Changes that arrive from
 * outside are picked up in lateUpdate by comparing change stamps with the time of the last tint.
 */
#include "platform/ui/Selectable.h"

#include "platform/core/GameObject.h"
#include "platform/core/SceneChanges.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace strike {

// The press and the tint time are not copied, so a copy made while the original is held down
// starts unpressed.
Selectable::Selectable(const Selectable& other)
    : Component(other), interactable_(other.interactable_), targetGraphic_(other.targetGraphic_),
      colors_(other.colors_) {}

void Selectable::setInteractable(bool v) {
    interactable_ = v;
    refreshTint();
}

bool Selectable::isInteractable() const {
    return interactable_ && isActiveAndEnabled() && CanvasGroup::resolve(gameObject()).interactable;
}

void Selectable::setTargetGraphic(Graphic* g) {
    // The old graphic goes back to white, which multiplies to no change; otherwise it would keep a
    // pressed or disabled tint.
    if (Graphic* old = targetGraphic_.get(); old && old != g) old->setTint(glm::vec4(1.f));
    targetGraphic_ = g;
    refreshTint();
}

void Selectable::setColors(const Colors& c) {
    colors_ = c;
    refreshTint();
}

Selectable::State Selectable::state() const {
    if (!isInteractable()) return State::Disabled;
    return pressedPointer_ >= 0 && pointerInside_ ? State::Pressed : State::Normal;
}

void Selectable::onPointerDown(PointerEventData& data) {
    // The first pointer owns the press until it is released; a second finger is ignored.
    if (data.button != 0 || !isInteractable() || pressedPointer_ >= 0) return;
    pressedPointer_ = data.pointerId;
    pointerInside_ = true;
    refreshTint();
}

void Selectable::onPointerUp(PointerEventData& data) {
    if (data.pointerId != pressedPointer_) return;
    pressedPointer_ = -1;
    refreshTint();
}

void Selectable::onPointerEnter(PointerEventData& data) {
    if (data.pointerId != pressedPointer_) return;
    pointerInside_ = true;
    refreshTint();
}

void Selectable::onPointerExit(PointerEventData& data) {
    if (data.pointerId != pressedPointer_) return;
    pointerInside_ = false;
    refreshTint();
}

void Selectable::awake() {
    RectTransform::ensure(gameObject());
    if (!targetGraphic_) targetGraphic_ = getComponent<Graphic>();
}

void Selectable::onEnable() { refreshTint(); }

void Selectable::onDisable() {
    // Forgetting the pointer means a later release or re-entry of that finger no longer matches.
    pressedPointer_ = -1;
    pointerInside_ = false;
    refreshTint();
}

void Selectable::lateUpdate() {
    // The state follows the groups above and the activity of this hierarchy; nothing else
    // changes it without telling us.
    const HierarchyStamps& stamps = transform().hierarchyStamps();
    if (SceneChanges::everywhere() <= tintedAt_ && stamps.groups <= tintedAt_ &&
        stamps.structure <= tintedAt_)
        return;
    refreshTint();
}

void Selectable::refreshTint() {
    // Stamped before the early return, so a selectable without a graphic does not repeat this
    // every frame either.
    tintedAt_ = SceneChanges::now();
    Graphic* g = targetGraphic_.get();
    if (!g) return;
    switch (state()) {
    case State::Normal:
        g->setTint(colors_.normal);
        break;
    case State::Pressed:
        g->setTint(colors_.pressed);
        break;
    case State::Disabled:
        g->setTint(colors_.disabled);
        break;
    }
}

} // namespace strike
