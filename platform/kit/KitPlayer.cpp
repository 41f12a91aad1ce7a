/*
 * Keeps the player's hit points and works out, each frame, whether the player is aiming and
 * whether automatic fire holds the trigger. start() fills the empty references; the rack is looked
 * up through weaponObject at each use, so a weapon change needs no notice here. Weapons read the
 * aim origin, zoom and death from this component, and automatic fire reaches them only through the
 * input's fireHold.
 */
#include "platform/kit/KitPlayer.h"

#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/graphics/Camera.h"
#include "platform/kit/KitAimBob.h"
#include "platform/kit/KitInput.h"
#include "platform/kit/KitLook.h"
#include "platform/kit/KitMover.h"
#include "platform/kit/KitWeapon.h"
#include "platform/kit/KitWeaponRack.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/prefs/PreferenceStore.h"

#include <algorithm>
#include <cmath>

namespace strike {

void KitPlayer::awake() {
    if (detachRoot && transform().parent()) transform().setParent(nullptr, true);
}

void KitPlayer::start() {
    if (!aimBob) aimBob = getComponent<KitAimBob>();
    if (!input) input = getComponent<KitInput>();
    if (!mover) mover = getComponent<KitMover>();
    if (!look) look = scene().findObjectOfType<KitLook>();
    if (!cameraTransform)
        if (Camera* main = Camera::main(engine())) cameraTransform = &main->transform();
    if (!weaponObject)
        if (KitWeaponRack* rack = scene().findObjectOfType<KitWeaponRack>())
            weaponObject = &rack->gameObject();
    // Weapons find their player through the rack, so this back link is needed for their aim origin
    // and zoom. A rack that already has a player keeps it.
    if (KitWeaponRack* rack = weaponRack(); rack && !rack->player) rack->player = this;
}

KitWeaponRack* KitPlayer::weaponRack() const {
    const GameObject* object = weaponObject.get();
    return object ? object->getComponent<KitWeaponRack>() : nullptr;
}

KitWeapon* KitPlayer::currentWeapon() const {
    const KitWeaponRack* rack = weaponRack();
    return rack ? rack->currentWeapon() : nullptr;
}

Collider* KitPlayer::bodyCollider() const {
    const KitMover* m = mover.get();
    return m ? m->bodyCapsule.get() : getComponent<CapsuleCollider>();
}

Transform* KitPlayer::eye() const {
    if (Transform* t = cameraTransform.get()) return t;
    if (KitLook* l = look.get()) return &l->transform();
    return nullptr;
}

glm::vec3 KitPlayer::aimOrigin() const {
    if (const Transform* t = eye()) return t->position();
    const KitMover* m = mover.get();
    return transform().position() + glm::vec3(0.f, m ? m->headMidPosition() : 1.6f, 0.f);
}

glm::vec3 KitPlayer::aimDirection() const {
    if (const KitWeapon* weapon = currentWeapon()) return weapon->aimDirection();
    if (const Transform* t = eye()) return t->forward();
    return transform().forward();
}

void KitPlayer::applyDamage(float amount, Transform* attacker, bool melee) {
    State& s = *state_;
    // The dead check keeps onDeath to one call. A NaN amount would pass the <= test, and std::max
    // would then turn the NaN difference into 0 and kill the player.
    if (s.dead || !std::isfinite(amount) || amount <= 0.f) return;
    hitPoints = std::max(0.f, hitPoints - amount);
    // The hit is recorded before die(), so an onDeath handler can already read the attacker.
    s.lastDamageTime = time().time();
    s.lastAttacker = attacker;
    s.lastMelee = melee;
    if (hitPoints <= 0.f) die();
}

void KitPlayer::applyDamage(float amount, const glm::vec3&, const glm::vec3&, Transform* attacker, bool, bool,
                            Collider*, float) {
    applyDamage(amount, attacker, false);
}

void KitPlayer::die() {
    state_->dead = true;
    // update() no longer runs automaticFire() once the player is dead, so a trigger it held would
    // stay held.
    if (KitInput* in = input.get()) in->fireHold = false;
    Log::info("KitPlayer: '", gameObject().name(), "' died");
    if (onDeath) onDeath();
}

void KitPlayer::update() {
    State& s = *state_;
    KitInput* in = input.get();
    const KitWeaponRack* rack = weaponRack();
    const KitWeapon* weapon = rack ? rack->currentWeapon() : nullptr;
    const KitAimBob* bob = aimBob.get();
    // A weapon here implies a rack, so the last test may use rack without a null check.
    s.zoomed = !s.dead && in && in->zoomHold && weapon && weapon->canZoom && !weapon->isGrenade &&
               !(bob && bob->reloading) && rack->ready();
    if (!s.dead && in) automaticFire();
}

void KitPlayer::automaticFire() {
    if (PreferenceStore::current().getInt("isManualShoot", 0) != 1) return;
    KitInput& in = *input;
    const KitLook* l = look.get();
    if (l && l->thirdPerson) {
        in.fireHold = false;
        return;
    }
    const KitWeapon* weapon = currentWeapon();
    if (!weapon) {
        in.fireHold = false;
        return;
    }
    const std::optional<RaycastHit> hit = PhysicsWorld::of(scene()).raycast(
        aimOrigin(), weapon->aimDirection(), autoFireRange, bulletMask, QueryTriggers::Ignore);
    // A miss or another layer releases the trigger. A non-automatic weapon needs that release,
    // since it fires only when fireHold changes from off to on.
    in.fireHold = hit && hit->object->layer() == KitLayers::kEnemy;
}

} // namespace strike
