#include "platform/ui/UiDrawList.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

#include <algorithm>

namespace strike {

void UiDrawList::rebuild(Engine& engine) {
    canvases_.clear();
    for (Canvas* c : Canvas::enabledCanvases())
        if (&c->engine() == &engine && c->isActiveAndEnabled() && c->isRootCanvas()) canvases_.push_back(c);
    std::stable_sort(canvases_.begin(), canvases_.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder() < b->sortingOrder(); });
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
