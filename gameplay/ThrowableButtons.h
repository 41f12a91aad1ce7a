#pragma once
// ThrowableButtons: grenades and flash-bangs. The profile holds how many the player owns
// ("Grenades", "Flashbangs"); a throwable button takes one in hand only while its count is above
// 0, the kit's grenade weapon is loaded with that one throw, and each throw the kit makes spends
// one through the clamped adder. THROW with a gun in hand throws the kit's current throwable the
// same way, and does nothing when none of it is left. After the throw the kit draws the gun held
// before. A flash-bang going off where the player sees it shows the white overlay and plays one
// of its bangs.

#include "platform/core/Routine.h"

#include <cstdint>
#include <glm/vec3.hpp>
#include <string>

namespace strike {

class GameController;

class ThrowableButtons {
public:
    // Profile keys of the throwables the player owns; a throw spends one.
    static inline const std::string grenadesKey = "Grenades";
    static inline const std::string flashbangsKey = "Flashbangs";

    // The throwables the player owns: 1 grenades, 2 flash-bangs; 0 for any other index.
    static int count(int index);

    // A grenade or flash-bang is in hand instead of a gun.
    bool selected() const { return selected_; }

    // Each takes the controller whose scene references it uses.
    // Takes throwable `index` (1 grenade, 2 flash-bang) in hand when the profile owns one.
    void selectBomb(GameController& gc, int index);
    // Holds (true) or releases the throw; a press with nothing left to throw is ignored.
    void throughGrenade(GameController& gc, bool status);
    // A gun is drawn: the throwable in hand, if any, is put away.
    void putAway(GameController& gc);
    // Scene start: the kit's grenade weapons are loaded from the profile's counts.
    void loadAtStart(GameController& gc);
    void CustomFlashBang(GameController& gc);
    void showFlashEffect(GameController& gc);

    // A thrown flash-bang went off at `at`, blinding within `radius`: the player is blinded
    // (CustomFlashBang) only when the burst is within reach of the eye, in front of it (no more
    // than kFlashViewDegrees off where it looks) and with no level geometry between; otherwise
    // only the bang is heard.
    void flashBangBurst(GameController& gc, const glm::vec3& at, float radius);
    static constexpr float kFlashViewDegrees = 75.f;
    // Level geometry that hides a burst: floor, walls and cover (layers 0, 10, 20).
    static constexpr std::uint32_t kFlashCoverMask = (1u << 0) | (1u << 10) | (1u << 20);

private:
    void setGrenadeHold(GameController& gc, bool hold);
    void loadThrowables(GameController& gc);
    // Loads the throwables and watches for the kit's next throw.
    void watch(GameController& gc);
    // Runs under "watchThrows" on the controller while a throwable is in hand.
    Routine watchThrows(GameController& gc);
    void spendThrowable(GameController& gc, int index);
    void playBang(GameController& gc);
    void refreshCounters(GameController& gc);

    bool selected_ = false;
    bool watching_ = false; // a throw is expected: one is in hand or THROW is held
    int grenadeCount_ = 0;  // the profile's counts, read when a throwable button is pressed
    int flashCount_ = 0;
    int throwsSeen_[2] = {0, 0}; // each grenade weapon's throws when the watch began
};

} // namespace strike
