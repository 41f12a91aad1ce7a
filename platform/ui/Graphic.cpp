#include "platform/ui/Graphic.h"

#include "platform/core/GameObject.h"
#include "platform/core/SceneChanges.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

namespace strike {

void Graphic::awake() { RectTransform::ensure(gameObject()); }

// Cached hit tests hold until the structure of the hierarchy changes; this is one such change.
void Graphic::setRaycastTarget(bool v) {
    if (v != raycastTarget_) SceneChanges::structureChanged(*this);
    raycastTarget_ = v;
}

glm::vec4 Graphic::drawColor() const {
    glm::vec4 c = color_ * tint_;
    c.a *= groupEffect().alpha;
    return c;
}

RectTransform& Graphic::rectTransform() const { return RectTransform::ensure(gameObject()); }

Rect Graphic::screenRect() const { return rectTransform().screenRect(); }

Canvas* Graphic::canvas() const { return rectTransform().rootCanvas(); }

bool Graphic::raycast(glm::vec2 screenPoint) const {
    if (!raycastTarget_ || !isActiveAndEnabled()) return false;
    if (!rectTransform().containsScreenPoint(screenPoint)) return false;
    return groupEffect().blocksRaycasts;
}

const CanvasGroup::Effect& Graphic::groupEffect() const {
    // A group's settings are group changes; a group coming, going or being enabled, and any
    // parent changing, are structure changes, of the hierarchy the group and the graphic share.
    const HierarchyStamps& s = transform().hierarchyStamps();
    const std::uint64_t changed = std::max({SceneChanges::everywhere(), s.structure, s.groups});
    if (groupEffect_.at == 0 || changed > groupEffect_.at) {
        groupEffect_.effect = CanvasGroup::resolve(gameObject());
        groupEffect_.at = SceneChanges::now();
    }
    return groupEffect_.effect;
}

} // namespace strike
