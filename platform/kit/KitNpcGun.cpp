/*
 * Fires bursts of hit-scan shots or bites at the character's last visible target position. Fire
 * arms the burst and runs update at once; update then fires whatever shots have come due and goes
 * to sleep when neither a shot nor a lit flash is pending. Each shot passes through shoot, which
 * chooses bullet or bite, and a hit from either ends in hurt, which routes the damage. The shot
 * count and both due times live in state_, so stopping a burst is just clearing the count.
 */
#include "platform/kit/KitNpcGun.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/graphics/VisualEffects.h"
#include "platform/kit/KitDamageable.h"
#include "platform/kit/KitGunfire.h"
#include "platform/kit/KitHitLocation.h"
#include "platform/kit/KitNpcCharacter.h"
#include "platform/kit/KitPlayer.h"
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <optional>

namespace strike {

namespace {
constexpr glm::vec3 kUp(0.f, 1.f, 0.f);
// Clock values are floats: a shot due within this much of now is due now, so a burst keeps its
// fire rate frame-exactly under a fixed step.
constexpr double kDueSlack = 1e-5;
constexpr float kImpactSeconds = 4.f;
} // namespace

void KitNpcGun::awake() {
    if (!character) character = getComponent<KitNpcCharacter>();
}

// Looks the character up again when the link is empty, so aiming does not depend on awake having
// filled it.
KitNpcCharacter* KitNpcGun::aimer() const {
    if (KitNpcCharacter* c = character.get()) return c;
    return getComponent<KitNpcCharacter>();
}

glm::vec3 KitNpcGun::shotOrigin() const {
    if (const Transform* m = muzzle.get()) return m->position();
    if (const KitNpcCharacter* c = aimer()) return c->eyePosition();
    return transform().position();
}

bool KitNpcGun::Fire() {
    if (!isActiveAndEnabled() || firing()) return false;
    if (!aimer()) {
        Log::warning("KitNpcGun::Fire: '", gameObject().name(), "' has no KitNpcCharacter to aim with");
        return false;
    }
    State& s = *state_;
    // A burst length of zero or less still gives one shot.
    s.shotsLeft = std::max(1, burstLength);
    // Due now, so the update call below fires the first shot before Fire returns.
    s.nextShotTime = time().preciseTime();
    // Update puts itself to sleep after a burst, so it must be woken or only the first shot would
    // be fired. Waking comes before the call because that update may already finish the burst and
    // go back to sleep.
    setUpdateAsleep(false);
    update();
    return true;
}

void KitNpcGun::stopBurst() { state_->shotsLeft = 0; }

// A disabled gun gets no more updates to hide the flash, so it is hidden here and its off time
// reset to -1, meaning none pending.
void KitNpcGun::onDisable() {
    stopBurst();
    if (MeshRenderer* flash = muzzleFlash.get()) flash->visible = false;
    state_->flashOffTime = -1.0;
}

void KitNpcGun::update() {
    State& s = *state_;
    const double now = time().preciseTime();
    if (s.flashOffTime >= 0.0 && now + kDueSlack >= s.flashOffTime) {
        if (MeshRenderer* flash = muzzleFlash.get()) flash->visible = false;
        s.flashOffTime = -1.0;
    }
    // More than one shot per frame when the fire rate is faster than the frame rate.
    while (s.shotsLeft > 0 && now + kDueSlack >= s.nextShotTime) {
        // Counts on from the due time, not from now, so late frames do not slow the burst. With a
        // rate of 0.12 and a start at 10.00, a frame at 10.25 fires the shots due at 10.12 and
        // 10.24. A rate of zero or less fires the whole burst in one frame; the loop still ends
        // because shoot lowers shotsLeft or stops the burst.
        s.nextShotTime += std::max(0.f, fireRate);
        shoot();
    }
    // Idle until the next burst or flash.
    if (s.shotsLeft <= 0 && s.flashOffTime < 0.0) setUpdateAsleep(true);
}

void KitNpcGun::shoot() {
    State& s = *state_;
    KitNpcCharacter* c = aimer();
    // The character can disappear in the middle of a burst; the rest of the burst is then dropped.
    if (!c) {
        stopBurst();
        return;
    }
    --s.shotsLeft;
    ++s.shotsFired;
    const glm::vec3 origin = shotOrigin();
    if (meleeRange > 0.f)
        bite(origin, c->lastVisibleTargetPosition);
    else
        shootBullet(origin, c->lastVisibleTargetPosition);
}

void KitNpcGun::shootBullet(const glm::vec3& origin, const glm::vec3& aim) {
    glm::vec3 direction = aim - origin;
    const float length = glm::length(direction);
    // An aim point on top of the origin gives no direction and would divide by zero, so the gun's
    // forward axis is used.
    direction = length > 1e-4f ? direction / length : transform().forward();
    direction = scatter(direction);
    const std::optional<RaycastHit> hit = nearestHit(origin, direction, range);
    const glm::vec3 end = hit ? hit->point : origin + direction * range;
    showShot(origin, end, direction);
    if (!hit) return;
    VisualEffects::of(scene()).impactMark(hit->point, hit->normal, kImpactSeconds);
    hurt(*hit->object, direction, false, hit->collider);
}

void KitNpcGun::bite(const glm::vec3& origin, const glm::vec3& aim) {
    glm::vec3 direction = aim - origin;
    const float length = glm::length(direction);
    direction = length > 1e-4f ? direction / length : transform().forward();
    playShotSound();
    // Measured to the aim point, not to the target's present place. Within reach, the ray below
    // still decides what is bitten, so something standing in between takes the hit.
    if (length > meleeRange) return; // out of reach: the bite snaps at the air
    const std::optional<RaycastHit> hit = nearestHit(origin, direction, meleeRange);
    if (hit) hurt(*hit->object, direction, true, hit->collider);
}

std::optional<RaycastHit> KitNpcGun::nearestHit(const glm::vec3& origin, const glm::vec3& direction,
                                                float distance) {
    std::optional<RaycastHit> nearest;
    // All hits are scanned for the smallest distance, so their order does not matter and the
    // character's own colliders are passed through instead of stopping the shot.
    for (const RaycastHit& hit :
         PhysicsWorld::of(scene()).raycastAll(origin, direction, distance, bulletMask)) {
        if (ownCollider(hit)) continue;
        if (!nearest || hit.distance < nearest->distance) nearest = hit;
    }
    return nearest;
}

// A direction inside a cone of `spread` degrees around `direction`, uniform over its cross-section.
glm::vec3 KitNpcGun::scatter(const glm::vec3& direction) {
    // Written as a negation so that a NaN spread also leaves the direction unchanged.
    if (!(spread > 0.f)) return direction;
    // The cross product with up shrinks to nothing for a nearly vertical direction and could not
    // be normalized; the x axis stands in.
    const glm::vec3 side = std::fabs(direction.y) < 0.999f ? glm::normalize(glm::cross(kUp, direction))
                                                           : glm::vec3(1.f, 0.f, 0.f);
    const glm::vec3 lift = glm::cross(direction, side);
    // The tangent turns degrees into a radius at distance 1: a spread of 2 gives about 0.035, or
    // up to 3.5 units off at 100 units. The cap at 89 keeps the tangent finite and positive.
    const glm::vec2 offset = random().insideUnitCircle() * std::tan(glm::radians(std::min(spread, 89.f)));
    return glm::normalize(direction + side * offset.x + lift * offset.y);
}

bool KitNpcGun::ownCollider(const RaycastHit& hit) const {
    // Climbs from the struck transform, so the gun's own object and everything below it count as
    // own, but not its parents.
    for (const Transform* t = hit.transform; t; t = t->parent())
        if (t == &transform()) return true;
    return false;
}

void KitNpcGun::hurt(GameObject& struck, const glm::vec3& direction, bool melee, Collider* body) {
    // The player is tested first and takes the plain damage; hit locations scale it only for other
    // targets.
    if (KitPlayer* player = struck.getComponentInParent<KitPlayer>()) {
        player->applyDamage(damage, &transform(), melee);
        return;
    }
    KitDamageable* target = KitDamageable::of(struck);
    if (!target || !target->alive()) return;
    float amount = damage;
    if (const KitHitLocation* location = struck.getComponent<KitHitLocation>())
        amount = location->damageFor(amount);
    // The two false flags say neither hit by the player nor an explosion, which lets a struck
    // character turn against this one.
    target->applyDamage(amount, direction, transform().position(), &transform(), false, false, body, 0.f);
}

void KitNpcGun::showShot(const glm::vec3& origin, const glm::vec3& end, const glm::vec3& direction) {
    Scene& sc = scene();
    VisualEffects& effects = VisualEffects::of(sc);
    effects.muzzleFlash(origin, direction, flashSeconds);
    effects.tracer(origin, end, tracerSeconds);
    if (MeshRenderer* flash = muzzleFlash.get()) {
        flash->visible = true;
        // Each shot moves the off time on, so when shots come faster than flashSeconds the flash
        // stays lit until after the last one.
        state_->flashOffTime = time().preciseTime() + flashSeconds;
        setUpdateAsleep(false); // update hides the flash again
    }
    playShotSound();
    KitGunfire::of(sc).report(KitGunshot{origin, time().time(), silenced, false});
}

void KitNpcGun::playShotSound() {
    if (!shotClip) return;
    if (AudioSource* source = shotSource.get()) source->playOneShot(shotClip, shotVolume);
}

} // namespace strike
