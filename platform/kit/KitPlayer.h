#pragma once
// KitPlayer: the player's health and death, aiming state and automatic fire. Sits on the player
// object beside KitMover, KitInput and KitAimBob; names the weapon object (KitWeaponRack and
// KitWeaponSway). Death happens once, when the hit points reach 0, and calls onDeath.
//
// Automatic fire: every frame while the stored "isManualShoot" reads 1 as an integer, in first
// person a ray of autoFireRange from the camera along the current weapon's aim, against the
// player's bullet layers, sets the input's fire-hold exactly when the first thing hit is on the
// enemies' layer (13); in third person it clears fire-hold. Any other stored value (absent, 0, or
// the strings "YES"/"NO") leaves firing to the player.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/kit/KitDamageable.h"
#include "platform/kit/KitLayers.h"
#include "platform/kit/KitRuntime.h"

#include <cstdint>
#include <functional>
#include <glm/vec3.hpp>

namespace strike {

class Collider;
class GameObject;
class KitAimBob;
class KitInput;
class KitLook;
class KitMover;
class KitWeapon;
class KitWeaponRack;
class Transform;

class KitPlayer final : public Component, public KitDamageable {
public:
    KitPlayer() = default;
    KitPlayer(const KitPlayer& other) = default;

    static constexpr float kAutoFireRange = 1000.f;

    // --- configuration ---
    float hitPoints = 100.f;
    float maxHitPoints = 100.f;
    // Layers the player's shots (and automatic fire's probe) test.
    std::uint32_t bulletMask = KitLayers::kPlayerBulletMask;
    float autoFireRange = kAutoFireRange;
    // When set, the player object leaves its parent when it wakes, so the rig's root can be moved
    // without dragging the walker (the camera reads this).
    bool detachRoot = true;
    Ref<GameObject> weaponObject;   // carries the KitWeaponRack; empty: the scene's rack
    Ref<KitAimBob> aimBob;          // empty: the one on this object
    Ref<KitInput> input;            // empty: the one on this object
    Ref<KitMover> mover;            // empty: the one on this object
    Ref<KitLook> look;              // empty: the scene's
    Ref<Transform> cameraTransform; // the eye shots start from; empty: the main camera, else the look
    // Called once, on death.
    std::function<void()> onDeath;

    // --- damage ---
    // Takes `amount` hit points (non-finite or non-positive amounts do nothing); `attacker` may
    // be null. Reaching 0 kills the player.
    void applyDamage(float amount, Transform* attacker = nullptr, bool melee = false);
    // KitDamageable: explosions and other generic hits.
    void applyDamage(float amount, const glm::vec3& direction, const glm::vec3& attackerPosition,
                     Transform* attacker, bool hitByPlayer, bool explosion, Collider* hitBody,
                     float bodyForce) override;
    bool alive() const override { return !state_->dead; }
    bool dead() const { return state_->dead; }
    float lastDamageTime() const { return state_->lastDamageTime; }
    Transform* lastAttacker() const { return state_->lastAttacker.get(); }
    bool lastDamageWasMelee() const { return state_->lastMelee; }

    // --- aiming ---
    bool zoomed() const { return state_->zoomed; }
    KitWeaponRack* weaponRack() const;
    KitWeapon* currentWeapon() const;
    Collider* bodyCollider() const;
    // Where shots start: the camera's position.
    glm::vec3 aimOrigin() const;
    glm::vec3 aimDirection() const; // the current weapon's aim, else the eye's forward

protected:
    void awake() override;
    void start() override;
    void update() override;

private:
    void die();
    void automaticFire();
    Transform* eye() const;

    struct State {
        bool dead = false;
        bool zoomed = false;
        float lastDamageTime = -1e9f;
        Ref<Transform> lastAttacker;
        bool lastMelee = false;
    };
    KitRuntime<State> state_;
};

} // namespace strike
