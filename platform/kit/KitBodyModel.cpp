/*
 * Copies the player's pose in lateUpdate(), then switches body and view renderers in opposition
 * through show().
 */
#include "platform/kit/KitBodyModel.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/kit/KitLook.h"

namespace strike {

// Renderers are collected once, so any added later are not switched by show().
void KitBodyModel::start() {
    if (!look) look = scene().findObjectOfType<KitLook>();
    std::vector<MeshRenderer*> found;
    gameObject().getComponentsInChildren<MeshRenderer>(found, true);
    for (MeshRenderer* r : found)
        state_->renderers.emplace_back(r);
    found.clear();
    if (GameObject* view = firstPersonView.get()) view->getComponentsInChildren<MeshRenderer>(found, true);
    for (MeshRenderer* r : found)
        state_->viewRenderers.emplace_back(r);
}

void KitBodyModel::lateUpdate() {
    if (const Transform* p = player.get()) {
        const glm::vec3 position = p->position();
        const glm::quat rotation = p->rotation();
        // Writes the transform only when the pose differs.
        if (position != transform().position() || rotation != transform().rotation())
            transform().setPositionAndRotation(position, rotation);
    }
    const KitLook* l = look.get();
    // Without a look this counts as first person, so the body is hidden.
    show(l && l->thirdPerson);
}

void KitBodyModel::show(bool visible) {
    State& s = *state_;
    // `known` forces the first call through; `shown` starts true before any renderer was set.
    if (s.known && s.shown == visible) return;
    for (const Ref<MeshRenderer>& r : s.renderers)
        if (MeshRenderer* renderer = r.get()) renderer->visible = visible;
    for (const Ref<MeshRenderer>& r : s.viewRenderers)
        if (MeshRenderer* renderer = r.get()) renderer->visible = !visible;
    s.shown = visible;
    s.known = true;
}

} // namespace strike
