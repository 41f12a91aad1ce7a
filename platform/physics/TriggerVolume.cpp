#include "platform/physics/TriggerVolume.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>

namespace strike {

bool TriggerVolume::contains(const Collider& collider) const {
    for (const Ref<Collider>& r : inside_)
        if (r.get() == &collider) return true;
    return false;
}

void TriggerVolume::onEnable() { PhysicsWorld::of(scene()).add(*this); }

void TriggerVolume::onDisable() {
    if (world_) world_->remove(*this);
    inside_.clear();
    pending_.clear();
}

Collider* TriggerVolume::ownCollider() {
    if (Collider* c = own_.get()) return c;
    own_ = getComponent<Collider>();
    Collider* c = own_.get();
    if (!c && !missingLogged_) {
        missingLogged_ = true;
        Log::error("TriggerVolume: '", gameObject().name(), "' has no collider; nothing can enter it");
    }
    if (c && !c->isTrigger() && !notTriggerLogged_) {
        notTriggerLogged_ = true;
        Log::warning("TriggerVolume: the collider of '", gameObject().name(),
                     "' is not a trigger; it reports overlaps but also blocks queries");
    }
    return c;
}

void TriggerVolume::step(PhysicsWorld& world) {
    found_.clear();
    Collider* own = ownCollider();
    if (own && own->isActiveAndEnabled()) {
        std::span<Collider* const> overlapping =
            world.overlapCollider(*own, layerMask, QueryTriggers::Ignore);
        found_.assign(overlapping.begin(), overlapping.end());
    }
    collectEvents();
    // Callbacks may disable or destroy anything, this volume included; each call is checked as it comes.
    for (std::size_t i = 0; i < pending_.size() && isActiveAndEnabled(); ++i)
        fire(pending_[i]);
    pending_.clear();
    // Dead entries (a collider destroyed without its hooks) are dropped.
    std::erase_if(inside_, [](const Ref<Collider>& r) { return !r; });
}

void TriggerVolume::collectEvents() {
    pending_.clear();
    for (const Ref<Collider>& was : inside_)
        if (Collider* c = was.get(); c && std::find(found_.begin(), found_.end(), c) == found_.end())
            pending_.push_back({Event::Exit, was});
    for (Collider* c : found_)
        pending_.push_back({contains(*c) ? Event::Stay : Event::Enter, Ref<Collider>(c)});
}

void TriggerVolume::fire(const Pending& pending) {
    Collider* c = pending.collider.get();
    // An earlier callback may have disabled or destroyed it; its exit ran then (if it had entered).
    if (!c || (pending.event != Event::Exit && c->attachedWorld() != world_)) return;
    // `inside_` changes as the calls go out, so an exit always follows its enter.
    auto at =
        std::find_if(inside_.begin(), inside_.end(), [c](const Ref<Collider>& r) { return r.get() == c; });
    switch (pending.event) {
    case Event::Enter:
        if (at != inside_.end()) return;
        inside_.emplace_back(c);
        if (onEnter) onEnter(*c);
        break;
    case Event::Stay:
        if (at != inside_.end() && onStay) onStay(*c);
        break;
    case Event::Exit:
        if (at == inside_.end()) return;
        inside_.erase(at);
        if (onExit) onExit(*c);
        break;
    }
}

void TriggerVolume::forget(Collider& collider) {
    auto it = std::find_if(inside_.begin(), inside_.end(),
                           [&](const Ref<Collider>& r) { return r.get() == &collider; });
    if (it == inside_.end()) return;
    inside_.erase(it);
    // No calls into game code while the scene is being torn down.
    if (onExit && isActiveAndEnabled() && scene().live()) onExit(collider);
}

} // namespace strike
