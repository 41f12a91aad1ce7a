#pragma once
// GameConfiguration: the names of the profile's keys, the first-run defaults, and the typed
// helpers through which the menus read and write the profile. The component sits in the boot
// scene; its first-run check runs when it is created, before any menu shows a balance.

#include "platform/core/Behaviour.h"

#include <string>
#include <string_view>

namespace strike {

class GameConfiguration : public Behaviour {
public:
    static inline const std::string gameSoundKey = "sound";   // menu sounds: 0 on, other off
    static inline const std::string gameMusicKey = "music";   // written at first run only
    static inline const std::string gameCashKey = "dollars";  // cash balance
    static inline const std::string gameGoldKey = "gold";     // gold balance
    static inline const std::string gameEnergyKey = "energy"; // declared, unused
    static inline const std::string gamePlayerLevelKey = "playerLevel";
    static inline const std::string gamePlayerXPKey = "playerXP";
    static inline const std::string gameSelectedWeapon = "selectedWeapon"; // 0-based store index
    static inline const std::string heliMission = "heali";                 // declared, unused
    static inline const std::string gameTypeKey = "isSavedGame";           // declared, unused
    static inline const std::string gamePlayerNameKey = "playerName";
    static inline const std::string userProfileIcon = "profileIcon";       // declared, unused
    static inline const std::string gameSelectedHelmet = "selectedHelmet"; // declared, unused
    static inline const std::string gameStartCutSceneKey = "cutScene";     // declared, unused
    static inline const std::string gameSelectedlevel = "SelectedLevel";   // 1-based level number
    static inline const std::string sensitivityKey = "Sensitivity";        // look sensitivity slider value

    static int GetIntegerGameKeyValue(std::string_view keyname);
    static void SetIntegerGameKeyValue(std::string_view keyName, int value);
    // Adds `value` (which may be negative) and stores 0 for a result of 0 or less. The sum
    // saturates at the 32-bit limits, so a huge credit never wraps a balance negative.
    static void SetVariableIntegerGameKeyValue(std::string_view keyName, int value);
    static float GetFloatGameKeyValue(std::string_view keyName);
    static void SetFloatGameKeyValue(std::string_view keyName, float value);
    // Absent keys read as the four letters "null".
    static std::string GetStringGameKeyValue(std::string_view keyName);
    static void SetStringGameKeyValue(std::string_view keyName, std::string_view value);
    static bool HasKey(std::string_view keyName);
    // The menu click: plays the audio source of the object named "PlayButton" when menu sounds
    // are on; does nothing when they are off or there is no such object or source.
    static void PlayButtonSound();

    // Adds two balances without overflow (clamped to the 32-bit range).
    static int saturatingAdd(int a, int b);

    // Writes the first-run values once per profile. Runs when the component is created; the
    // executable also runs it before applying command-line choices, so they are not overwritten.
    static void firstRunCheck();

protected:
    void awake() override { firstRunCheck(); }

private:
    static inline const std::string defaultValueKey = "default"; // 1 once first-run values exist
};

} // namespace strike
