// ThrowableButtons: taking a grenade or flash-bang in hand, throwing it, spending it from the
// profile, and the flash-bang's overlay and bang.

#include "gameplay/ThrowableButtons.h"

#include "gameplay/GameController.h"
#include "gameplay/MissionLinks.h"
#include "gameplay/MobleInputController.h"
#include "gameplay/UIController.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/kit/KitInput.h"
#include "platform/kit/KitWeapon.h"
#include "platform/kit/KitWeaponRack.h"
#include "platform/prefs/PreferenceStore.h"
#include "profile/GameConfiguration.h"

namespace strike {

namespace {
// Throwable index 1 or 2 → its profile key; null for anything else.
const std::string* throwableKey(int index) {
    if (index == 1) return &ThrowableButtons::grenadesKey;
    if (index == 2) return &ThrowableButtons::flashbangsKey;
    return nullptr;
}

KitWeapon* grenadeWeapon(const KitWeaponRack& rack, int slot) {
    if (slot < 0 || slot >= static_cast<int>(rack.grenades.size())) return nullptr;
    const GameObject* object = rack.grenades[static_cast<std::size_t>(slot)].get();
    return object ? object->getComponent<KitWeapon>() : nullptr;
}
} // namespace

int ThrowableButtons::count(int index) {
    const std::string* key = throwableKey(index);
    return key ? PreferenceStore::current().getInt(*key, 0) : 0;
}

void ThrowableButtons::setGrenadeHold(GameController& gc, bool hold) {
    if (MobleInputController* controller = MissionLinks::inputController(gc)) {
        hold ? controller->selectGrenade() : controller->deselectGrenade();
        if (controller->input) return;
    }
    if (KitInput* in = MissionLinks::kitInput(gc)) in->grenadeHold = hold;
}

void ThrowableButtons::putAway(GameController& gc) {
    selected_ = false;
    setGrenadeHold(gc, false);
}

void ThrowableButtons::selectBomb(GameController& gc, int index) {
    grenadeCount_ = count(1);
    flashCount_ = count(2);
    if ((index == 1 && grenadeCount_ <= 0) || (index == 2 && flashCount_ <= 0)) return;
    if (index != 1 && index != 2) {
        Log::error("GameController::selectBomb: throwable ", index,
                   " does not exist (1 grenade, 2 flash-bang)");
        return;
    }
    KitWeaponRack* rack = gc.weaponRack.get();
    KitWeapon* grenade = rack ? grenadeWeapon(*rack, index - 1) : nullptr;
    if (!grenade) {
        Log::error("GameController::selectBomb: the kit has no grenade weapon ", index - 1,
                   "; nothing is taken");
        return;
    }
    selected_ = true;
    rack->currentGrenadeIndex = index - 1;
    rack->currentGrenadeWeapon = grenade;
    rack->grenadeWeaponNumber = grenade->weaponNumber;
    loadThrowables(gc);
    gc.stopRoutines("watchThrows");
    gc.startRoutine("watchThrows", watchThrows(gc));
    setGrenadeHold(gc, true);
}

void ThrowableButtons::throughGrenade(GameController& gc, bool status) {
    // A press with nothing left to throw would ready the empty grenade weapon for nothing.
    if (status && selected_ && count(gc.weaponRack ? gc.weaponRack->currentGrenadeIndex + 1 : 0) <= 0) return;
    setGrenadeHold(gc, status);
}

// One throw in each grenade weapon whose count is above 0 (the next-grenade button may switch
// between them while one is in hand), none in the others.
void ThrowableButtons::loadThrowables(GameController& gc) {
    const KitWeaponRack* rack = gc.weaponRack.get();
    if (!rack) return;
    for (int slot = 0; slot < 2; ++slot) {
        KitWeapon* w = grenadeWeapon(*rack, slot);
        if (!w) continue;
        w->bulletsLeft = count(slot + 1) > 0 ? 1 : 0;
        w->ammo = 0;
        throwsSeen_[slot] = w->shotsFired();
    }
}

// The kit throws in its update, so a throw shows here the same frame.
Routine ThrowableButtons::watchThrows(GameController& gc) {
    while (selected_) {
        co_await nextFrame();
        const KitWeaponRack* rack = gc.weaponRack.get();
        if (!rack) co_return;
        for (int slot = 0; slot < 2; ++slot) {
            const KitWeapon* w = grenadeWeapon(*rack, slot);
            if (!w || w->shotsFired() <= throwsSeen_[slot]) continue;
            throwsSeen_[slot] = w->shotsFired();
            spendThrowable(gc, slot + 1);
            selected_ = false; // the kit draws the gun again by itself
        }
    }
}

void ThrowableButtons::spendThrowable(GameController& gc, int index) {
    const std::string* key = throwableKey(index);
    if (!key) return;
    GameConfiguration::SetVariableIntegerGameKeyValue(*key, -1);
    grenadeCount_ = count(1);
    flashCount_ = count(2);
    refreshCounters(gc);
}

void ThrowableButtons::refreshCounters(GameController& gc) {
    UIController* hud = gc.ui.get();
    if (!hud) return;
    hud->updateGrenadeCounter(grenadeCount_);
    hud->updateFlashCounter(flashCount_);
}

void ThrowableButtons::CustomFlashBang(GameController& gc) {
    showFlashEffect(gc);
    AudioSource* source = gc.music.get();
    if (!source || gc.flashSound.empty()) return;
    const int pick = gc.random().range(0, static_cast<int>(gc.flashSound.size()));
    source->playOneShot(gc.flashSound[static_cast<std::size_t>(pick)]);
}

void ThrowableButtons::showFlashEffect(GameController& gc) {
    if (GameObject* overlay = gc.falseEffectObj.get()) overlay->setActive(true);
}

} // namespace strike
