#pragma once
// KitWeaponRack: the player's weapon set, on the weapon object (the child of the look that the
// weapons hang under). Weapons are addressed by their 1-based kit weapon number. At its start
// step (after every object's awake, so a mission controller may set firstWeapon when it wakes)
// the rack draws weapon `firstWeapon`. Only the weapon in hand is active.
//
// Switching (the select-weapon routine): the weapon in hand lowers for switchDuration, then the
// new one is drawn (weaponSwitchTime is stamped) and raises for its readyTime; it fires only once
// raised. A newer selection takes over from one still running. An off-hand throw lowers the gun,
// throws one grenade of the given grenade weapon and raises the gun again without changing it.
//
// Grenades: `grenades` lists the grenade objects (each with a KitWeapon) in order; the game picks
// one through currentGrenadeIndex / currentGrenadeWeapon / grenadeWeaponNumber. Pressing the
// input's grenade-hold draws that grenade weapon; releasing it throws (see KitWeapon). A pulse of
// select-next-grenade picks the next grenade in the list.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/kit/KitRuntime.h"

#include <vector>

namespace strike {

class GameObject;
class KitInput;
class KitPlayer;
class KitWeapon;

class KitWeaponRack final : public Behaviour {
public:
    KitWeaponRack() = default;
    KitWeaponRack(const KitWeaponRack& other) = default;

    // --- configuration ---
    // Empty: every KitWeapon under this object (inactive ones too), in hierarchy order.
    std::vector<Ref<KitWeapon>> weapons;
    int firstWeapon = 1;         // kit weapon number drawn at start
    float switchDuration = 0.4f; // seconds the weapon in hand takes to lower
    Ref<KitPlayer> player;       // empty: the scene's KitPlayer

    // --- grenades (the game writes these when the player picks a grenade) ---
    // Empty: the objects of the grenade weapons among `weapons`, in that order.
    std::vector<Ref<GameObject>> grenades;
    int currentGrenadeIndex = 0;
    Ref<KitWeapon> currentGrenadeWeapon;
    int grenadeWeaponNumber = 0; // kit weapon number drawn for a throw; 0: none chosen

    // --- state ---
    KitWeapon* currentWeapon() const { return state_->current.get(); }
    KitWeapon* weapon(int weaponNumber) const;
    float weaponSwitchTime() const { return state_->switchTime; } // when the weapon in hand was drawn
    bool switching() const { return state_->switching; }
    bool offhandThrowActive() const { return state_->offhandThrow; }
    // A weapon is in hand and fully raised.
    bool ready() const { return currentWeapon() && !state_->switching; }

    // The select-weapon routine. Run it on this rack (startSelectWeapon), or await it from a
    // routine of an object that dies with the rack. An unknown number logs and changes nothing.
    Routine selectWeapon(int weaponNumber, bool offhandThrow = false, bool offhandThrowEnd = false);
    void startSelectWeapon(int weaponNumber, bool offhandThrow = false, bool offhandThrowEnd = false);

    // KitWeapon use: a grenade weapon threw its last grenade; the weapon held before it returns.
    void grenadeSpent(KitWeapon& weapon);
    KitInput* input() const;

protected:
    void start() override;
    void update() override;

private:
    void collect();
    void draw(KitWeapon& weapon);
    void pickGrenade(int index);
    void nextGrenade();
    Routine offhandThrowSteps(KitWeapon& grenade, unsigned serial);
    bool superseded(unsigned serial) const { return serial != state_->serial; }

    struct State {
        Ref<KitWeapon> current;
        float switchTime = -1e9f;
        bool switching = false;
        bool offhandThrow = false;
        unsigned serial = 0; // bumped by each selection
        int weaponBeforeGrenade = 0;
        bool grenadeWasHeld = false;
        bool nextGrenadeWasPressed = false;
    };
    KitRuntime<State> state_;
};

} // namespace strike
