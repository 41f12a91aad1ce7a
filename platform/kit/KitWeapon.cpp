/*
 * Turns the player's input into shots, swings, throws and reloads, and carries each hit to what it
 * struck. update() passes input on only for the rack's current weapon, and handleInput() finds
 * presses and releases by comparing with the flags of its previous call. Bullets and swings both
 * end in deliver(), which applies the hit location and the damage. Reloads and swings are timed
 * routines that exclude each other and gunfire through flags in the shared state, so whatever
 * stops a routine must also clear its flag.
 */
#include "platform/kit/KitWeapon.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/graphics/VisualEffects.h"
#include "platform/kit/KitAimBob.h"
#include "platform/kit/KitDamageable.h"
#include "platform/kit/KitGunfire.h"
#include "platform/kit/KitHitLocation.h"
#include "platform/kit/KitInput.h"
#include "platform/kit/KitLook.h"
#include "platform/kit/KitPlayer.h"
#include "platform/kit/KitWeaponRack.h"
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace strike {

namespace {
constexpr double kFireRateSlack = 1e-4; // seconds: absorbs the clock's rounding at frame multiples
constexpr float kMinSwingDelay = 0.05f;
constexpr float kThrowStartAhead = 0.5f; // grenades leave this far in front of the eye
const glm::vec3 kUp(0.f, 1.f, 0.f);
} // namespace

KitWeaponRack* KitWeapon::rack() const { return gameObject().getComponentInParent<KitWeaponRack>(); }

KitPlayer* KitWeapon::player() const {
    const KitWeaponRack* r = rack();
    return r ? r->player.get() : nullptr;
}

glm::vec3 KitWeapon::aimDirection() const { return transform().forward(); }

bool KitWeapon::inHand() const {
    const KitWeaponRack* r = rack();
    return r && r->currentWeapon() == this && r->ready();
}

void KitWeapon::update() {
    if (time().deltaTime() <= 0.f) return;
    const KitWeaponRack* r = rack();
    if (!r || r->currentWeapon() != this) return;
    const KitPlayer* p = player();
    if (p && p->dead()) return;
    if (const KitInput* in = r->input()) handleInput(*in);
}

void KitWeapon::handleInput(const KitInput& in) {
    State& s = *state_;
    const bool pressed = in.fireHold && !s.fireWasHeld;
    if (!in.fireHold && s.fireWasHeld) {
        s.releaseTime = time().time();
        s.emptyClicked = false;
    }
    // Stored before the early returns below, so a trigger held while the weapon is being raised is
    // no longer a new press once it is ready; a non-automatic weapon then waits for a release.
    s.fireWasHeld = in.fireHold;
    const bool meleePressed = in.meleePress && !s.meleeWasPressed;
    s.meleeWasPressed = in.meleePress;
    // Grenades leave before the inHand() check because handleThrow() still has to disarm when the
    // weapon is not ready.
    if (isGrenade) return handleThrow(in);
    if (!inHand()) return;
    if (meleePressed) swing();
    if (in.reloadPress) reload();
    if (in.fireHold && (automatic || pressed)) fire();
}

// Holding grenade-hold (or fire) readies a grenade; letting go throws it.
void KitWeapon::handleThrow(const KitInput& in) {
    State& s = *state_;
    const bool hold = in.grenadeHold || in.fireHold;
    // Letting go while the weapon is not ready or is reloading cancels the throw instead of
    // postponing it.
    if (!inHand() || s.reloading) {
        if (!hold) s.armed = false;
        return;
    }
    if (hold && bulletsLeft > 0)
        s.armed = true;
    else if (!hold && s.armed) {
        s.armed = false;
        throwGrenade();
    }
}

bool KitWeapon::fire() {
    State& s = *state_;
    // handleInput() never gets here with a grenade weapon, so this serves direct calls, which
    // throw at once without the hold and release.
    if (isGrenade) return throwGrenade();
    if (isMeleeWeapon()) return swing();
    if (!inHand() || s.reloading || s.meleeActive || time().deltaTime() <= 0.f) return false;
    if (bulletsLeft <= 0) {
        // reload() fails here when the reserve is empty, for example. The empty sound then plays
        // once per trigger hold, as handleInput() resets the flag on release.
        if (!reload() && !s.emptyClicked) {
            play(emptySound);
            s.emptyClicked = true;
        }
        return false;
    }
    const double now = time().preciseTime();
    if (now + kFireRateSlack < s.lastShotAt + fireRate) return false;
    // The interval counts from the actual shot, not from when it was due: with 0.04 s frames and a
    // fireRate of 0.1, shots come every 0.12 s.
    s.lastShotAt = now;
    s.shootStartTime = time().time();
    ++s.shotsFired;
    --bulletsLeft;
    const KitPlayer* p = player();
    const glm::vec3 origin = p ? p->aimOrigin() : transform().position();
    const glm::vec3 direction = aimDirection();
    const float cone = p && p->zoomed() ? zoomSpread : spread;
    // One round pays for all pellets, and each gets its own spread and ray. Eight pellets of 25
    // damage can deal 200 before multipliers.
    for (int i = 0; i < std::max(1, pellets); ++i)
        shoot(origin, spreadDirection(direction, cone));
    announceShot(origin, direction);
    if (bulletsLeft == 0) reload(); // a dry magazine reloads by itself
    return true;
}

// Shots leave the player's own body out through the bullet mask (the player's layer is not in it),
// not through a querying collider: characters switch off movement collisions with the player's
// capsule, and a querying collider would carry that over and let bullets pass through them.
void KitWeapon::shoot(const glm::vec3& origin, const glm::vec3& direction) {
    const KitPlayer* p = player();
    Scene& sc = scene();
    const std::optional<RaycastHit> hit = PhysicsWorld::of(sc).raycast(
        origin, direction, range, p ? p->bulletMask : KitLayers::kPlayerBulletMask, QueryTriggers::Ignore);
    const glm::vec3 end = hit ? hit->point : origin + direction * range;
    VisualEffects::of(sc).tracer(muzzlePosition(), end, tracerSeconds);
    if (!hit) return;
    VisualEffects::of(sc).impactMark(hit->point, hit->normal, impactSeconds);
    deliver(*hit, origin, direction, damage, force);
}

void KitWeapon::deliver(const RaycastHit& hit, const glm::vec3& origin, const glm::vec3& direction,
                        float amount, float push) {
    KitDamageable* target = KitDamageable::of(*hit.object);
    // Hits on the dead stop here, so they are not reported as player hits either.
    if (!target || !target->alive()) return;
    const KitHitLocation* location = hit.object->getComponent<KitHitLocation>();
    if (location) {
        amount = location->damageFor(amount);
        location->notePlayerHit();
    }
    // Reported before the damage is applied, and also for targets without a hit location, which
    // count as no head hit.
    KitHitLocation::reportPlayerHit(location && location->head);
    KitPlayer* p = player();
    target->applyDamage(amount, direction, origin, p ? &p->transform() : nullptr, true, false, hit.collider,
                        push);
}

// A direction inside a cone of `degrees` around `direction`, uniform over its cross-section.
glm::vec3 KitWeapon::spreadDirection(const glm::vec3& direction, float degrees) {
    // Written as a negated test so that a NaN angle also returns the plain direction.
    if (!(degrees > 0.f)) return direction;
    // Close to vertical, the cross product with up shrinks toward zero and could not be
    // normalized, so a fixed side axis is used.
    const glm::vec3 side = std::fabs(direction.y) < 0.999f ? glm::normalize(glm::cross(kUp, direction))
                                                           : glm::vec3(1.f, 0.f, 0.f);
    const glm::vec3 lift = glm::cross(direction, side);
    // The tangent gives the cone's radius one unit ahead: 1.5 degrees is about 0.026, or 2.6 units
    // at a distance of 100. The limit of 89 keeps the tangent finite.
    const glm::vec2 offset = random().insideUnitCircle() * std::tan(glm::radians(std::min(degrees, 89.f)));
    return glm::normalize(direction + side * offset.x + lift * offset.y);
}

glm::vec3 KitWeapon::muzzlePosition() const {
    if (const Transform* m = muzzle.get()) return m->position();
    return transform().position();
}

void KitWeapon::announceShot(const glm::vec3& origin, const glm::vec3& direction) {
    Scene& sc = scene();
    VisualEffects::of(sc).muzzleFlash(muzzlePosition(), direction, muzzleFlashSeconds);
    play(shotSound);
    KitGunfire::of(sc).report(KitGunshot{origin, time().time(), silenced, true});
    // The second value is random within 30 percent of recoil either way, so at most 0.18 for a
    // recoil of 0.6.
    if (const KitPlayer* p = player())
        if (KitLook* l = p->look.get()) l->addRecoil(recoil, random().range(-0.3f, 0.3f) * recoil);
}

void KitWeapon::play(const std::shared_ptr<AudioClip>& clip) {
    if (!clip) return;
    AudioSource* source = audioSource.get();
    if (!source) source = getComponent<AudioSource>();
    if (!source)
        if (const KitWeaponRack* r = rack()) source = r->getComponent<AudioSource>();
    if (source) source->playOneShot(clip);
}

bool KitWeapon::reload() {
    State& s = *state_;
    if (s.reloading || s.meleeActive || bulletsLeft >= bulletsPerClip || ammo <= 0) return false;
    const KitWeaponRack* r = rack();
    // Readiness matters only for the weapon in hand; one that is not current, such as after an
    // off-hand throw, may reload as long as its object is active.
    if ((r && r->currentWeapon() == this && !r->ready()) || !gameObject().activeInHierarchy()) return false;
    setReloading(true);
    play(reloadSound);
    startRoutine("reload", reloadSteps());
    return true;
}

Routine KitWeapon::reloadSteps() {
    co_await wait(reloadTime);
    // Worked out after the wait, so a reload stopped early moves no rounds. With 12 of 30 loaded
    // and 10 in reserve, the smaller of 18 and 10 moves, leaving 22 and 0.
    const int moved = std::min(std::max(0, bulletsPerClip - bulletsLeft), ammo);
    bulletsLeft += moved;
    ammo -= moved;
    setReloading(false);
}

void KitWeapon::setReloading(bool on) {
    state_->reloading = on;
    // The aim bob's copy of the flag is what KitPlayer::update() reads to end zooming during a
    // reload.
    if (const KitPlayer* p = player())
        if (KitAimBob* bob = p->aimBob.get()) bob->reloading = on;
}

bool KitWeapon::swing() {
    State& s = *state_;
    if (s.meleeActive || s.reloading || !inHand()) return false;
    // Set before the routine starts and cleared at its end, so swings cannot overlap and neither
    // fire() nor reload() can cut in.
    s.meleeActive = true;
    startRoutine("swing", swingSteps());
    return true;
}

Routine KitWeapon::swingSteps() {
    // A gun has a meleeSwingDelay of 0, so its melee swing lands after the minimum of 0.05 s.
    co_await wait(std::max(meleeSwingDelay, kMinSwingDelay));
    const KitPlayer* p = player();
    // Origin and aim are read after the delay, so the blow lands where the player looks at that
    // moment, not where the swing began.
    const glm::vec3 origin = p ? p->aimOrigin() : transform().position();
    const glm::vec3 direction = aimDirection();
    const std::optional<RaycastHit> hit = PhysicsWorld::of(scene()).raycast(
        origin, direction, meleeRange, p ? p->bulletMask : KitLayers::kPlayerBulletMask,
        QueryTriggers::Ignore);
    if (hit) {
        VisualEffects::of(scene()).impactMark(hit->point, hit->normal, impactSeconds);
        deliver(*hit, origin, direction, meleeDamage, force);
    }
    co_await wait(meleeRecovery);
    state_->meleeActive = false;
}

bool KitWeapon::throwGrenade() {
    if (bulletsLeft <= 0 && ammo <= 0) return false;
    if (bulletsLeft > 0)
        --bulletsLeft;
    else
        --ammo; // an off-hand throw takes straight from the reserve
    ++state_->shotsFired;
    const KitPlayer* p = player();
    const glm::vec3 origin = p ? p->aimOrigin() : transform().position();
    glm::vec3 direction = p ? p->aimDirection() : aimDirection();
    // A nearly vertical throw skips the lift, because its side axis would be undefined.
    if (std::fabs(direction.y) < 0.999f) {
        const glm::vec3 side = glm::normalize(glm::cross(kUp, direction));
        // The negative angle raises the throw: a level direction along +z has +x as its side, and
        // 8 degrees gives it a y of about 0.14.
        direction = glm::angleAxis(glm::radians(-throwLift), side) * direction;
    }
    Scene& sc = scene();
    const glm::vec3 start = origin + direction * kThrowStartAhead;
    const GameObject* look = projectileTemplate.get();
    GameObject& thrown =
        look ? sc.instantiate(*look, start, glm::quat(1.f, 0.f, 0.f, 0.f)) : sc.createObject("Grenade");
    if (!look) {
        thrown.transform().setPosition(start);
        thrown.addComponent<MeshRenderer>(MeshShape::Sphere, glm::vec3(grenade.radius * 2.f));
    }
    KitGrenade* g = thrown.getComponent<KitGrenade>();
    // A template without a KitGrenade gets one, and one that has it takes this weapon's settings;
    // either way the fields are filled in before launch().
    if (!g) g = &thrown.addComponent<KitGrenade>();
    g->settings = grenade;
    g->thrower = p ? &p->transform() : nullptr;
    g->thrownByPlayer = true;
    g->onFlash = onFlash;
    g->launch(direction * throwSpeed);
    // The reserve shrinks only when the reload finishes, so reload() is tried first. Checking ammo
    // as well keeps a reload refused for another reason, such as a rack that is not ready, from
    // counting as spent.
    if (bulletsLeft == 0 && !reload() && ammo <= 0)
        if (KitWeaponRack* r = rack()) r->grenadeSpent(*this);
    return true;
}

void KitWeapon::onDisable() {
    State& s = *state_;
    if (s.reloading) {
        stopRoutines("reload");
        // This also clears the aim bob's flag, which would otherwise keep the player from zooming
        // with the next weapon.
        setReloading(false);
    }
    if (s.meleeActive) {
        stopRoutines("swing");
        s.meleeActive = false;
    }
    // A grenade readied before the weapon was put away must not be thrown by a release after it is
    // drawn again.
    s.armed = false;
    s.fireWasHeld = false;
}

} // namespace strike
