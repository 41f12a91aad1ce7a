#include "platform/ui/Graphic.h"

#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace strike {

void Graphic::awake() { RectTransform::ensure(gameObject()); }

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
