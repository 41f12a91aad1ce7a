#pragma once
// KitNpcGun: a non-player character's weapon. `Fire` starts one burst; the gun then fires the
// burst's shots by itself, the first at once and one every `fireRate` seconds, each toward the
// character's lastVisibleTargetPosition with a random spread. Shots are hit-scan: the nearest hit
// on `bulletMask` outside the character's own hierarchy takes the damage (the player through
// KitPlayer::applyDamage with this character as attacker, another character through its
// KitDamageable) or stops the shot as cover. Each shot shows a muzzle flash and a tracer through
// the scene's VisualEffects, plays the shot sound and is reported to KitGunfire, where listeners
// hear it exactly as they hear the player's shots.
//
// A biting weapon (meleeRange > 0, the dog's) has no bullets: each shot of a burst hurts the
// target when the aim point is within meleeRange of the character, as a melee hit.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/kit/KitLayers.h"
#include "platform/kit/KitRuntime.h"
#include "platform/physics/RaycastHit.h"

#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <optional>

namespace strike {

class AudioClip;
class AudioSource;
class Collider;
class GameObject;
class KitNpcCharacter;
class MeshRenderer;
class Transform;

class KitNpcGun final : public Component {
public:
    KitNpcGun() = default;
    KitNpcGun(const KitNpcGun& other) = default;

    // --- configuration ---
    float damage = 10.f;    // per shot; set by the character's SetMyReady
    int burstLength = 3;    // shots per burst (at least 1)
    float fireRate = 0.12f; // seconds between the shots of a burst
    float spread = 2.f;     // degrees: half-angle of the cone the shots scatter in
    float range = 200.f;    // world units a shot reaches
    float meleeRange = 0.f; // > 0: a biting weapon, reaching this far from the character
    std::uint32_t bulletMask = KitLayers::kEnemySightMask;
    bool silenced = false;       // silenced shots are not reported to listeners
    float flashSeconds = 0.05f;  // muzzle flash lifetime
    float tracerSeconds = 0.06f; // tracer lifetime
    float shotVolume = 1.f;

    // --- links ---
    Ref<Transform> muzzle;         // where shots start; empty: the character's eye
    Ref<MeshRenderer> muzzleFlash; // shown for flashSeconds per shot (optional)
    Ref<AudioSource> shotSource;   // plays shotClip once per shot (optional)
    std::shared_ptr<AudioClip> shotClip;
    Ref<KitNpcCharacter> character; // the aim; empty: the KitNpcCharacter on this object

    // Starts one burst. Ignored (returns false) while a burst is still firing, while disabled, or
    // when there is no character to aim with.
    bool Fire();
    // Ends a running burst at once (death, disabling).
    void stopBurst();
    bool firing() const { return state_->shotsLeft > 0; }
    int shotsFired() const { return state_->shotsFired; } // since the gun was created

    // Where the next shot starts: the muzzle, else the character's eye.
    glm::vec3 shotOrigin() const;

protected:
    void awake() override;
    void onDisable() override;
    void update() override;

private:
    void shoot();
    void shootBullet(const glm::vec3& origin, const glm::vec3& aim);
    void bite(const glm::vec3& origin, const glm::vec3& aim);
    // The nearest hit on bulletMask outside the character's own hierarchy.
    std::optional<RaycastHit> nearestHit(const glm::vec3& origin, const glm::vec3& direction, float distance);
    glm::vec3 scatter(const glm::vec3& direction);
    bool ownCollider(const RaycastHit& hit) const;
    void hurt(GameObject& struck, const glm::vec3& direction, bool melee, Collider* body);
    void showShot(const glm::vec3& origin, const glm::vec3& end, const glm::vec3& direction);
    void playShotSound();
    KitNpcCharacter* aimer() const;

    struct State {
        int shotsLeft = 0;
        int shotsFired = 0;
        double nextShotTime = 0.0;  // scaled clock
        double flashOffTime = -1.0; // when the muzzle-flash renderer is hidden again; < 0: shown by nobody
    };
    KitRuntime<State> state_;
};

} // namespace strike
