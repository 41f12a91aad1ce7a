#pragma once
// GunButtons: the player's gun buttons — fire, the switch between the main and the secondary
// gun, reload, aim and the automatic-fire switch — and the stance buttons beside them (crouch,
// jump). Each presses or releases a virtual button of the kit's input, or shows and hides the
// HUD's gun buttons. The main gun is the store index "selectedWeapon" names (kit weapon index + 1).

#include "platform/core/Ref.h"

#include <string_view>

namespace strike {

class GameController;
class KitWeapon;
class ThrowableButtons;

class GunButtons {
public:
    // Seconds the reload button stays pressed after a tap.
    static constexpr float kReloadPressSeconds = 0.2f;
    // "SecondaryWeapon" when absent: a store index, so kit weapon 6.
    static constexpr int kDefaultSecondaryWeapon = 5;

    // Store index of the main gun.
    int mainGunIndex() const { return mainGunIndex_; }

    // Each takes the controller whose scene references it uses.
    // Scene start: the main gun is "selectedWeapon"; the kit draws it first.
    void chooseWeapon(GameController& gc);
    // The main gun's kit weapon; null when the scene lacks it.
    KitWeapon* mainGun(const GameController& gc) const;
    // The gun whose rounds the HUD shows: the gun in hand, or the last one while a throwable is
    // in hand (the main gun before the kit has drawn any).
    const KitWeapon* gunShown(const GameController& gc);

    // With a throwable in hand the first press puts it away for the main gun and fires nothing.
    void onFireBtnDown(GameController& gc, ThrowableButtons& throwables);
    void onFireBtnUp(GameController& gc);
    void selectMainGun(GameController& gc, ThrowableButtons& throwables);
    void selectSecondaryGun(GameController& gc, ThrowableButtons& throwables);
    void reloadWeapon(GameController& gc);
    void stopReload(GameController& gc);
    void Zooming(GameController& gc);
    void Crouch(GameController& gc, bool status);
    void Jump(GameController& gc, bool status);
    void OnAutoShoot(GameController& gc);
    void InitAutoShoot(GameController& gc);

private:
    // Puts the throwable away and draws kit weapon `weaponNumber`; false (logged by `caller`) when
    // the rack lacks it or it is a grenade.
    bool drawGun(GameController& gc, ThrowableButtons& throwables, int weaponNumber, std::string_view caller);

    int mainGunIndex_ = 0;
    Ref<KitWeapon> lastGun_;
};

} // namespace strike
