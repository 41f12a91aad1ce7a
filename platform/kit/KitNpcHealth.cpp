/*
 * Takes damage off a character's hit points and carries it through death. applyDamage rejects hits
 * that do not count, lets backstabDamage scale the rest, then calls die at zero or retarget for a
 * character that was already weakened. die runs the callbacks, takes the character off the roster,
 * switches its parts off and wakes update, which tips the body over. The dead flag in state_ gates
 * all of this, so death runs once.
 */
#include "platform/kit/KitNpcHealth.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/kit/KitNpcCharacter.h"
#include "platform/kit/KitNpcGun.h"
#include "platform/kit/KitNpcRoster.h"
#include "platform/kit/KitPlayer.h"
#include "platform/kit/KitWeapon.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Collider.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <vector>

namespace strike {

KitNpcCharacter* KitNpcHealth::self() const {
    if (KitNpcCharacter* c = character.get()) return c;
    return getComponent<KitNpcCharacter>();
}

void KitNpcHealth::onEnable() {
    State& s = *state_;
    // Enabling again after a hit keeps the first value: a character that started at 100 and is
    // down to 40 is still measured against 100.
    if (!s.dead && !s.hit) s.initialHitPoints = hitPoints;
}

void KitNpcHealth::applyDamage(float amount, const glm::vec3&, const glm::vec3&, Transform* attacker,
                               bool hitByPlayer, bool explosion, Collider*, float) {
    State& s = *state_;
    // The finite test is needed because a NaN amount would pass the comparison with zero.
    if (s.dead || !isActiveAndEnabled() || !std::isfinite(amount) || amount <= 0.f) return;
    KitNpcCharacter* c = self();
    if (c) c->attackedTime = time().time();
    const float before = hitPoints;
    hitPoints = std::max(0.f, hitPoints - backstabDamage(amount, hitByPlayer, explosion));
    s.hit = true;
    if (hitPoints <= 0.f) {
        die();
        return;
    }
    // Uses the hit points from before this hit, so the hit that crosses the limit does not turn
    // the character. From 100, a hit of 40 leaves 60 and changes nothing; the next one retargets,
    // as 60 is below 65.
    if (c && before < kRetargetFraction * s.initialHitPoints) retarget(*c, attacker, hitByPlayer, explosion);
}

// A player's melee hit on a character that last found the player in its rear blind zone.
float KitNpcHealth::backstabDamage(float amount, bool hitByPlayer, bool explosion) const {
    const KitNpcCharacter* c = self();
    // A hit that kills anyway is passed on unscaled.
    if (!c || !c->playerIsBehind || !hitByPlayer || explosion || amount >= hitPoints) return amount;
    const KitPlayer* player = c->player();
    if (!player) player = scene().findObjectOfType<KitPlayer>();
    const KitWeapon* weapon = player ? player->currentWeapon() : nullptr;
    if (!weapon || !(weapon->isMeleeWeapon() || weapon->meleeActive())) return amount;
    return amount * kMeleeBackstabFactor;
}

void KitNpcHealth::retarget(KitNpcCharacter& c, Transform* attacker, bool hitByPlayer, bool explosion) {
    // The damaged flag works as a latch: until it is cleared, further hits cannot switch the
    // target. A character that hunts the player is not diverted either.
    if (c.damaged || c.huntPlayer || !attacker || explosion) return;
    if (hitByPlayer) {
        if (c.ignoreFriendlyFire) return;
        c.targetPlayer();
        if (!c.target) c.target = attacker; // no player link yet: the attacker is the player
        c.playerAttacked = true;
        c.damaged = true;
        return;
    }
    KitNpcCharacter* other = attacker->gameObject().getComponentInParent<KitNpcCharacter>();
    if (!other || other == &c || other->factionNum == c.factionNum) return;
    c.targetCharacter(*other);
    c.damaged = true;
}

void KitNpcHealth::die() {
    State& s = *state_;
    // Set before the callbacks run, so damage dealt from inside them is refused by applyDamage.
    s.dead = true;
    hitPoints = 0.f;
    KitNpcCharacter* c = self();
    if (onDeath) onDeath(*this);
    if (c)
        if (AudioSource* voice = c->vocalFx.get()) voice->stop();
    if (!friendly && killReport) killReport(transform());
    // A scene without a roster is accepted here without an error message.
    if (c)
        if (KitNpcRoster* roster = KitNpcRoster::find(scene(), false)) roster->remove(*c);
    switchOff(c);
    Transform* body = model.get();
    s.fallModel = body ? body : &transform();
    // Update turns the body from this fixed rotation, so rounding does not build up from frame to
    // frame.
    s.fallStart = s.fallModel->localRotation();
    s.fallProgress = 0.f;
    setUpdateAsleep(false); // update tips the body over
}

// A dead character neither moves, acts, shoots nor takes hits; others drop it as a target once
// its behaviour is disabled, and the player's aim no longer stops on it.
void KitNpcHealth::switchOff(KitNpcCharacter* c) {
    NavMeshAgent* agent = c ? c->agent.get() : nullptr;
    // Without a linked agent, the one on this object is stopped instead.
    if (!agent) agent = getComponent<NavMeshAgent>();
    if (agent) {
        agent->stop();
        agent->setEnabled(false);
    }
    if (c) {
        c->stopAllRoutines();
        c->setEnabled(false);
    }
    if (KitNpcGun* gun = getComponent<KitNpcGun>()) {
        gun->stopBurst();
        gun->setEnabled(false);
    }
    std::vector<Collider*> colliders;
    gameObject().getComponentsInChildren<Collider>(colliders, true);
    for (Collider* collider : colliders)
        collider->setEnabled(false);
}

// The body tips over forward about its feet, easing out, and then lies still.
void KitNpcHealth::update() {
    State& s = *state_;
    if (!s.dead || s.fallProgress >= 1.f) {
        setUpdateAsleep(true); // standing, or lying still: nothing to do until it dies
        return;
    }
    Transform* body = s.fallModel.get();
    // The model can be gone before the fall ends; marking the fall finished lets the next update
    // go to sleep.
    if (!body) {
        s.fallProgress = 1.f;
        return;
    }
    s.fallProgress = std::min(1.f, s.fallProgress + time().deltaTime() / kFallSeconds);
    // Quadratic ease-out: halfway through, at 0.3 seconds, eased is 0.75 and the body has already
    // tipped 67.5 degrees.
    const float eased = 1.f - (1.f - s.fallProgress) * (1.f - s.fallProgress);
    const glm::quat tip = glm::angleAxis(glm::radians(kFallDegrees * eased), glm::vec3(1.f, 0.f, 0.f));
    body->setLocalRotation(s.fallStart * tip);
}

} // namespace strike
