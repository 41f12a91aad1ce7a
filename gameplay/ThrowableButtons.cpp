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
#include "platform/core/Transform.h"
#include "platform/kit/KitInput.h"
#include "platform/kit/KitPlayer.h"
#include "platform/kit/KitWeapon.h"
#include "platform/kit/KitWeaponRack.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/prefs/PreferenceStore.h"
#include "profile/GameConfiguration.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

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
    watching_ = false;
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
    watch(gc);
    setGrenadeHold(gc, true);
}

// THROW throws the kit's current throwable; with a gun in hand the kit takes it in hand for the
// throw and draws the gun again after. With none of that kind left nothing comes to hand.
void ThrowableButtons::throughGrenade(GameController& gc, bool status) {
    if (status) {
        const KitWeaponRack* rack = gc.weaponRack.get();
        if (count(rack ? rack->currentGrenadeIndex + 1 : 0) <= 0) return;
        if (!watching_) watch(gc);
    }
    setGrenadeHold(gc, status);
}

// Scene start: the kit's grenade weapons hold what the profile owns, so no throw is possible
// before a throwable button or THROW checks the counts.
void ThrowableButtons::loadAtStart(GameController& gc) { loadThrowables(gc); }

void ThrowableButtons::watch(GameController& gc) {
    loadThrowables(gc);
    watching_ = true;
    gc.stopRoutines("watchThrows");
    gc.startRoutine("watchThrows", watchThrows(gc));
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

// The kit throws in its update, so a throw shows here the same frame. After it the kit draws the
// gun again by itself and the hold is let go, so nothing stays in hand.
Routine ThrowableButtons::watchThrows(GameController& gc) {
    while (watching_) {
        co_await nextFrame();
        const KitWeaponRack* rack = gc.weaponRack.get();
        if (!rack) co_return;
        for (int slot = 0; slot < 2; ++slot) {
            const KitWeapon* w = grenadeWeapon(*rack, slot);
            if (!w || w->shotsFired() <= throwsSeen_[slot]) continue;
            throwsSeen_[slot] = w->shotsFired();
            spendThrowable(gc, slot + 1);
            selected_ = false;
            watching_ = false;
        }
    }
    loadThrowables(gc);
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
    playBang(gc);
}

void ThrowableButtons::playBang(GameController& gc) {
    AudioSource* source = gc.music.get();
    if (!source || gc.flashSound.empty()) return;
    const int pick = gc.random().range(0, static_cast<int>(gc.flashSound.size()));
    source->playOneShot(gc.flashSound[static_cast<std::size_t>(pick)]);
}

void ThrowableButtons::flashBangBurst(GameController& gc, const glm::vec3& at, float radius) {
    const KitPlayer* player = gc._player.get();
    const Transform* eye = player ? player->cameraTransform.get() : nullptr;
    if (!eye) {
        CustomFlashBang(gc);
        return;
    }
    const glm::vec3 from = eye->position();
    const glm::vec3 toBurst = at - from;
    const float distance = glm::length(toBurst);
    bool seen = distance <= radius;
    if (seen && distance > 1e-3f)
        seen = glm::dot(toBurst / distance, eye->forward()) >= std::cos(glm::radians(kFlashViewDegrees));
    if (seen && distance > 1e-3f)
        seen = !PhysicsWorld::of(gc.scene()).linecast(from, at, kFlashCoverMask).has_value();
    if (seen)
        CustomFlashBang(gc);
    else
        playBang(gc);
}

void ThrowableButtons::showFlashEffect(GameController& gc) {
    if (GameObject* overlay = gc.falseEffectObj.get()) overlay->setActive(true);
}

} // namespace strike
