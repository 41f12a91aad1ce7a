/*
 * Builds the gun's pose as the rest pose plus an offset and a tilt that are summed afresh each
 * time. pose() clears both sums, lets the recoil, reload, lowering, bob and aim steps add their
 * share, then apply() writes the transform. Because nothing is added to the transform itself,
 * errors cannot pile up and the steps stay independent. Only the start times, the bob and the aim
 * amount carry over between frames, and onDisable clears these apart from the bob phase.
 */
#include "scenes/visual/ViewModelMotion.h"

#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Transform.h"
#include "platform/kit/KitMover.h"
#include "platform/kit/KitPlayer.h"
#include "platform/kit/KitWeapon.h"
#include "platform/kit/KitWeaponRack.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

namespace strike::gameplay_scene {
namespace {

// One full turn in radians, the period of the bob phase.
constexpr float kTwoPi = 6.2831853f;

// 0..1 eased both ways (smoothstep).
float ease(float x) {
    x = std::clamp(x, 0.f, 1.f);
    return x * x * (3.f - 2.f * x);
}

} // namespace

// The rest pose is read once, before any motion is applied; reading it later would bake a kick or
// dip into it.
void ViewModelMotion::awake() {
    restPosition_ = transform().localPosition();
    restRotation_ = transform().localRotation();
    rested_ = true;
    resolveLinks();
}

// Fills only empty links, so links set by hand are kept. The weapon comes first because the rack
// is found through it, and pose() calls this again in case a link could not be found earlier.
void ViewModelMotion::resolveLinks() {
    if (!weapon)
        if (Transform* parent = transform().parent()) weapon = parent->gameObject().getComponent<KitWeapon>();
    if (!rack)
        if (KitWeapon* w = weapon.get()) rack = w->rack();
}

void ViewModelMotion::onDisable() {
    // Put away mid-motion: the next draw starts from rest.
    if (rested_) {
        // Without the rested_ check, a disable before awake would overwrite the model's placement
        // with the zero defaults.
        transform().setLocalPosition(restPosition_);
        transform().setLocalRotation(restRotation_);
    }
    reloadStart_ = lowerStart_ = -1.f;
    recoil_ = reloadProgress_ = lowered_ = aimed_ = 0.f;
    offset_ = tilt_ = bob_ = glm::vec3(0.f);
}

void ViewModelMotion::updateRecoil(const KitWeapon& w, float now) {
    const float since = now - w.shootStartTime();
    const float recovery = std::max(recoilRecovery, 1e-3f);
    // The amount is squared after a linear fall. With a recovery of 0.1 s, 0.05 s after the shot
    // leaves 0.5, so recoil_ is 0.25 and a 6 degree kick has shrunk to 1.5. A shot time in the
    // future gives no kick.
    const float left = since >= 0.f && since < recovery ? 1.f - since / recovery : 0.f;
    recoil_ = left * left; // a sharp kick easing back
    offset_ += glm::vec3(0.f, recoilRise, -recoilBack) * recoil_;
    tilt_.x -= recoilDegrees * recoil_; // negative pitch: the muzzle rises
}

void ViewModelMotion::updateReload(const KitWeapon& w, float now) {
    // A reload time of zero or less counts as no reload, which also keeps the division below
    // valid.
    if (!w.reloading() || w.reloadTime <= 0.f) {
        reloadStart_ = -1.f;
        reloadProgress_ = 0.f;
        return;
    }
    // A negative start means no reload is being timed. The start is set one frame back so that the
    // dip already shows in the first frame.
    if (reloadStart_ < 0.f) reloadStart_ = now - time().deltaTime(); // it began during this frame or the last
    reloadProgress_ = std::clamp((now - reloadStart_) / w.reloadTime, 0.f, 1.f);
    // Down over the first fifth, held, back up over the last fifth.
    const float depth = ease(std::min(reloadProgress_, 1.f - reloadProgress_) * 5.f);
    offset_.y -= reloadDip * depth;
    tilt_.x += reloadPitchDegrees * depth;
    tilt_.z += reloadRollDegrees * depth;
}

void ViewModelMotion::updateLowered(const KitWeapon& w, float now) {
    const KitWeaponRack* r = rack.get();
    lowered_ = 0.f;
    // With no rack, or while the rack names another weapon as current, the gun gets no lowering
    // and the timer is reset.
    if (!r || r->currentWeapon() != &w) {
        lowerStart_ = -1.f;
        return;
    }
    const float sinceDrawn = now - r->weaponSwitchTime();
    // Tested before switching(), so a gun that was just drawn rises even if the rack still reports
    // a switch.
    if (sinceDrawn >= 0.f && sinceDrawn < w.readyTime) {
        lowerStart_ = -1.f;
        lowered_ = 1.f - ease(sinceDrawn / w.readyTime); // coming up after the draw
    } else if (r->switching()) {
        if (lowerStart_ < 0.f)
            lowerStart_ = now - time().deltaTime(); // going down for another weapon or a throw
        // ease() clamps its input, so the gun stays fully down if the switch outlasts
        // switchDuration.
        lowered_ = ease((now - lowerStart_) / std::max(r->switchDuration, 1e-3f));
    } else {
        lowerStart_ = -1.f;
    }
    offset_.y -= lowerDrop * lowered_;
    tilt_.x += lowerPitchDegrees * lowered_;
}

void ViewModelMotion::updateBob(float dt) {
    const KitMover* m = mover.get();
    const glm::vec3 v = m ? m->velocity() : glm::vec3(0.f);
    // Airborne or without a mover the speed is 0: the phase stands still and the target becomes
    // zero.
    const float speed = m && m->grounded() ? glm::length(glm::vec2(v.x, v.z)) : 0.f;
    const float strength = std::min(speed / std::max(bobFullSpeed, 1e-3f), 1.f);
    // Advances by distance walked, not by time, so the steps keep pace with the speed. The fmod
    // keeps the phase within one turn, where a float stays precise.
    bobPhase_ = std::fmod(bobPhase_ + speed * dt * bobCycles * kTwoPi, kTwoPi);
    const glm::vec3 target =
        strength * bobAmount * glm::vec3(std::sin(bobPhase_) * 0.6f, -std::abs(std::cos(bobPhase_)), 0.f);
    // At 60 frames a second this closes a fifth of the gap per frame. The cap at 1 stops a long
    // frame from overshooting, and a dt of 0 leaves the bob as it was.
    bob_ = math::lerp(bob_, target, std::min(1.f, dt * 12.f)); // eases in and out of a walk
    offset_ += bob_;
}

void ViewModelMotion::updateAim(float dt) {
    const KitPlayer* p = aimer.get();
    const float target = p && p->zoomed() ? 1.f : 0.f;
    const float step = dt / std::max(aimSeconds, 1e-3f);
    // aimed_ moves in a straight line and min or max stops it exactly at the target; only the
    // offset is eased, so zooming out midway turns back without a jump.
    aimed_ = aimed_ < target ? std::min(target, aimed_ + step) : std::max(target, aimed_ - step);
    offset_ += aimShift * ease(aimed_);
}

void ViewModelMotion::apply() {
    const glm::quat tilt = math::fromEuler(tilt_);
    transform().setLocalPosition(restPosition_ + offset_);
    // The tilt is multiplied on the right, so it turns the gun about its own rested axes.
    transform().setLocalRotation(restRotation_ * tilt);
}

// Drawn by the rack mid-switch (before it names this weapon current): start fully lowered, so the
// first frame does not flash the gun at rest.
void ViewModelMotion::onEnable() {
    resolveLinks();
    const KitWeaponRack* r = rack.get();
    // A dt of 0 places the gun at once without advancing the bob or the aim.
    if (!r || !r->switching()) {
        pose(0.f);
        return;
    }
    lowered_ = 1.f;
    offset_ = glm::vec3(0.f, -lowerDrop, 0.f);
    tilt_ = glm::vec3(lowerPitchDegrees, 0.f, 0.f);
    apply();
}

void ViewModelMotion::lateUpdate() { pose(time().deltaTime()); }

void ViewModelMotion::pose(float dt) {
    resolveLinks();
    offset_ = tilt_ = glm::vec3(0.f);
    if (const KitWeapon* w = weapon.get()) {
        const float now = time().time();
        updateRecoil(*w, now);
        updateReload(*w, now);
        updateLowered(*w, now);
    }
    updateBob(dt);
    updateAim(dt);
    apply();
}

} // namespace strike::gameplay_scene
