/*
 * Runs weapon switching as a coroutine that a later selection can overtake. start() gathers the
 * weapons and draws the first, update() turns fresh input presses into selections, and
 * grenadeSpent() goes back to a gun. Each accepted selection takes a new value of the shared
 * serial and compares it after its waits, so an overtaken one leaves the switch to its successor.
 * The weapon in hand changes in draw() alone.
 */
#include "platform/kit/KitWeaponRack.h"

#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/kit/KitInput.h"
#include "platform/kit/KitPlayer.h"
#include "platform/kit/KitWeapon.h"

#include <algorithm>
#include <sstream>

namespace strike {

namespace {
// The stream position doubles as the test for a first entry: weapons 1 and 3 give "1, 3", null
// references are skipped, and nothing written gives "none".
std::string numbersOf(const std::vector<Ref<KitWeapon>>& weapons) {
    std::ostringstream out;
    for (const Ref<KitWeapon>& w : weapons)
        if (w) out << (out.tellp() > 0 ? ", " : "") << w->weaponNumber;
    return out.tellp() > 0 ? out.str() : std::string("none");
}
} // namespace

// The first match wins, so a later weapon with a duplicate number cannot be reached through here.
KitWeapon* KitWeaponRack::weapon(int weaponNumber) const {
    for (const Ref<KitWeapon>& w : weapons)
        if (KitWeapon* p = w.get(); p && p->weaponNumber == weaponNumber) return p;
    return nullptr;
}

KitInput* KitWeaponRack::input() const {
    const KitPlayer* p = player.get();
    if (!p) return nullptr;
    if (KitInput* in = p->input.get()) return in;
    return p->getComponent<KitInput>();
}

void KitWeaponRack::start() {
    if (!player) player = scene().findObjectOfType<KitPlayer>();
    collect();
    KitWeapon* first = weapon(firstWeapon);
    if (!first && !weapons.empty()) {
        Log::error("KitWeaponRack::start: '", gameObject().name(), "' has no weapon number ", firstWeapon,
                   " (it holds ", numbersOf(weapons), "); drawing weapon ", weapons.front()->weaponNumber);
        first = weapons.front().get();
    }
    // A weapon sitting on the rack's own object is passed over, because deactivating that object
    // would switch off the rack too.
    for (const Ref<KitWeapon>& w : weapons)
        if (w && w.get() != first && &w->gameObject() != &gameObject()) w->gameObject().setActive(false);
    if (first) startSelectWeapon(first->weaponNumber);
}

// Weapons and grenades from the hierarchy when the scene did not list them.
void KitWeaponRack::collect() {
    if (weapons.empty()) {
        std::vector<KitWeapon*> found;
        gameObject().getComponentsInChildren<KitWeapon>(found, true);
        for (KitWeapon* w : found)
            weapons.emplace_back(w);
    }
    // j stays below i, so each pair is compared once and no weapon is compared with itself.
    for (std::size_t i = 0; i < weapons.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            if (weapons[i] && weapons[j] && weapons[i]->weaponNumber == weapons[j]->weaponNumber)
                Log::warning("KitWeaponRack: '", weapons[i]->gameObject().name(), "' and '",
                             weapons[j]->gameObject().name(), "' share weapon number ",
                             weapons[i]->weaponNumber, "; the first one is used");
    if (grenades.empty())
        for (const Ref<KitWeapon>& w : weapons)
            if (w && w->isGrenade) grenades.emplace_back(&w->gameObject());
    // A grenade already chosen is kept. The list must not be empty here, since std::clamp needs
    // its upper bound at or above 0; index 5 with three grenades becomes 2.
    if (!currentGrenadeWeapon && grenadeWeaponNumber == 0 && !grenades.empty())
        pickGrenade(std::clamp(currentGrenadeIndex, 0, static_cast<int>(grenades.size()) - 1));
}

void KitWeaponRack::startSelectWeapon(int weaponNumber, bool offhandThrow, bool offhandThrowEnd) {
    startRoutine("selectWeapon", selectWeapon(weaponNumber, offhandThrow, offhandThrowEnd));
}

Routine KitWeaponRack::selectWeapon(int weaponNumber, bool offhandThrow, bool offhandThrowEnd) {
    State& s = *state_;
    KitWeapon* next = weapon(weaponNumber);
    if (!next) {
        Log::error("KitWeaponRack::selectWeapon: '", gameObject().name(), "' has no weapon number ",
                   weaponNumber, " (it holds ", numbersOf(weapons), ")");
        co_return;
    }
    KitWeapon* old = currentWeapon();
    // While a switch is running, selecting the weapon still in hand goes on instead: it takes a
    // new serial, which cancels the pending draw of the other weapon.
    if (old == next && !s.switching && !offhandThrowEnd) co_return; // already in hand
    // Taken after the early returns, so an unknown number or a weapon already in hand does not
    // interrupt a running selection.
    const unsigned serial = ++s.serial;
    if (offhandThrow) {
        co_await offhandThrowSteps(*next, serial);
        co_return;
    }
    s.switching = true;
    if (old && old != next && !offhandThrowEnd) {
        co_await wait(switchDuration); // the old weapon lowers
        // switching stays true here because the newer selection has set it and will clear it.
        if (superseded(serial)) co_return;
    }
    // The raise is timed from switchTime: a weapon drawn at 10.0 with readyTime 0.5 and selected
    // again at 10.2 waits only the remaining 0.3 seconds.
    if (old != next)
        draw(*next);
    else if (offhandThrowEnd)
        s.switchTime = time().time(); // the same gun comes back up
    // The new weapon raises; a selection of the weapon already raising just lets it finish.
    co_await wait(std::max(0.f, s.switchTime + next->readyTime - time().time()));
    if (superseded(serial)) co_return;
    s.switching = false;
}

// The current weapon is never replaced here, so the gun that was lowered is the one that rises.
// Each stage checks the serial first, and a throw overtaken while the gun lowers releases no
// grenade.
Routine KitWeaponRack::offhandThrowSteps(KitWeapon& grenade, unsigned serial) {
    State& s = *state_;
    s.offhandThrow = true;
    s.switching = true;
    if (currentWeapon()) co_await wait(switchDuration);
    if (!superseded(serial)) {
        grenade.throwGrenade();
        co_await wait(grenade.readyTime); // the throwing arm comes back
    }
    if (!superseded(serial)) {
        s.switchTime = time().time();
        const KitWeapon* gun = currentWeapon();
        co_await wait(gun ? gun->readyTime : 0.f);
    }
    // An ordinary selection that takes over does not touch this flag, so the throw clears it even
    // when superseded.
    s.offhandThrow = false;
    if (!superseded(serial)) s.switching = false;
}

// The old object goes off before the new one comes on, so two weapons sharing one object still end
// up active.
void KitWeaponRack::draw(KitWeapon& next) {
    State& s = *state_;
    if (KitWeapon* old = s.current.get(); old && old != &next && &old->gameObject() != &gameObject())
        old->gameObject().setActive(false);
    next.gameObject().setActive(true);
    s.current = &next;
    s.switchTime = time().time();
}

void KitWeaponRack::update() {
    State& s = *state_;
    const KitInput* in = input();
    if (!in) return;
    // Acts on the change from released to pressed: a button held for 30 frames advances one
    // grenade. The previous value is stored after the test for that reason.
    if (in->selectNextGrenadePress && !s.nextGrenadeWasPressed) nextGrenade();
    s.nextGrenadeWasPressed = in->selectNextGrenadePress;
    if (in->grenadeHold && !s.grenadeWasHeld) {
        KitWeapon* grenade = weapon(grenadeWeaponNumber);
        KitWeapon* held = currentWeapon();
        if (grenade && grenade != held) {
            // Remembers the gun to return to. If a grenade is already in hand the earlier number
            // stays, so gun 2, grenade 5, grenade 6 still leads back to 2.
            s.weaponBeforeGrenade = held && !held->isGrenade ? held->weaponNumber : s.weaponBeforeGrenade;
            startSelectWeapon(grenadeWeaponNumber);
        }
    }
    s.grenadeWasHeld = in->grenadeHold;
}

// Keeps the index, weapon reference and number in step. An index out of range changes nothing; an
// object without a KitWeapon leaves number 0, none chosen.
void KitWeaponRack::pickGrenade(int index) {
    if (index < 0 || index >= static_cast<int>(grenades.size())) return;
    currentGrenadeIndex = index;
    const GameObject* object = grenades[static_cast<std::size_t>(index)].get();
    KitWeapon* w = object ? object->getComponent<KitWeapon>() : nullptr;
    currentGrenadeWeapon = w;
    grenadeWeaponNumber = w ? w->weaponNumber : 0;
}

void KitWeaponRack::nextGrenade() {
    if (grenades.empty()) return;
    const int count = static_cast<int>(grenades.size());
    // The second modulo brings a negative index into range: with three grenades, 2 wraps to 0, and
    // -5 gives -4, then -1, then 2.
    pickGrenade(((currentGrenadeIndex + 1) % count + count) % count);
    const KitWeapon* held = currentWeapon();
    if (held && held->isGrenade && grenadeWeaponNumber != 0 && held->weaponNumber != grenadeWeaponNumber)
        startSelectWeapon(grenadeWeaponNumber);
}

// Ignores a grenade that is not in hand, as in an off-hand throw, where the gun stays current. If
// the remembered number finds no weapon, the first non-grenade is used; with none of those, the
// grenade stays.
void KitWeaponRack::grenadeSpent(KitWeapon& spent) {
    if (&spent != currentWeapon()) return;
    int back = state_->weaponBeforeGrenade;
    if (!weapon(back))
        for (const Ref<KitWeapon>& w : weapons)
            if (w && !w->isGrenade) {
                back = w->weaponNumber;
                break;
            }
    if (weapon(back)) startSelectWeapon(back);
}

} // namespace strike
