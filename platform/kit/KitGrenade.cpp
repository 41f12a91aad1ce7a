/*
 * Flies a thrown grenade, bounces it until it rests, and sets off a blast or a flash when the fuse
 * ends. launch() must come first, as update() does nothing before it. The `exploded` flag ends the
 * grenade's life, whether it went off or fell out of the level.
 */
#include "platform/kit/KitGrenade.h"

#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/graphics/VisualEffects.h"
#include "platform/kit/KitDamageable.h"
#include "platform/kit/KitGunfire.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace strike {

namespace {
constexpr float kRestSpeed = 0.5f;        // slower than this after a bounce off a floor: at rest
constexpr float kExplosionSeconds = 0.6f; // how long the blast is shown
constexpr float kFallLimit = -1000.f;     // below this the grenade is lost
} // namespace

void KitGrenade::launch(const glm::vec3& velocity) {
    State& s = *state_;
    s.velocity = velocity;
    s.launched = true;
    s.resting = false;
    float fuse = settings.fuseTime;
    // The finite test also catches NaN, which would make the fuse comparison in update() false
    // forever.
    if (!std::isfinite(fuse) || fuse < 0.f) {
        Log::warning("KitGrenade::launch: '", gameObject().name(), "' has fuse time ", fuse,
                     "; expected seconds >= 0, it goes off at once");
        fuse = 0.f;
    }
    s.explodeAt = time().time() + fuse;
}

void KitGrenade::update() {
    State& s = *state_;
    if (s.exploded || !s.launched) return;
    const float dt = time().deltaTime();
    if (dt <= 0.f) return;
    // Checked before flying, so the grenade goes off where the last frame left it.
    if (time().time() >= s.explodeAt) return explode();
    if (!s.resting) fly(dt);
    if (transform().position().y < kFallLimit) {
        Log::warning("KitGrenade: '", gameObject().name(), "' fell out of the level and is removed");
        // Marks it finished without a blast, so no later update acts on it.
        s.exploded = true;
        scene().destroy(gameObject());
    }
}

// One step of flight; a bounce reflects the velocity off the surface hit.
void KitGrenade::fly(float dt) {
    State& s = *state_;
    s.velocity.y -= settings.gravity * dt;
    const glm::vec3 from = transform().position();
    const glm::vec3 step = s.velocity * dt;
    const float length = glm::length(step);
    if (length <= 0.f) return;
    // The ray reaches one radius past the step because it starts at the centre; the surface must
    // be found before the centre gets to it.
    const std::optional<RaycastHit> hit =
        PhysicsWorld::of(scene()).raycast(from, step, length + settings.radius, settings.bounceMask);
    if (!hit) {
        transform().setPosition(from + step);
        return;
    }
    const glm::vec3 n = hit->normal;
    transform().setPosition(hit->point + n * settings.radius);
    // With bounciness 0.5, (3, -4, 0) hitting a level floor becomes (1.5, 2, 0).
    s.velocity = glm::reflect(s.velocity, n) * settings.bounciness;
    // A normal with y above 0.7 means a slope under about 45 degrees, so a grenade cannot come to
    // rest against a wall or ceiling.
    if (n.y > 0.7f && glm::length(s.velocity) < kRestSpeed) {
        s.velocity = glm::vec3(0.f);
        s.resting = true;
    }
}

void KitGrenade::explode() {
    State& s = *state_;
    if (s.exploded) return;
    s.exploded = true;
    const glm::vec3 center = transform().position();
    const float now = time().time();
    Scene& sc = scene();
    // Reported for flash and blast alike.
    KitGunfire::of(sc).report(KitGunshot{center, now, false, thrownByPlayer});
    if (settings.flashBang) {
        VisualEffects::of(sc).explosion(center, settings.flashRadius * 0.25f, kExplosionSeconds * 0.5f);
        if (onFlash) onFlash(KitFlash{center, settings.flashRadius, now, thrownByPlayer});
    } else {
        VisualEffects::of(sc).explosion(center, settings.blastRadius, kExplosionSeconds);
        blast(center);
    }
    sc.destroy(gameObject());
}

void KitGrenade::blast(const glm::vec3& center) {
    State& s = *state_;
    s.struck.clear();
    const float radius = settings.blastRadius;
    // Written as a negation so that NaN is refused too.
    if (!(radius > 0.f)) return;
    // Gather first: the overlap result lives in the world's buffer, which damage handlers may reuse.
    for (Collider* c : PhysicsWorld::of(scene()).overlapSphere(center, radius, settings.damageMask)) {
        KitDamageable* target = KitDamageable::of(c->gameObject());
        if (!target || !target->alive()) continue;
        const auto same = [target](const Struck& k) { return k.target == target; };
        // A target with several colliders is hurt once, measured from the first collider found.
        if (std::find_if(s.struck.begin(), s.struck.end(), same) != s.struck.end()) continue;
        s.struck.push_back(Struck{target, c->bounds().center()});
    }
    for (const Struck& k : s.struck) {
        const float distance = glm::distance(center, k.at);
        // Damage falls off linearly: 100 damage with radius 8 at distance 2 gives 75. A large
        // collider can overlap the sphere with its centre outside, which gives 0 and is skipped.
        const float amount = settings.blastDamage * std::clamp(1.f - distance / radius, 0.f, 1.f);
        // At the very centre there is no direction to normalise, so the push goes straight up.
        const glm::vec3 direction = distance > 1e-4f ? (k.at - center) / distance : glm::vec3(0.f, 1.f, 0.f);
        // Asked again because damage dealt earlier in this loop may have killed this target.
        if (amount > 0.f && k.target->alive())
            k.target->applyDamage(amount, direction, center, thrower.get(), thrownByPlayer, true, nullptr,
                                  amount * 0.1f);
    }
}

} // namespace strike
