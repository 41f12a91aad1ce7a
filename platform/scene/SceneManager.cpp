/*
 * Turns a request for a registered scene into a built, active one. A request only fills pending_;
 * buildStep() then runs the builder and its queued steps one call at a time, and activate() swaps
 * the result in. onPhase() drives this at the end of the frame, in one go or one step per frame,
 * while loadSceneNow() does it all inside the call. The old scene stays active until activate()
 * runs.
 */
#include "platform/scene/SceneManager.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <cmath>

namespace strike {

void SceneLoader::then(std::function<void(Scene&)> step, float weight) {
    // Finiteness is tested first so a NaN cannot spoil the total. A step of weight 0 still runs
    // but does not move the progress.
    const float w = std::isfinite(weight) ? std::max(weight, 0.f) : 0.f;
    steps_.push_back(Step{std::move(step), w});
    totalWeight_ += w;
}

float SceneLoader::doneShare() const { return totalWeight_ > 0.f ? doneWeight_ / totalWeight_ : 1.f; }

void SceneManager::registerScene(int buildIndex, std::string name, SceneBuilder builder) {
    // The first entry that shares either the index or the name is replaced whole, so registering a
    // scene again overrides it.
    for (Entry& e : entries_)
        if (e.buildIndex == buildIndex || e.name == name) {
            e = Entry{buildIndex, std::move(name), std::move(builder)};
            return;
        }
    entries_.push_back(Entry{buildIndex, std::move(name), std::move(builder)});
}

const SceneManager::Entry* SceneManager::entry(std::string_view name) const {
    for (const Entry& e : entries_)
        if (e.name == name) return &e;
    return nullptr;
}

const SceneManager::Entry* SceneManager::entry(int buildIndex) const {
    for (const Entry& e : entries_)
        if (e.buildIndex == buildIndex) return &e;
    return nullptr;
}

bool SceneManager::hasScene(std::string_view name) const { return entry(name) != nullptr; }

bool SceneManager::request(const Entry* e, bool background, std::string_view what) {
    // An unknown scene returns before pending_ is touched, so a load already under way continues.
    if (!e) {
        Log::error("SceneManager: scene ", what, " is missing (no builder registered)");
        return false;
    }
    // A newer request replaces the pending one, dropping whatever it had built so far.
    pending_ = std::make_unique<Pending>();
    pending_->entry = e;
    pending_->background = background;
    pending_->progress = std::make_shared<SceneLoadProgress>();
    pending_->progress->sceneName = e->name;
    return true;
}

bool SceneManager::loadScene(std::string_view name) {
    return request(entry(name), false, "'" + std::string(name) + "'");
}

bool SceneManager::loadScene(int buildIndex) {
    return request(entry(buildIndex), false, "#" + std::to_string(buildIndex));
}

std::shared_ptr<const SceneLoadProgress> SceneManager::loadSceneAsync(std::string_view name) {
    if (!request(entry(name), true, "'" + std::string(name) + "'")) return nullptr;
    // Shared, so the caller can still read the final state after activate() has let go of the
    // pending load.
    return pending_->progress;
}

std::shared_ptr<const SceneLoadProgress> SceneManager::loadSceneAsync(int buildIndex) {
    if (!request(entry(buildIndex), true, "#" + std::to_string(buildIndex))) return nullptr;
    return pending_->progress;
}

bool SceneManager::loadSceneNow(std::string_view name) {
    if (!request(entry(name), false, "'" + std::string(name) + "'")) return false;
    while (!buildStep(*engine_)) {
    }
    activate(*engine_);
    return true;
}

// The first call creates the scene and runs the builder; each later call runs one queued step. A
// builder that queues nothing is finished after the first call.
bool SceneManager::buildStep(Engine& engine) {
    Pending& p = *pending_;
    if (!p.scene) {
        p.scene = engine.createScene(p.entry->name, p.entry->buildIndex);
        p.loader = std::make_unique<SceneLoader>(*p.scene);
        p.entry->builder(*p.loader);
        // With queued steps of weight 4 and 1 the total is 6, so progress reads 0.9 * 1/6 = 0.15
        // now, 0.75 after the heavy step and 0.9 after the last.
        p.loader->doneWeight_ += 1.f;
    } else if (p.loader->nextStep_ < p.loader->steps_.size()) {
        // Index access: a step may add further steps.
        SceneLoader::Step step = std::move(p.loader->steps_[p.loader->nextStep_]);
        // Advanced before the step runs. The step was also moved out of the list, because adding
        // steps can reallocate the vector while it is running.
        ++p.loader->nextStep_;
        step.run(*p.scene);
        p.loader->doneWeight_ += step.weight;
    }
    // Building finishes at 0.9; the swap itself takes the rest. Steps added by a step enlarge the
    // whole, but the bar never goes back.
    p.progress->progress = std::max(p.progress->progress, 0.9f * p.loader->doneShare());
    return p.loader->nextStep_ >= p.loader->steps_.size();
}

void SceneManager::activate(Engine& engine) {
    // Taking the load out first means loading() is already false for the listeners, and a load
    // requested by one of them is kept for a later frame.
    std::unique_ptr<Pending> p = std::move(pending_);
    // Listeners run before the swap, while engine.scene() is still the scene being left.
    for (auto& listener : unloadListeners_)
        listener(engine.scene());
    engine.setActiveScene(std::move(p->scene));
    p->progress->progress = 1.f;
    p->progress->isDone = true;
}

void SceneManager::onPhase(FramePhase phase, Engine& engine) {
    if (phase != FramePhase::EndOfFrame || !pending_) return;
    if (pending_->background) {
        if (buildStep(engine)) activate(engine);
        return;
    }
    // A normal load runs all its steps here, so the frame lasts until the scene is built.
    while (!buildStep(engine)) {
    }
    activate(engine);
}

} // namespace strike
