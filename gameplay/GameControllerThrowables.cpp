// GameController: grenades and flash-bangs. The profile holds how many the player owns
// ("Grenades", "Flashbangs"); a throwable button takes one in hand only while its count is above
// 0, the kit's grenade weapon is loaded with that one throw, and each throw the kit makes spends
// one through the clamped adder. After the throw the kit draws the gun held before.

#include "gameplay/GameController.h"

#include "gameplay/UIController.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/kit/KitWeapon.h"
#include "platform/kit/KitWeaponRack.h"
#include "platform/prefs/PreferenceStore.h"
#include "profile/GameConfiguration.h"

namespace strike {

namespace {
// Throwable index 1 or 2 → its profile key; empty for anything else.
const std::string* throwableKey(int index) {
    if (index == 1) return &GameController::grenadesKey;
    if (index == 2) return &GameController::flashbangsKey;
    return nullptr;
}

KitWeapon* grenadeWeapon(const KitWeaponRack& rack, int slot) {
    if (slot < 0 || slot >= static_cast<int>(rack.grenades.size())) return nullptr;
    const GameObject* object = rack.grenades[static_cast<std::size_t>(slot)].get();
    return object ? object->getComponent<KitWeapon>() : nullptr;
}
} // namespace

int GameController::throwableCount(int index) {
    const std::string* key = throwableKey(index);
    return key ? PreferenceStore::current().getInt(*key, 0) : 0;
}

void GameController::selectBomb(int index) {
    grenadeCount = throwableCount(1);
    flashCount = throwableCount(2);
    if ((index == 1 && grenadeCount <= 0) || (index == 2 && flashCount <= 0)) return;
    if (index != 1 && index != 2) {
        Log::error("GameController::selectBomb: throwable ", index, " does not exist (1 grenade, 2 flash-bang)");
        return;
    }
    KitWeaponRack* rack = weaponRack.get();
    KitWeapon* grenade = rack ? grenadeWeapon(*rack, index - 1) : nullptr;
    if (!grenade) {
        Log::error("GameController::selectBomb: the kit has no grenade weapon ", index - 1, "; nothing is taken");
        return;
    }
    isGrenadeSelected = true;
    rack->currentGrenadeIndex = index - 1;
    rack->currentGrenadeWeapon = grenade;
    rack->grenadeWeaponNumber = grenade->weaponNumber;
    loadThrowables();
    stopRoutines("watchThrows");
    startRoutine("watchThrows", watchThrows());
    setGrenadeHold(true);
}

void GameController::throughGrenade(bool status) {
    // A press with nothing left to throw would ready the empty grenade weapon for nothing.
    if (status && isGrenadeSelected && throwableCount(weaponRack ? weaponRack->currentGrenadeIndex + 1 : 0) <= 0)
        return;
    setGrenadeHold(status);
}

// One throw in each grenade weapon whose count is above 0 (the next-grenade button may switch
// between them while one is in hand), none in the others.
void GameController::loadThrowables() {
    const KitWeaponRack* rack = weaponRack.get();
    if (!rack) return;
    for (int slot = 0; slot < 2; ++slot) {
        KitWeapon* w = grenadeWeapon(*rack, slot);
        if (!w) continue;
        w->bulletsLeft = throwableCount(slot + 1) > 0 ? 1 : 0;
        w->ammo = 0;
        throwsSeen_[slot] = w->shotsFired();
    }
}

// Runs while a throwable is in hand; the kit throws in its update, so a throw shows here the
// same frame.
Routine GameController::watchThrows() {
    while (isGrenadeSelected) {
        co_await nextFrame();
        const KitWeaponRack* rack = weaponRack.get();
        if (!rack) co_return;
        for (int slot = 0; slot < 2; ++slot) {
            const KitWeapon* w = grenadeWeapon(*rack, slot);
            if (!w || w->shotsFired() <= throwsSeen_[slot]) continue;
            throwsSeen_[slot] = w->shotsFired();
            spendThrowable(slot + 1);
            isGrenadeSelected = false; // the kit draws the gun again by itself
        }
    }
}

void GameController::spendThrowable(int index) {
    const std::string* key = throwableKey(index);
    if (!key) return;
    GameConfiguration::SetVariableIntegerGameKeyValue(*key, -1);
    grenadeCount = throwableCount(1);
    flashCount = throwableCount(2);
    refreshThrowableCounters();
}

void GameController::refreshThrowableCounters() {
    UIController* hud = ui.get();
    if (!hud) return;
    hud->updateGrenadeCounter(grenadeCount);
    hud->updateFlashCounter(flashCount);
}

// A flash-bang going off near the player: the white overlay and one of the bangs.
void GameController::CustomFlashBang() {
    showFlashEffect();
    AudioSource* source = music.get();
    if (!source || flashSound.empty()) return;
    const int pick = random().range(0, static_cast<int>(flashSound.size()));
    source->playOneShot(flashSound[static_cast<std::size_t>(pick)]);
}

void GameController::showFlashEffect() {
    if (GameObject* overlay = falseEffectObj.get()) overlay->setActive(true);
}

} // namespace strike
