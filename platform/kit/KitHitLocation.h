#pragma once
// KitHitLocation: marks a collider of a character (on the same object) as a body part with a
// damage multiplier — head ×2 to ×4, body ×1, limbs ×0.6 — and routes the damage to the
// character's KitDamageable. A player's hit on a location marked as head is reported through the
// head-shot hook the game sets once (the mission counts head shots from it); every player hit on
// a living character goes to the hit hook (the HUD marks it on the crosshair).

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <functional>

namespace strike {

class KitDamageable;

class KitHitLocation final : public Component {
public:
    static constexpr float kHeadMultiplier = 3.f;
    static constexpr float kBodyMultiplier = 1.f;
    static constexpr float kLimbMultiplier = 0.6f;

    explicit KitHitLocation(float multiplier = kBodyMultiplier, bool isHead = false)
        : damageMultiplier(multiplier), head(isHead) {}
    KitHitLocation(const KitHitLocation& other) = default;

    // Factor on the weapon's damage; negative values count as 0.
    float damageMultiplier = kBodyMultiplier;
    bool head = false;
    // The component (implementing KitDamageable) that takes the damage; empty: the nearest
    // KitDamageable on this object or its parents.
    Ref<Component> damageable;

    KitDamageable* target() const;
    float damageFor(float baseDamage) const {
        return baseDamage * (damageMultiplier > 0.f ? damageMultiplier : 0.f);
    }

    // A shot or swing of the player struck this location (its target still alive): a head
    // location calls the head-shot hook.
    void notePlayerHit() const;

    // Called for every player hit on a head location, whichever character it belongs to. The
    // hook outlives scenes: it must not hold pointers into one. Empty by default.
    static void setPlayerHeadShotHook(std::function<void()> hook);
    // Called for every player shot or swing that strikes a living character, `head` true on a
    // head location (after the head-shot hook): the HUD's hit marker. Same lifetime rule.
    static void setPlayerHitHook(std::function<void(bool head)> hook);
    // Reports one such strike to the hit hook.
    static void reportPlayerHit(bool head);
};

} // namespace strike
