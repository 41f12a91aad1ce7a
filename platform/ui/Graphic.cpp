#include "platform/ui/Graphic.h"

#include "platform/core/GameObject.h"
#include "platform/core/SceneChanges.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace strike {

void Graphic::awake() { RectTransform::ensure(gameObject()); }

// Cached hit tests hold until the structure of the hierarchy changes; this is one such change.
void Graphic::setRaycastTarget(bool v) {
    if (v != raycastTarget_) SceneChanges::structureChanged(*this);
    raycastTarget_ = v;
}

glm::vec4 Graphic::drawColor() const {
    glm::vec4 c = color_ * tint_;
    c.a *= CanvasGroup::resolve(gameObject()).alpha;
    return c;
}

RectTransform& Graphic::rectTransform() const { return RectTransform::ensure(gameObject()); }

Rect Graphic::screenRect() const { return rectTransform().screenRect(); }

Canvas* Graphic::canvas() const { return rectTransform().rootCanvas(); }

bool Graphic::raycast(glm::vec2 screenPoint) const {
    if (!raycastTarget_ || !isActiveAndEnabled()) return false;
    if (!rectTransform().containsScreenPoint(screenPoint)) return false;
    return CanvasGroup::resolve(gameObject()).blocksRaycasts;
}

} // namespace strike
