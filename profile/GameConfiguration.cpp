/*
 * Reads and writes single profile values through the PreferenceStore that is current at each call.
 * Nothing is cached here, so every helper goes back to the store. The first-run defaults are
 * guarded by a flag key kept in that same store.
 */
#include "profile/GameConfiguration.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PreferenceStore.h"

#include <cstdint>
#include <limits>

namespace strike {

namespace {
PreferenceStore& prefs() { return PreferenceStore::current(); }
} // namespace

void GameConfiguration::firstRunCheck() {
    // Once the flag is set, a later call returns here, so a cash balance that has moved on from
    // 500 is not reset.
    if (prefs().getInt(defaultValueKey, 0) != 0) return;
    prefs().setInt(defaultValueKey, 1);
    prefs().setInt(gameMusicKey, 0);
    prefs().setInt(gameSoundKey, 0);
    prefs().setInt(gameCashKey, 500);
    prefs().setInt(gameGoldKey, 10);
    prefs().setInt(gamePlayerLevelKey, 1);
    prefs().setInt(gamePlayerXPKey, 5);
    prefs().setInt(gameSelectedWeapon, 0);
    prefs().setString(gamePlayerNameKey, "Your Name");
}

int GameConfiguration::GetIntegerGameKeyValue(std::string_view keyname) { return prefs().getInt(keyname, 0); }

void GameConfiguration::SetIntegerGameKeyValue(std::string_view keyName, int value) {
    prefs().setInt(keyName, value);
}

int GameConfiguration::saturatingAdd(int a, int b) {
    // Widening one operand makes the addition 64-bit: 2147483647 + 1 gives 2147483648, which is
    // then clamped to 2147483647 instead of overflowing int.
    std::int64_t sum = static_cast<std::int64_t>(a) + b;
    if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(sum);
}

void GameConfiguration::SetVariableIntegerGameKeyValue(std::string_view keyName, int value) {
    // An absent key counts as 0. With 30 stored and a value of -50, this line stores -20 and the
    // next replaces it with 0.
    prefs().setInt(keyName, saturatingAdd(prefs().getInt(keyName, 0), value));
    if (prefs().getInt(keyName, 0) <= 0) prefs().setInt(keyName, 0);
}

float GameConfiguration::GetFloatGameKeyValue(std::string_view keyName) {
    return prefs().getFloat(keyName, 0.f);
}

void GameConfiguration::SetFloatGameKeyValue(std::string_view keyName, float value) {
    prefs().setFloat(keyName, value);
}

std::string GameConfiguration::GetStringGameKeyValue(std::string_view keyName) {
    // A stored text "null" reads the same as an absent key; HasKey tells them apart.
    return prefs().getString(keyName, "null");
}

void GameConfiguration::SetStringGameKeyValue(std::string_view keyName, std::string_view value) {
    prefs().setString(keyName, value);
}

bool GameConfiguration::HasKey(std::string_view keyName) { return prefs().hasKey(keyName); }

void GameConfiguration::PlayButtonSound() {
    if (prefs().getInt(gameSoundKey, 0) != 0) return;
    Engine* engine = Engine::current();
    if (!engine) return;
    GameObject* button = engine->find("PlayButton");
    if (!button) return;
    if (AudioSource* source = button->getComponent<AudioSource>()) source->play();
}

} // namespace strike
