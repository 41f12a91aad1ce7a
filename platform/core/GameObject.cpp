/*
 * Wires components to their object and carries active state down the tree. A change of the
 * object's own flag goes through refreshHierarchyState, which combines it with the parent's state,
 * refreshes the components and then recurses into the children. Both setActive and attach report
 * to SceneChanges before refreshing any component.
 */
#include "platform/core/GameObject.h"

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneChanges.h"

namespace strike {

// The Transform is wired by hand because attach dereferences transform_, which is still null here.
GameObject::GameObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {
    auto t = std::make_unique<Transform>();
    t->receivesFrameUpdates_ = false;
    t->typeId_ = componentTypeId<Transform>();
    t->gameObject_ = this;
    t->transform_ = t.get();
    t->engine_ = &scene.engine();
    transform_ = t.get();
    components_.push_back(std::move(t));
}

GameObject::~GameObject() {
    // Components go in reverse order of addition; the Transform last.
    while (!components_.empty())
        components_.pop_back();
}

void GameObject::setLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::error("GameObject::setLayer: layer ", layer, " of '", name_, "' is outside 0..31");
        return;
    }
    layer_ = layer;
}

// Children keep their own activeSelf_, so a child switched off by itself stays off when its parent
// comes back on.
void GameObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    SceneChanges::structureChanged(*transform_);
    refreshHierarchyState();
}

Component& GameObject::attach(std::unique_ptr<Component> component) {
    component->gameObject_ = this;
    component->transform_ = transform_;
    component->engine_ = &scene_->engine();
    Component& ref = *component;
    ref.order_ = Scene::nextOrder();
    components_.push_back(std::move(component));
    // It may be a rect or a canvas, which the layout below it is resolved through.
    SceneChanges::structureChanged(*transform_);
    SceneChanges::layoutChanged(*transform_);
    ref.refreshState();
    return ref;
}

// Must run on the parent first, since it reads the parent's activeInHierarchy_ rather than walking
// all ancestors.
void GameObject::refreshHierarchyState() {
    Transform* parent = transform_->parent();
    bool parentActive = parent ? parent->gameObject().activeInHierarchy_ : true;
    bool was = activeInHierarchy_;
    activeInHierarchy_ = activeSelf_ && parentActive;
    // Index loops: hooks may add components or children while this runs.
    for (std::size_t i = 0; i < components_.size(); ++i)
        components_[i]->refreshState();
    // Runs after every component was refreshed, and only when the object went from active to
    // inactive.
    if (was && !activeInHierarchy_)
        for (std::size_t i = 0; i < components_.size(); ++i)
            components_[i]->onDeactivated();
    for (std::size_t i = 0; i < transform_->children_.size(); ++i)
        transform_->children_[i]->gameObject().refreshHierarchyState();
}

} // namespace strike
