#pragma once
// SceneManager: the game's scenes by build index and name, each made by a builder the game
// registers. A load replaces the active scene at the end of the frame; a background load builds
// the next scene over several frames (one builder step per frame, with a progress value) while
// the current scene keeps running, then swaps at the end of the frame in which it finished.

#include "platform/core/Engine.h"
#include "platform/core/Service.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace strike {

// Handed to a scene builder. Work added with `then` runs after the builder returns: all at once
// for a normal load, one step per frame for a background load, so its progress moves.
class SceneLoader {
public:
    explicit SceneLoader(Scene& scene) : scene_(&scene) {}
    Scene& scene() const { return *scene_; }
    // `weight` is the step's share of the build beside the others (the builder's own call counts
    // 1): a step that takes four times as long as a light one says 4, so a background load's
    // progress moves with the work done. Weights below 0 (or not finite) count as 0.
    void then(std::function<void(Scene&)> step, float weight = 1.f);

    // Share of the weight known so far that is done, 0..1 (the builder's call included).
    float doneShare() const;

private:
    friend class SceneManager;
    struct Step {
        std::function<void(Scene&)> run;
        float weight;
    };
    Scene* scene_;
    std::vector<Step> steps_;
    std::size_t nextStep_ = 0;
    float totalWeight_ = 1.f; // the builder's call
    float doneWeight_ = 0.f;
};

using SceneBuilder = std::function<void(SceneLoader&)>;

// Progress of a background load; shared with whoever asked for it.
struct SceneLoadProgress {
    std::string sceneName;
    float progress = 0.f; // 0..1, never decreasing; 1 once the new scene is active
    bool isDone = false;
};

class SceneManager : public Service {
public:
    explicit SceneManager(Engine& engine) : engine_(&engine) {}
    static SceneManager* find(Engine& engine) { return engine.findService<SceneManager>(); }

    void registerScene(int buildIndex, std::string name, SceneBuilder builder);
    bool hasScene(std::string_view name) const;

    // Both return false (and log) when no such scene is registered; the current scene stays.
    bool loadScene(std::string_view name);
    bool loadScene(int buildIndex);
    std::shared_ptr<const SceneLoadProgress> loadSceneAsync(std::string_view name);
    std::shared_ptr<const SceneLoadProgress> loadSceneAsync(int buildIndex);

    // Builds and activates a scene right now (start-up, tools, tests). False when unknown.
    bool loadSceneNow(std::string_view name);

    bool loading() const { return pending_ != nullptr; }

    // Called just before a scene is replaced (the profile is flushed here).
    void addUnloadListener(std::function<void(Scene& leaving)> listener) {
        unloadListeners_.push_back(std::move(listener));
    }

    void onPhase(FramePhase phase, Engine& engine) override;

private:
    struct Entry {
        int buildIndex;
        std::string name;
        SceneBuilder builder;
    };
    struct Pending {
        const Entry* entry = nullptr;
        bool background = false;
        std::unique_ptr<Scene> scene;
        std::unique_ptr<SceneLoader> loader;
        std::shared_ptr<SceneLoadProgress> progress;
    };

    const Entry* entry(std::string_view name) const;
    const Entry* entry(int buildIndex) const;
    bool request(const Entry* e, bool background, std::string_view what);
    // One unit of work on the pending load; true once it is fully built.
    bool buildStep(Engine& engine);
    void activate(Engine& engine);

    Engine* engine_;
    std::vector<Entry> entries_;
    std::unique_ptr<Pending> pending_;
    std::vector<std::function<void(Scene&)>> unloadListeners_;
};

} // namespace strike
