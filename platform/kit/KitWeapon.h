#pragma once
// KitWeapon: one of the player's weapons, on its own object under the KitWeaponRack. Guns fire
// hit-scan shots: Bullet rays from the camera along the weapon's aim (with spread), against the
// player's bullet layers, never hitting the player's own capsule. A hit deals `damage` × the
// struck KitHitLocation's multiplier to the KitDamageable behind it, marks the impact, and the
// shot shows a tracer and a muzzle flash, plays its sound and is reported to KitGunfire so that
// enemies can hear it. Magazines: bulletsLeft of bulletsPerClip, refilled from the reserve `ammo`
// by a reload taking reloadTime. A weapon with a meleeSwingDelay is a melee weapon: firing swings
// it. A grenade weapon throws a KitGrenade when the grenade-hold (or fire) is released.
//
// The weapon acts on the input only while it is the rack's weapon in hand, fully raised, the
// player is alive and the clock runs (a time scale of 0 freezes firing).

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/kit/KitGrenade.h"
#include "platform/kit/KitRuntime.h"

#include <functional>
#include <glm/vec3.hpp>
#include <memory>

namespace strike {

class AudioClip;
class AudioSource;
class GameObject;
class KitInput;
class KitPlayer;
class KitWeaponRack;
struct RaycastHit;

class KitWeapon final : public Behaviour {
public:
    KitWeapon() = default;
    KitWeapon(const KitWeapon& other) = default;

    int weaponNumber = 1; // 1-based kit weapon number

    // --- magazine ---
    int bulletsPerClip = 30; // rounds per reload
    int bulletsLeft = 30;    // rounds in the magazine
    int ammo = 90;           // reserve rounds
    float reloadTime = 1.5f; // seconds

    // --- shots ---
    bool automatic = true; // fires while held; otherwise once per press
    float fireRate = 0.1f; // seconds between shots
    float damage = 25.f;   // per pellet, before the hit location's multiplier
    float range = 300.f;   // world units
    float spread = 1.5f;   // cone half-angle from the hip, degrees
    float zoomSpread = 0.25f;
    int pellets = 1;       // rays per shot (shotguns)
    float force = 2.f;     // push handed to what is hit
    bool silenced = false; // silenced shots are never heard by enemies
    float recoil = 0.6f;   // degrees the view kicks up per shot
    bool canZoom = true;
    bool firstPersonZoomInThirdPerson = false; // aiming drops a third-person camera to first person
    float readyTime = 0.35f;                   // seconds from being drawn to firing

    // --- melee ---
    float meleeSwingDelay = 0.f; // > 0: a melee weapon; seconds from the swing to the hit
    float meleeDamage = 50.f;
    float meleeRange = 1.8f;
    float meleeRecovery = 0.4f; // seconds after the hit before the next swing

    // --- throwing (grenade weapons: one grenade in hand, `ammo` more in reserve) ---
    bool isGrenade = false;
    KitGrenadeSettings grenade;
    float throwSpeed = 14.f;                      // world units per second
    float throwLift = 8.f;                        // degrees the throw aims above the view
    Ref<GameObject> projectileTemplate;           // optional look of the thrown grenade
    std::function<void(const KitFlash&)> onFlash; // a thrown flash-bang's burst

    // --- presentation ---
    Ref<Transform> muzzle;        // where tracers and flashes start; empty: this object
    Ref<AudioSource> audioSource; // empty: the source on this object, else on the rack's object
    std::shared_ptr<AudioClip> shotSound, reloadSound, emptySound;
    float tracerSeconds = 0.05f, impactSeconds = 8.f, muzzleFlashSeconds = 0.05f;

    // --- state ---
    bool isMeleeWeapon() const { return meleeSwingDelay > 0.f; }
    bool reloading() const { return state_->reloading; }
    bool meleeActive() const { return state_->meleeActive; }
    float shootStartTime() const { return state_->shootStartTime; } // time of the last shot
    float releaseTimer() const { return state_->releaseTime; }      // when fire was last let go
    int shotsFired() const { return state_->shotsFired; }
    glm::vec3 aimDirection() const;
    KitWeaponRack* rack() const;
    KitPlayer* player() const;

    // --- actions (the input drives them; code may call them too) ---
    // One trigger pull: a shot if the weapon is ready, loaded and its fire rate allows.
    bool fire();
    // Starts a reload when the magazine is not full and there is reserve.
    bool reload();
    // A melee swing with this weapon.
    bool swing();
    // Throws one grenade now (the rack's off-hand throw calls this on a weapon not in hand).
    bool throwGrenade();

protected:
    void onDisable() override;
    void update() override;

private:
    bool inHand() const;
    void handleInput(const KitInput& in);
    void handleThrow(const KitInput& in);
    void shoot(const glm::vec3& origin, const glm::vec3& direction);
    void deliver(const RaycastHit& hit, const glm::vec3& origin, const glm::vec3& direction, float amount,
                 float push);
    glm::vec3 spreadDirection(const glm::vec3& direction, float degrees);
    glm::vec3 muzzlePosition() const;
    void announceShot(const glm::vec3& origin, const glm::vec3& direction);
    void play(const std::shared_ptr<AudioClip>& clip);
    void setReloading(bool on);
    Routine reloadSteps();
    Routine swingSteps();

    struct State {
        bool reloading = false;
        bool meleeActive = false;
        bool armed = false; // a grenade is held ready to throw
        bool fireWasHeld = false;
        bool meleeWasPressed = false;
        bool emptyClicked = false;
        double lastShotAt = -1e9;
        float shootStartTime = -1e9f;
        float releaseTime = -1e9f;
        int shotsFired = 0;
    };
    KitRuntime<State> state_;
};

} // namespace strike
