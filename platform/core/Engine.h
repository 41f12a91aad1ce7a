#pragma once
// Engine: the frame loop. One tick(dt) is one frame, in this order: advance the clock → input and
// the UI event pass → start of new components → update → due routines and invocations →
// navigation agents → physics sync → lateUpdate → tweens → audio → end of frame (deferred
// destroys, pending scene swap) → render. Headless runs and tests tick with a fixed dt.

#include "platform/core/Clock.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Service.h"
#include "platform/core/ServiceSet.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace strike {

class Behaviour;

class Engine {
public:
    explicit Engine(std::uint64_t seed = 1);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine created last and still alive, for code that has no component at hand.
    static Engine* current();

    Clock& clock() { return clock_; }
    const Clock& clock() const { return clock_; }
    Random& random() { return random_; }

    // The active scene (an empty one named "Empty" until a scene is set).
    Scene& scene() { return *active_; }
    // Objects kept across scene loads live here.
    Scene& persistentScene() { return *persistent_; }
    // A new, not yet live scene for a builder to fill.
    std::unique_ptr<Scene> createScene(std::string name, int buildIndex);
    // Replaces the active scene now: the old scene is torn down, the new one goes live.
    // Scene loading calls this at the end of a frame.
    void setActiveScene(std::unique_ptr<Scene> scene);
    // Moves a root object (and its children) into the persistent scene.
    void keepAcrossLoads(GameObject& object);

    // Searches the active scene, then the persistent one (active objects only).
    GameObject* find(std::string_view nameOrPath) const;
    GameObject* findWithTag(std::string_view tag) const;
    template <class T> T* findObjectOfType() const {
        if (T* t = active_->findObjectOfType<T>()) return t;
        return persistent_->findObjectOfType<T>();
    }

    void tick(float dt);

    // --- engine-wide services (run before the scenes' services in each phase) ---
    template <class S> S* findService() const;
    template <class S, class... Args> S& addService(Args&&... args);

    void requestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // Engine use.
    void queueStart(Component& component);
    void schedule(Behaviour& behaviour);
    void unschedule(Behaviour& behaviour);

private:
    void runPhase(FramePhase phase);
    void runStarts();
    void runUpdates(bool late);
    void runScheduled();

    Clock clock_;
    Random random_;
    std::unique_ptr<Scene> persistent_;
    std::unique_ptr<Scene> active_;
    std::vector<Ref<Component>> pendingStarts_;
    std::vector<Behaviour*> scheduled_;
    std::uint64_t pass_ = 0; // update and lateUpdate passes so far
    ServiceSet services_;
    bool quitRequested_ = false;
    Engine* previous_ = nullptr;
};

template <class S> S* Engine::findService() const { return services_.find<S>(); }

template <class S, class... Args> S& Engine::addService(Args&&... args) {
    return services_.add<S>(std::forward<Args>(args)...);
}

} // namespace strike
