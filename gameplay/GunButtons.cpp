// GunButtons: fire, the gun switch, reload, aim, stance and the automatic-fire switch.

#include "gameplay/GunButtons.h"

#include "gameplay/GameController.h"
#include "gameplay/MissionLinks.h"
#include "gameplay/ThrowableButtons.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/kit/KitAimBob.h"
#include "platform/kit/KitInput.h"
#include "platform/kit/KitWeapon.h"
#include "platform/kit/KitWeaponRack.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace strike {

// "selectedWeapon" is a store index; a value outside the weapon list plays weapon 0.
void GunButtons::chooseWeapon(GameController& gc) {
    // Read once here and kept in mainGunIndex_, so a later change to the stored value has no
    // effect on the main gun until this runs again.
    mainGunIndex_ = PreferenceStore::current().getInt("selectedWeapon", 0);
    const int count = static_cast<int>(gc.weapons.size());
    // Valid indexes run from 0 to count - 1: with 8 weapons, 7 passes while 8 and -1 fall back to
    // 0. The warning is logged before the reset so that it names the rejected value.
    if (mainGunIndex_ < 0 || mainGunIndex_ >= count) {
        Log::warning("GameController::awake: \"selectedWeapon\" ", mainGunIndex_, " is outside the ", count,
                     " weapons of the scene; weapon 0 is equipped");
        mainGunIndex_ = 0;
    }
    // The rack counts weapons from 1 and the store from 0, so store index 0 becomes firstWeapon 1.
    if (KitWeaponRack* rack = gc.weaponRack.get())
        rack->firstWeapon = mainGunIndex_ + 1;
    else
        Log::error("GameController::awake: no weapon rack is set; the kit draws its own first weapon");
}

// The range is checked again because chooseWeapon's fallback to 0 is still out of range when the
// weapon list is empty. Callers must handle null.
KitWeapon* GunButtons::mainGun(const GameController& gc) const {
    if (mainGunIndex_ < 0 || mainGunIndex_ >= static_cast<int>(gc.weapons.size())) return nullptr;
    return gc.weapons[static_cast<std::size_t>(mainGunIndex_)].get();
}

// Not a plain getter: each call records the gun in hand in lastGun_, and a grenade leaves that
// record alone. This is how the last gun is still known while a throwable is held. The result can
// be null when there is neither a remembered gun nor a main gun.
const KitWeapon* GunButtons::gunShown(const GameController& gc) {
    const KitWeaponRack* rack = gc.weaponRack.get();
    if (KitWeapon* held = rack ? rack->currentWeapon() : nullptr; held && !held->isGrenade) lastGun_ = held;
    if (const KitWeapon* last = lastGun_.get()) return last;
    return mainGun(gc);
}

bool GunButtons::drawGun(GameController& gc, ThrowableButtons& throwables, int weaponNumber,
                         std::string_view caller) {
    KitWeaponRack* rack = gc.weaponRack.get();
    if (!rack) {
        Log::error("GameController::", caller, ": no weapon rack is set; the gun is not changed");
        return false;
    }
    // Takes the kit's number, so callers holding a store index add 1 first.
    const KitWeapon* gun = rack->weapon(weaponNumber);
    if (!gun || gun->isGrenade) {
        Log::error("GameController::", caller, ": kit weapon ", weaponNumber,
                   gun ? " is a grenade" : " does not exist", "; the gun is not changed");
        return false;
    }
    // Done only after every check has passed, so a refused switch leaves the throwable in hand.
    throwables.putAway(gc);
    rack->startSelectWeapon(weaponNumber, false, false);
    return true;
}

void GunButtons::onFireBtnDown(GameController& gc, ThrowableButtons& throwables) {
    if (throwables.selected()) {
        // Returning before fireHold is set is what keeps this press from firing; the player has to
        // press again to shoot.
        drawGun(gc, throwables, mainGunIndex_ + 1, "onFireBtnDown");
        return;
    }
    if (KitInput* in = MissionLinks::kitInput(gc)) in->fireHold = true;
    gc.updateAmmoInfo();
}

