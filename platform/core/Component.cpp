/*
 * Keeps a component's hooks in step with its state. refreshState compares what the flags and the
 * object ask for with what is in force, runs awake, onEnable or onDisable, and queues the first
 * start; runStart then lets refreshDispatch put the component on the scene's update lists. Flags
 * change before the hook they belong to runs, so a hook that changes the state again does not set
 * itself off twice.
 */
#include "platform/core/Component.h"

#include "platform/core/ComponentCast.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneChanges.h"

namespace strike {

std::uint32_t component_cast_detail::nextTypeId() {
    static std::uint32_t last = 0;
    return ++last;
}

Scene& Component::scene() const { return gameObject_->scene(); }
Engine& Component::engine() const { return *engine_; }
const Clock& Component::time() const { return engine().clock(); }
Random& Component::random() const { return engine().random(); }

void Component::frameHookUnused(unsigned char hook) {
    if (unusedHooks_ & hook) return;
    unusedHooks_ |= hook;
    if (unusedHooks_ == (kUpdateHook | kLateUpdateHook)) receivesFrameUpdates_ = false;
    refreshDispatch(); // leaves the list of that hook
}

void Component::setHookAsleep(unsigned char hook, bool asleep) {
    const unsigned char hooks = asleep ? static_cast<unsigned char>(asleepHooks_ | hook)
                                       : static_cast<unsigned char>(asleepHooks_ & ~hook);
    if (hooks == asleepHooks_) return;
    asleepHooks_ = hooks;
    if (gameObject_) refreshDispatch();
}

void Component::refreshDispatch() {
    unsigned char want = 0;
    // A component that overrides only update ends with unusedHooks_ at 2, so want becomes 3 & ~2 =
    // 1, the update list alone. Until runStart has set started_ it is on neither list.
    if (receivesFrameUpdates_ && started_ && enabledState_ && !destroyed_)
        want = static_cast<unsigned char>((kUpdateHook | kLateUpdateHook) & ~unusedHooks_ & ~asleepHooks_);
    if (want == listedHooks_) return;
    Scene& scene = gameObject_->scene();
    for (unsigned char hook : {kUpdateHook, kLateUpdateHook}) {
        if ((want & hook) == (listedHooks_ & hook)) continue;
        UpdateList& list = scene.updateList(hook == kLateUpdateHook);
        if (want & hook)
            list.add(*this);
        else
            list.remove(*this);
    }
    listedHooks_ = want;
}

void Component::leaveDispatch() {
    if (!listedHooks_) return;
    Scene& scene = gameObject_->scene();
    if (listedHooks_ & kUpdateHook) scene.updateList(false).remove(*this);
    if (listedHooks_ & kLateUpdateHook) scene.updateList(true).remove(*this);
    listedHooks_ = 0;
}

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    SceneChanges::structureChanged(*this);
    refreshState();
}

void Component::refreshState() {
    if (destroyed_ || !gameObject_) return;
    const Scene& scene = gameObject_->scene();
    if (!awoken_ && scene.live() && gameObject_->activeInHierarchy_) {
        awoken_ = true;
        awake();
        if (destroyed_) return;
    }
    // Read after awake, which may have disabled the component: then onEnable does not run.
    bool want = awoken_ && enabled_ && scene.live() && gameObject_->activeInHierarchy_;
    if (want && !enabledState_) {
        enabledState_ = true;
        refreshDispatch();
        SceneChanges::structureChanged(*this);
        // A component disabled and enabled again before its start is still queued only once.
        if (!started_ && !startQueued_) {
            startQueued_ = true;
            gameObject_->scene().engine().queueStart(*this);
        }
        onEnable();
    } else if (!want && enabledState_) {
        enabledState_ = false;
        refreshDispatch();
        SceneChanges::structureChanged(*this);
        onDisable();
    }
}

void Component::runStart() {
    // Cleared even when the start is skipped, so a component disabled meanwhile is queued again
    // when next enabled.
    startQueued_ = false;
    if (started_ || destroyed_ || !enabledState_) return;
    started_ = true;
    refreshDispatch();
    start();
}

void Component::runDestroy() {
    if (destroyed_) return;
    if (enabledState_) {
        enabledState_ = false;
        refreshDispatch();
        onDisable();
    }
    // onDisable ran first, while the component did not yet count as destroyed; from here on
    // refreshState does nothing.
    destroyed_ = true;
    leaveDispatch();
    SceneChanges::structureChanged(*this);
    // A component that never woke gets no onDestroy.
    if (awoken_) onDestroy();
}

} // namespace strike
