/*
 * Turns the player's damage record and reported hits into HUD changes, once per update. A changed
 * damage time restarts the flash and fixes its strength and four edge weights; showFlash then
 * fades them frame by frame. noticeDamage has to run before showFlash, so that a hit lights the
 * edges in the frame it is noticed. showHit only stores a time and a kind, and the following
 * updates show the marker from them.
 */
#include "gameplay/CombatFeedback.h"

#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/kit/KitPlayer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

namespace strike {

namespace {
void setShown(const Ref<GameObject>& object, bool shown) {
    if (GameObject* o = object.get(); o && o->activeSelf() != shown) o->setActive(shown);
}
} // namespace

void CombatFeedback::showHit(bool head) {
    markerStart_ = time().time();
    markerHead_ = head;
}

void CombatFeedback::update() {
    const float now = time().time();
    // Without a player the flash and markers still run out, while the low-health warning stays as
    // it was last set.
    if (const KitPlayer* p = player.get()) {
        noticeDamage(*p, now);
        showLowHealth(*p, now);
    }
    showFlash(now);
    showMarkers(now);
}

// A new hit: which edges point at the shooter, and how strongly, from the health left.
void CombatFeedback::noticeDamage(const KitPlayer& p, float now) {
    const float hitAt = p.lastDamageTime();
    if (!primed_) {
        primed_ = true;
        seenDamageTime_ = hitAt;
        return;
    }
    if (hitAt == seenDamageTime_) return;
    seenDamageTime_ = hitAt;
    flashStart_ = now;
    // With 25 of 100 hit points left, wound is 0.75 and the strength 0.45 + 0.5 * 0.75 = 0.825. A
    // maximum of zero would divide by zero, so it counts as fully wounded.
    const float wound = p.maxHitPoints > 0.f ? 1.f - std::clamp(p.hitPoints / p.maxHitPoints, 0.f, 1.f) : 1.f;
    flashStrength_ = std::min(1.f, kFlashBase + kFlashByWound * wound);
    const Transform* from = eye ? eye.get() : p.cameraTransform.get();
    const Transform* shooter = p.lastAttacker();
    if (!from || !shooter) {
        weights_ = {1.f, 1.f, 1.f, 1.f};
        return;
    }
    // Undoing the viewer's rotation gives the offset in its own axes, with z ahead and x to the
    // right. Height is ignored, so a shooter straight above or below has no direction and lights
    // all four edges.
    const glm::vec3 local = glm::inverse(from->rotation()) * (shooter->position() - from->position());
    const float length = std::hypot(local.x, local.z);
    if (length < 1e-3f) {
        weights_ = {1.f, 1.f, 1.f, 1.f};
        return;
    }
    const float ahead = local.z / length, side = local.x / length;
    // In Edge order. An offset of x 3, z 4 has length 5, giving Front 0.8, Right 0.6 and zero for
    // the other two.
    weights_ = {std::max(0.f, ahead), std::max(0.f, side), std::max(0.f, -ahead), std::max(0.f, -side)};
}

void CombatFeedback::showFlash(float now) {
    // Squaring makes the flash drop quickly at first: halfway through, at 0.4 s, a quarter is
    // left. The far-past initial flashStart_ keeps the edges dark before the first hit.
    const float left = 1.f - (now - flashStart_) / kFlashSeconds;
    const float fade = left > 0.f ? left * left : 0.f;
    for (int e = 0; e < 4; ++e) {
        alpha_[e] = weights_[e] * flashStrength_ * fade;
        Image* image = edges[e].get();
        if (!image) continue;
        glm::vec4 c = flashColour;
        c.a *= alpha_[e];
        image->setColor(c);
        if (image->gameObject().activeSelf() != (alpha_[e] > 0.f))
            image->gameObject().setActive(alpha_[e] > 0.f);
    }
}

void CombatFeedback::showMarkers(float now) {
    const bool on = now - markerStart_ < kMarkerSeconds;
    setShown(bodyMarker, on && !markerHead_);
    setShown(headMarker, on && markerHead_);
}

// A slow pulse, twice a second, while health is low and the player alive.
void CombatFeedback::showLowHealth(const KitPlayer& p, float now) {
    Text* warning = lowHealthWarning.get();
    if (!warning) return;
    const bool low = p.alive() && p.hitPoints <= kLowHealth;
    // The label sits on its own strip: the strip is what shows and hides.
    GameObject& shown =
        warning->transform().parent() ? warning->transform().parent()->gameObject() : warning->gameObject();
    if (shown.activeSelf() != low) shown.setActive(low);
    if (!low) return;
    glm::vec4 c = warning->color();
    // The cosine repeats every half second and moves the alpha between 0.6 and 1.
    c.a = 0.8f + 0.2f * std::cos(now * 4.f * 3.14159265f);
    warning->setColor(c);
}

} // namespace strike
