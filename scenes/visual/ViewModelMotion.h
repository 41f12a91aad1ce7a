#pragma once
// ViewModelMotion: the first-person gun's motion, on a weapon's "View Model" object (a child of
// the object carrying the KitWeapon). Each late update it sets the model's local pose to its rest
// pose plus:
//   - a recoil kick back and up after each shot, gone `recoilRecovery` seconds after it;
//   - a dip and tilt for the whole of a reload (the kit's reloadTime);
//   - a lowering while the rack puts the weapon away, and a raise over its readyTime when drawn;
//   - a small bob from the walker's horizontal speed;
//   - while the player aims down the sights, a shift to the middle of the view (aimShift),
//     eased in and out over aimSeconds.
// Only the model moves: the kit aims from the camera, so none of this changes where shots go.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace strike {
class KitMover;
class KitPlayer;
class KitWeapon;
class KitWeaponRack;
} // namespace strike

namespace strike::gameplay_scene {

class ViewModelMotion final : public Component {
public:
    ViewModelMotion() = default;
    ViewModelMotion(const ViewModelMotion& other) = default;

    // --- links (empty weapon: the KitWeapon on the parent; empty rack: the weapon's rack) ---
    Ref<KitWeapon> weapon;
    Ref<KitWeaponRack> rack;
    Ref<KitMover> mover;  // empty: no bob
    Ref<KitPlayer> aimer; // whose aiming centres the gun; empty: it never moves in

    // --- amounts (metres in the camera's space, degrees) ---
    float recoilBack = 0.045f, recoilRise = 0.012f, recoilDegrees = 6.f;
    float recoilRecovery = 0.1f; // seconds from a shot back to rest
    float reloadDip = 0.09f, reloadRollDegrees = 28.f, reloadPitchDegrees = 12.f;
    float lowerDrop = 0.22f, lowerPitchDegrees = 35.f;
    float bobAmount = 0.012f; // at bobFullSpeed
    float bobFullSpeed = 4.f; // world units per second
    float bobCycles = 1.6f;   // bob periods per world unit walked
    glm::vec3 aimShift{0.f};  // added to the rest position when fully aimed
    float aimSeconds = 0.15f; // from rest to fully aimed

    // --- the motion of the last late update (for the HUD and tests) ---
    const glm::vec3& offset() const { return offset_; }      // added to the rest position
    const glm::vec3& tiltDegrees() const { return tilt_; }   // pitch, yaw, roll added to the rest rotation
    float recoilAmount() const { return recoil_; }           // 0 at rest .. 1 at the shot
    float reloadProgress() const { return reloadProgress_; } // 0..1 through the running reload, 0 outside
    float lowered() const { return lowered_; }               // 0 raised .. 1 put away
    float aimed() const { return aimed_; }                   // 0 at rest .. 1 centred for aiming

protected:
    void awake() override;
    void onEnable() override;
    void lateUpdate() override;
    void onDisable() override;

private:
    void resolveLinks();
    void pose(float dt);
    void updateRecoil(const KitWeapon& w, float now);
    void updateReload(const KitWeapon& w, float now);
    void updateLowered(const KitWeapon& w, float now);
    void updateBob(float dt);
    void updateAim(float dt);
    void apply();

    glm::vec3 restPosition_{0.f};
    glm::quat restRotation_{1.f, 0.f, 0.f, 0.f};
    bool rested_ = false;
    glm::vec3 offset_{0.f}, tilt_{0.f};
    glm::vec3 bob_{0.f};
    float recoil_ = 0.f, reloadProgress_ = 0.f, lowered_ = 0.f, aimed_ = 0.f;
    float reloadStart_ = -1.f;
    float lowerStart_ = -1.f;
    float bobPhase_ = 0.f;
};

} // namespace strike::gameplay_scene
