/*
 * The setters report a change only when the new value differs, and before storing it. resolve()
 * folds the enabled groups from an object up to the root into one Effect.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/core/GameObject.h"
#include "platform/core/SceneChanges.h"

#include <algorithm>

namespace strike {

// Every change is counted, so tints and cached answers below the group know to look again.
void CanvasGroup::setAlpha(float alpha) {
    alpha = std::clamp(alpha, 0.f, 1.f);
    // Compared after the clamp, so setting 1.5 on a group already at 1 counts as no change.
    if (alpha != alpha_) SceneChanges::groupsChanged(*this);
    alpha_ = alpha;
}

void CanvasGroup::setInteractable(bool v) {
    if (v != interactable_) SceneChanges::groupsChanged(*this);
    interactable_ = v;
}

void CanvasGroup::setBlocksRaycasts(bool v) {
    if (v != blocksRaycasts_) SceneChanges::groupsChanged(*this);
    blocksRaycasts_ = v;
}

void CanvasGroup::setIgnoreParentGroups(bool v) {
    if (v != ignoreParentGroups_) SceneChanges::groupsChanged(*this);
    ignoreParentGroups_ = v;
}

CanvasGroup::Effect CanvasGroup::resolve(const GameObject& object) {
    Effect e;
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        bool stop = false;
        for (const auto& c : t->gameObject().components()) {
            auto* g = componentCast<CanvasGroup>(c.get());
            if (!g || !g->enabled()) continue;
            e.alpha *= g->alpha_;
            e.interactable = e.interactable && g->interactable_;
            e.blocksRaycasts = e.blocksRaycasts && g->blocksRaycasts_;
            // Only noted here and acted on after the loop, so the ignoring group and any others on
            // the same object still count, whatever the component order.
            stop = stop || g->ignoreParentGroups_;
        }
        if (stop) break;
    }
    return e;
}

} // namespace strike