// Clears the hold whatever the press did, including a press that only put a throwable away and
// never set it.
void GunButtons::onFireBtnUp(GameController& gc) {
    if (KitInput* in = MissionLinks::kitInput(gc)) in->fireHold = false;
}

void GunButtons::selectMainGun(GameController& gc, ThrowableButtons& throwables) {
    // The two switch buttons are swapped only once the draw is accepted; otherwise the HUD would
    // offer a change from a gun the player does not hold.
    if (!drawGun(gc, throwables, mainGunIndex_ + 1, "selectMainGun")) return;
    MissionLinks::setShown(gc.seceondryGunButton, true);
    MissionLinks::setShown(gc.mainGunBottun, false);
}

// "SecondaryWeapon" is a store index like "selectedWeapon": kit weapon 6 when absent.
void GunButtons::selectSecondaryGun(GameController& gc, ThrowableButtons& throwables) {
    // The stored index is not range-checked here; drawGun refuses a number the rack lacks, and the
    // buttons then stay as they were.
    const int secondary = PreferenceStore::current().getInt("SecondaryWeapon", kDefaultSecondaryWeapon);
    if (!drawGun(gc, throwables, secondary + 1, "selectSecondaryGun")) return;
    MissionLinks::setShown(gc.seceondryGunButton, false);
    MissionLinks::setShown(gc.mainGunBottun, true);
}

// A tap holds the reload button for kReloadPressSeconds; each tap schedules its own release.
// While a reload runs the tap only clicks.
void GunButtons::reloadWeapon(GameController& gc) {
    MissionLinks::playClick(gc);
    // Without an aim bob there is no reload state to read, and the tap goes through.
    if (const KitAimBob* bob = MissionLinks::aimBob(gc); bob && bob->reloading) return;
    KitInput* in = MissionLinks::kitInput(gc);
    if (!in) return;
    in->reloadPress = true;
    // Releases are not merged: after taps at 0 and 0.1 s, the first release comes at 0.2 s and
    // ends the second press after only 0.1 s.
    gc.invoke("stopReload", kReloadPressSeconds);
}

void GunButtons::stopReload(GameController& gc) {
    if (KitInput* in = MissionLinks::kitInput(gc)) in->reloadPress = false;
}

void GunButtons::Zooming(GameController& gc) {
    // A tap during a reload is dropped rather than remembered, so the aim stays as it was.
    if (const KitAimBob* bob = MissionLinks::aimBob(gc); bob && bob->reloading) return;
    if (KitInput* in = MissionLinks::kitInput(gc)) in->zoomHold = !in->zoomHold;
}

void GunButtons::Crouch(GameController& gc, bool status) {
    if (KitInput* in = MissionLinks::kitInput(gc)) in->crouch(status);
}

void GunButtons::Jump(GameController& gc, bool status) {
    if (KitInput* in = MissionLinks::kitInput(gc)) in->jumpPress = status;
}

// "isManualShoot" 1 means the kit fires by itself; any other value (the HUD's strings too)
// reads as off, so the first press always turns it on.
void GunButtons::OnAutoShoot(GameController& gc) {
    PreferenceStore& prefs = PreferenceStore::current();
    prefs.setInt("isManualShoot", prefs.getInt("isManualShoot", 0) == 1 ? 0 : 1);
    // Reads the preference back, so the new value must be stored first.
    InitAutoShoot(gc);
}

// Brings the HUD in line with the stored setting without changing it, so it can be called at any
// time. The fire button is hidden while firing is automatic.
void GunButtons::InitAutoShoot(GameController& gc) {
    const bool automatic = PreferenceStore::current().getInt("isManualShoot", 0) == 1;
    MissionLinks::setShown(gc.shootBtn, !automatic);
    if (Button* toggle = gc.btn_AutoShoot.get())
        if (Image* picture = toggle->getComponent<Image>())
            picture->setSprite(automatic ? gc.spr_autoOn : gc.spr_autoOff);
}

} // namespace strike
