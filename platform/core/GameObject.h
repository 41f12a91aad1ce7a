/*
 * Gives a scene object its typed components and the lookups that find them. addComponent builds
 * the component, records its type id and, where possible, a way to copy it, then passes ownership
 * to attach. The lookups test components in the order they were added and follow the Transform
 * links up or down the tree. Pointers they return are borrowed, as the object keeps ownership in
 * components_.
 */
#pragma once
// GameObject: a named thing in a scene with a tag, a layer, an active flag, a Transform and
// components. Scenes own their objects; everything else refers to them through Ref<T>.

#include "platform/core/Component.h"
#include "platform/core/ComponentCast.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

#include <cassert>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace strike {

class Scene;

class GameObject final : public Object {
public:
    GameObject(Scene& scene, std::string name);
    ~GameObject() override;
    // Components hold a raw pointer back to their object, so it can be neither copied nor
    // assigned.
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer);

    Transform& transform() const { return *transform_; }
    Scene& scene() const { return *scene_; }

    // The object's own switch; activeInHierarchy also needs the parent to be active, so a child
    // left on under an inactive parent gives true here and false there.
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);

    // Destroy was called; the object goes at the end of the frame.
    bool destroyPending() const { return destroyPending_; }

    // Adds a component. On an active object of a live scene its awake and onEnable run at once.
    template <class T, class... Args> T& addComponent(Args&&... args);
    template <class T> T* getComponent() const;
    template <class T> T* getComponentInChildren(bool includeInactive = false) const;
    template <class T> T* getComponentInParent() const;
    template <class T> void getComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class Scene;
    friend class Component;
    friend class Transform;
    friend class Engine;
    friend class UpdateList;

    Component& attach(std::unique_ptr<Component> component);
    void refreshHierarchyState();

    Scene* scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyPending_ = false;
    // Borrowed pointer to the first entry of components_, set in the constructor.
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    std::uint64_t order_ = 0; // its place among its scene's objects (rising with each arrival)
};

template <class T, class... Args> T& GameObject::addComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "addComponent<T>: T must derive from Component");
    static_assert(!std::is_same_v<T, Transform>, "addComponent<Transform>: every GameObject already has one");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    component->typeId_ = componentTypeId<T>();
    // Types that cannot be copied get no cloner_. The lambda is made for this exact T, which is
    // what makes its static_cast valid, and it sets the type id on the copy itself.
    if constexpr (std::is_copy_constructible_v<T>) {
        component->cloner_ = [](const Component& c) -> std::unique_ptr<Component> {
            auto copy = std::make_unique<T>(static_cast<const T&>(c));
            copy->typeId_ = componentTypeId<T>();
            return copy;
        };
    }
    return static_cast<T&>(attach(std::move(component)));
}

// Returns the first match in order of addition, or null; components marked destroyed are passed
// over although they are still in the list.
template <class T> T* GameObject::getComponent() const {
    for (const auto& c : components_) {
        if (c->destroyed_) continue;
        if (auto* t = componentCast<T>(c.get())) return t;
    }
    return nullptr;
}

// Searches depth first, beginning with this object. Without includeInactive, an inactive object
// ends the search of its whole branch.
template <class T> T* GameObject::getComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = getComponent<T>()) return t;
    for (Transform* child : transform_->children())
        if (T* t = child->gameObject().getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

// Starts at this object, not its parent, and does not look at active flags on the way up.
template <class T> T* GameObject::getComponentInParent() const {
    for (Transform* t = transform_; t; t = t->parent())
        if (T* c = t->gameObject().getComponent<T>()) return c;
    return nullptr;
}

// Appends to out without clearing it, so results of several calls can be gathered; an object's own
// matches come before its children's.
template <class T>
void GameObject::getComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_) {
        if (c->destroyed_) continue;
        if (auto* t = componentCast<T>(c.get())) out.push_back(t);
    }
    for (Transform* child : transform_->children())
        child->gameObject().getComponentsInChildren<T>(out, includeInactive);
}

// Defined here because it needs the complete GameObject, which Component's own header cannot rely
// on.
template <class T> T* Component::getComponent() const { return gameObject_->getComponent<T>(); }

} // namespace strike
