#include "platform/core/Engine.h"

#include "platform/core/Behaviour.h"
#include "platform/core/Log.h"

#include <algorithm>

namespace strike {

namespace {
Engine* gCurrent = nullptr;
}

Engine::Engine(std::uint64_t seed) : random_(seed) {
    previous_ = gCurrent;
    gCurrent = this;
    persistent_ = std::make_unique<Scene>(*this, "DontDestroyOnLoad", -1);
    persistent_->makeLive();
    active_ = std::make_unique<Scene>(*this, "Empty", -1);
    active_->makeLive();
}

Engine::~Engine() {
    // Scenes first: their components may still talk to engine services while they go.
    active_.reset();
    persistent_.reset();
    services_.clear();
    if (gCurrent == this) gCurrent = previous_;
}

Engine* Engine::current() { return gCurrent; }

std::unique_ptr<Scene> Engine::createScene(std::string name, int buildIndex) {
    return std::make_unique<Scene>(*this, std::move(name), buildIndex);
}

void Engine::setActiveScene(std::unique_ptr<Scene> scene) {
    if (!scene) return;
    // Tear the old scene down completely before the new one wakes.
    active_.reset();
    active_ = std::move(scene);
    clock_.markLevelLoaded();
    active_->makeLive();
}

void Engine::keepAcrossLoads(GameObject& object) {
    GameObject& root = object.transform().root().gameObject();
    Scene& from = root.scene();
    if (&from == persistent_.get()) return;
    std::vector<std::unique_ptr<GameObject>> moving;
    std::unique_ptr<GameObject> rootPtr = from.release(root, moving);
    if (!rootPtr) return;
    moving.insert(moving.begin(), std::move(rootPtr));
    persistent_->adopt(moving);
}

GameObject* Engine::find(std::string_view nameOrPath) const {
    if (GameObject* o = active_->find(nameOrPath)) return o;
    return persistent_->find(nameOrPath);
}

GameObject* Engine::findWithTag(std::string_view tag) const {
    if (GameObject* o = active_->findWithTag(tag)) return o;
    return persistent_->findWithTag(tag);
}

void Engine::queueStart(Component& component) { pendingStarts_.emplace_back(&component); }

void Engine::schedule(Behaviour& behaviour) {
    behaviour.scheduleIndex_ = scheduled_.size();
    scheduled_.push_back(&behaviour);
}

void Engine::unschedule(Behaviour& behaviour) {
    std::size_t i = behaviour.scheduleIndex_;
    if (i >= scheduled_.size() || scheduled_[i] != &behaviour) return;
    scheduled_[i] = scheduled_.back();
    scheduled_[i]->scheduleIndex_ = i;
    scheduled_.pop_back();
}

void Engine::runPhase(FramePhase phase) {
    services_.runPhase(phase, *this);
    active_->runPhase(phase);
    persistent_->runPhase(phase);
}

void Engine::runStarts() {
    // Starts may create objects whose components start in the same pass.
    std::vector<Ref<Component>> batch;
    while (!pendingStarts_.empty()) {
        batch.swap(pendingStarts_);
        for (auto& ref : batch)
            if (Component* c = ref.get()) c->runStart();
        batch.clear();
    }
}

void Engine::runUpdates(bool late) {
    // The lists hold only components that take the hook now, and keep the pass's place as
    // components join and leave under it (see UpdateList). An object kept across loads during
    // the pass moves to the persistent scene's lists; one whose turn had passed is not run twice.
    ++pass_;
    for (Scene* scene : {active_.get(), persistent_.get()}) {
        UpdateList& list = scene->updateList(late);
        list.beginPass();
        while (Component* c = list.next()) {
            if (c->lastPass_ == pass_) continue;
            c->lastPass_ = pass_;
            if (late)
                c->lateUpdate();
            else
                c->update();
        }
        list.endPass();
    }
}

void Engine::runScheduled() {
    for (std::size_t i = 0; i < scheduled_.size(); ++i)
        scheduled_[i]->tickScheduled();
}

void Engine::tick(float dt) {
    clock_.advance(dt);
    runPhase(FramePhase::Input);
    runStarts();
    runUpdates(false);
    runScheduled();
    runPhase(FramePhase::Navigation);
    runPhase(FramePhase::Physics);
    runUpdates(true);
    runPhase(FramePhase::Tweens);
    runPhase(FramePhase::Audio);
    active_->processDestroys();
    persistent_->processDestroys();
    runPhase(FramePhase::EndOfFrame);
    runPhase(FramePhase::Render);
}

} // namespace strike
