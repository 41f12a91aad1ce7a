/*
 * Picks the KitDamageable that takes a body part's damage and passes player hits on to two hooks
 * shared by all locations.
 */
#include "platform/kit/KitHitLocation.h"

#include "platform/core/GameObject.h"
#include "platform/kit/KitDamageable.h"

namespace strike {

namespace {
std::function<void()>& headShotHook() {
    static std::function<void()> hook;
    return hook;
}
std::function<void(bool)>& hitHook() {
    static std::function<void(bool)> hook;
    return hook;
}
} // namespace

KitDamageable* KitHitLocation::target() const {
    // A reference to a component that is not a KitDamageable falls through to the parent search.
    if (Component* explicitTarget = damageable.get())
        if (auto* d = dynamic_cast<KitDamageable*>(explicitTarget)) return d;
    return gameObject().getComponentInParent<KitDamageable>();
}

void KitHitLocation::notePlayerHit() const {
    // Calling an empty std::function throws, hence the test first.
    if (head && headShotHook()) headShotHook()();
}

void KitHitLocation::setPlayerHeadShotHook(std::function<void()> hook) { headShotHook() = std::move(hook); }

void KitHitLocation::setPlayerHitHook(std::function<void(bool head)> hook) { hitHook() = std::move(hook); }

void KitHitLocation::reportPlayerHit(bool head) {
    if (hitHook()) hitHook()(head);
}

} // namespace strike
