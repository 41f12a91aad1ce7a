#include "platform/ui/CanvasGroup.h"

#include "platform/core/GameObject.h"

#include <algorithm>

namespace strike {

void CanvasGroup::setAlpha(float alpha) { alpha_ = std::clamp(alpha, 0.f, 1.f); }

CanvasGroup::Effect CanvasGroup::resolve(const GameObject& object) {
    Effect e;
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        bool stop = false;
        for (const auto& c : t->gameObject().components()) {
            auto* g = dynamic_cast<const CanvasGroup*>(c.get());
            if (!g || !g->enabled()) continue;
            e.alpha *= g->alpha_;
            e.interactable = e.interactable && g->interactable_;
            e.blocksRaycasts = e.blocksRaycasts && g->blocksRaycasts_;
            stop = stop || g->ignoreParentGroups_;
        }
        if (stop) break;
    }
    return e;
}

} // namespace strike
