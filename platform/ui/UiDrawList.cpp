#include "platform/ui/UiDrawList.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

#include <algorithm>

namespace strike {

void UiDrawList::rebuild(Engine& engine) {
    canvases_.clear();
    for (Canvas* c : Canvas::enabledCanvases())
        if (&c->engine() == &engine && c->isActiveAndEnabled() && c->isRootCanvas()) canvases_.push_back(c);
    // Stable insertion sort by sorting order: a handful of canvases, and unlike std::stable_sort
    // it needs no temporary buffer, so a frame's rebuild allocates nothing.
    for (std::size_t i = 1; i < canvases_.size(); ++i)
        for (std::size_t j = i; j > 0 && canvases_[j]->sortingOrder() < canvases_[j - 1]->sortingOrder(); --j)
            std::swap(canvases_[j], canvases_[j - 1]);
    graphics_.clear();
    for (Canvas* c : canvases_)
        collect(c->transform());
}

void UiDrawList::collect(const Transform& t) {
    const GameObject& object = t.gameObject();
    if (!object.activeInHierarchy()) return;
    for (const auto& c : object.components())
        if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->isActiveAndEnabled())
            graphics_.emplace_back(g);
    for (const Transform* child : t.children())
        collect(*child);
}

Graphic* UiDrawList::raycast(glm::vec2 screenPoint) const {
    for (auto it = graphics_.rbegin(); it != graphics_.rend(); ++it) {
        Graphic* g = it->get();
        if (g && g->gameObject().activeInHierarchy() && g->raycast(screenPoint)) return g;
    }
    return nullptr;
}

} // namespace strike
