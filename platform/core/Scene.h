#pragma once
// Scene: owns a set of GameObjects and the services that live and die with them (collision
// world, navigation mesh). A scene built by a scene builder is not live until the engine makes
// it the active scene; only then do its components wake up, so a builder can wire every
// reference before any awake runs.

#include "platform/core/GameObject.h"
#include "platform/core/Service.h"
#include "platform/core/ServiceSet.h"
#include "platform/core/UpdateList.h"

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace strike {

class Engine;

class Scene {
public:
    Scene(Engine& engine, std::string name, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    Engine& engine() const { return *engine_; }
    // Live scenes run the lifecycle; a scene under construction or a template scene does not.
    bool live() const { return live_; }

    GameObject& createObject(std::string name, Transform* parent = nullptr);

    // Clones `original` with its children and components (fields copied; references into the
    // copied hierarchy point at the copies). The clone's root gets the given world pose.
    GameObject& instantiate(const GameObject& original, const glm::vec3& position, const glm::quat& rotation,
                            Transform* parent = nullptr);
    // Clone keeping the original's local pose, under `parent` (or at the root).
    GameObject& instantiate(const GameObject& original, Transform* parent = nullptr);

    // Deferred to the end of the frame (or immediate in a scene that is not live).
    void destroy(GameObject& object);
    void destroy(Component& component);

    // Active objects only. A name with '/' is a path from a root object ("HUD/Panel/Fire").
    GameObject* find(std::string_view nameOrPath) const;
    GameObject* findIncludingInactive(std::string_view name) const;
    GameObject* findWithTag(std::string_view tag) const;
    void findAllWithTag(std::string_view tag, std::vector<GameObject*>& out) const;
    template <class T> T* findObjectOfType(bool includeInactive = false) const;

    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

    // A scene for templates (prefabs): never live, destroyed with this scene.
    Scene& templates();

    // --- services ---
    template <class S> S* findService() const;
    template <class S, class... Args> S& addService(Args&&... args);
    const std::vector<std::unique_ptr<Service>>& services() const { return services_.all(); }

    // Engine use.
    void makeLive();
    void runPhase(FramePhase phase);
    void processDestroys();
    void destroyAll();
    std::unique_ptr<GameObject> release(GameObject& root, std::vector<std::unique_ptr<GameObject>>& subtree);
    void adopt(std::vector<std::unique_ptr<GameObject>>& subtree);
    // Objects moved into another scene so far, in any scene: a per-scene registry compares it
    // with what it saw last to know whether any of its members may have left.
    static std::uint64_t adoptions() { return adoptions_; }

private:
    friend class Component;
    friend class GameObject;
    friend class Engine;
    void destroyNow(GameObject& object);
    GameObject& instantiateImpl(const GameObject& original, Transform* parent, const glm::vec3* position,
                                const glm::quat* rotation);
    void collectSubtree(GameObject& root, std::vector<GameObject*>& out) const;
    // The components the frame loop visits in update (or, with `late`, in lateUpdate); each
    // component joins and leaves them itself as its state changes.
    UpdateList& updateList(bool late) { return late ? lateUpdaters_ : updaters_; }
    // Places in the frame loop's order, for objects as they join a scene and for components as
    // they join an object: rising over the whole run, so a newcomer always comes last.
    static std::uint64_t nextOrder() { return ++lastOrder_; }

    Engine* engine_;
    std::string name_;
    int buildIndex_;
    bool live_ = false;
    std::vector<std::unique_ptr<GameObject>> objects_;
    UpdateList updaters_, lateUpdaters_;
    static std::uint64_t adoptions_;
    static std::uint64_t lastOrder_;
    std::vector<Ref<GameObject>> pendingObjectDestroys_;
    std::vector<Ref<Component>> pendingComponentDestroys_;
    ServiceSet services_;
    std::unique_ptr<Scene> templates_;
};

template <class T> T* Scene::findObjectOfType(bool includeInactive) const {
    for (const auto& o : objects_) {
        if (!includeInactive && !o->activeInHierarchy()) continue;
        if (T* t = o->getComponent<T>()) return t;
    }
    return nullptr;
}

template <class S> S* Scene::findService() const { return services_.find<S>(); }

template <class S, class... Args> S& Scene::addService(Args&&... args) {
    return services_.add<S>(std::forward<Args>(args)...);
}

} // namespace strike
