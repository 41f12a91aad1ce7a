#pragma once
// KitDamageable: anything a shot, a melee swing or an explosion can hurt (an enemy's health, the
// player). Components implement it beside Component; hits find it on the object they struck, on
// that object's KitHitLocation target, or on the nearest ancestor.

#include <glm/vec3.hpp>

namespace strike {

class Collider;
class GameObject;
class Transform;

class KitDamageable {
public:
    virtual ~KitDamageable() = default;

    // `direction`: unit direction the attack travelled; `attacker`: who attacked (may be null);
    // `hitBody`: the collider struck (null for an explosion or a scripted hit); `bodyForce`: push
    // given to a ragdoll, world units per second.
    virtual void applyDamage(float amount, const glm::vec3& direction, const glm::vec3& attackerPosition,
                             Transform* attacker, bool hitByPlayer, bool explosion, Collider* hitBody,
                             float bodyForce) = 0;
    // False once dead: dead things take no more hits and score no head shots.
    virtual bool alive() const { return true; }

    // The damageable a hit on `object` reaches: its KitHitLocation's target when it has one,
    // otherwise the nearest KitDamageable on the object or its parents. Null when there is none.
    static KitDamageable* of(const GameObject& object);
};

} // namespace strike
