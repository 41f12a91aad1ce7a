#include "platform/ui/UiDrawList.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneChanges.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

namespace strike {

void UiDrawList::rebuild(Engine& engine) {
    std::uint64_t structure = SceneChanges::structure(), layout = SceneChanges::layout();
    if (builtFor_ == &engine && builtStructure_ == structure && builtLayout_ == layout) return;
    builtFor_ = &engine;
    builtStructure_ = structure;
    builtLayout_ = layout;
    canvases_.clear();
    for (Canvas* c : Canvas::enabledCanvases())
        if (&c->engine() == &engine && c->isActiveAndEnabled() && c->isRootCanvas()) canvases_.push_back(c);
    // Stable insertion sort by sorting order: a handful of canvases, and unlike std::stable_sort
    // it needs no temporary buffer, so a frame's rebuild allocates nothing.
    for (std::size_t i = 1; i < canvases_.size(); ++i)
        for (std::size_t j = i; j > 0 && canvases_[j]->sortingOrder() < canvases_[j - 1]->sortingOrder(); --j)
            std::swap(canvases_[j], canvases_[j - 1]);
    graphics_.clear();
    clips_.clear();
    for (Canvas* c : canvases_)
        collect(c->transform(), Rect::unbounded());
}

void UiDrawList::collect(const Transform& t, const Rect& parentClip) {
    const GameObject& object = t.gameObject();
    if (!object.activeInHierarchy()) return;
    Rect clip = parentClip;
    if (const RectMask* mask = object.getComponent<RectMask>(); mask && mask->isActiveAndEnabled())
        if (const RectTransform* rt = object.getComponent<RectTransform>())
            clip = clip.intersect(rt->screenRect());
    for (const auto& c : object.components())
        if (auto* g = componentCast<Graphic>(c.get()); g && g->isActiveAndEnabled()) {
            graphics_.emplace_back(g);
            clips_.push_back(clip);
        }
    for (const Transform* child : t.children())
        collect(*child, clip);
}

Graphic* UiDrawList::raycast(glm::vec2 screenPoint) const {
    for (std::size_t i = graphics_.size(); i-- > 0;) {
        Graphic* g = graphics_[i].get();
        if (g && clips_[i].contains(screenPoint) && g->gameObject().activeInHierarchy() &&
            g->raycast(screenPoint))
            return g;
    }
    return nullptr;
}

} // namespace strike
