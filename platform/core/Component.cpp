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
    if (!receivesFrameUpdates_) return;
    if (unusedHooks_ != (kUpdateHook | kLateUpdateHook)) {
        gameObject_->scene().updatersChanged(); // leaves the list of that hook
        return;
    }
    receivesFrameUpdates_ = false;
    gameObject_->dropFrameUpdater();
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
    bool want = awoken_ && enabled_ && scene.live() && gameObject_->activeInHierarchy_;
    if (want && !enabledState_) {
        enabledState_ = true;
        SceneChanges::structureChanged(*this);
        if (!started_ && !startQueued_) {
            startQueued_ = true;
            gameObject_->scene().engine().queueStart(*this);
        }
        onEnable();
    } else if (!want && enabledState_) {
        enabledState_ = false;
        SceneChanges::structureChanged(*this);
        onDisable();
    }
}

void Component::runStart() {
    startQueued_ = false;
    if (started_ || destroyed_ || !enabledState_) return;
    started_ = true;
    start();
}

void Component::runDestroy() {
    if (destroyed_) return;
    if (enabledState_) {
        enabledState_ = false;
        onDisable();
    }
    destroyed_ = true;
    SceneChanges::structureChanged(*this);
    if (awoken_) onDestroy();
}

} // namespace strike
