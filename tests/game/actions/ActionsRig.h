#pragma once
// The mission fixture with six guns (so kit weapon 6, the default secondary, is a gun; the frag
// grenade is kit weapon 7 and the flash-bang 8), started past the briefing, with a player who
// cannot die from the fixture's own events.

#include "../gameplay/MissionRig.h"

#include "platform/kit/KitInput.h"
#include "platform/kit/KitPlayer.h"
#include "platform/kit/KitWeapon.h"
#include "platform/kit/KitWeaponRack.h"

namespace strike::test {

inline GameContent sixGunContent() {
    GameContent content = fixtureContent();
    for (int i = 4; i < 6; ++i) {
        WeaponRecord w = content.weapons.front();
        w.weaponName = "Gun " + std::to_string(i);
        w.weaponIndex = i;
        w.kitNumber = i + 1;
        content.weapons.push_back(w);
    }
    return content;
}

constexpr int kFragWeapon = 7;
constexpr int kFlashWeapon = 8;

struct ActionsRig : MissionRig {
    explicit ActionsRig(const std::function<void(PreferenceStore&)>& profile = nullptr)
        : MissionRig(
              [&](PreferenceStore& p) {
                  p.setInt("SelectedLevel", 3); // no scene events of its own
                  if (profile) profile(p);
              },
              sixGunContent()) {
        tick();
        gc().startMissionOnClick();
        run(1.f); // the first weapon is drawn and raised
    }
    KitInput& input() const { return *gc()._player->getComponent<KitInput>(); }
    KitWeaponRack& rack() const { return *gc().weaponRack; }
    int weaponInHand() const {
        const KitWeapon* w = rack().currentWeapon();
        return w && rack().ready() ? w->weaponNumber : 0;
    }
};

} // namespace strike::test
