#pragma once
// FrameRateSettings: the player's frame-rate choices as stored in the profile: a cap of 30, 60 or
// 120 frames per second or none ("fpsCap", integer, 0 = none, default 60) and waiting for the
// display's refresh ("vsync", integer 0/1, default 1). The settings screen writes them and the
// desktop window applies them (at start and, through FrameRateControl, as they change); headless
// runs have no window and ignore them. Every reader goes through read(): a damaged value reads as
// its default, with one log line.

#include <array>

namespace strike {

class PreferenceStore;

struct FrameRateSettings {
    static constexpr const char* kCapKey = "fpsCap";
    static constexpr const char* kVsyncKey = "vsync";
    static constexpr int kDefaultCap = 60;
    // The caps a player can choose, in the order the settings screen steps through them (0: none).
    static constexpr std::array<int, 4> kCaps{30, 60, 120, 0};

    int cap = kDefaultCap;
    bool vsync = true;

    static FrameRateSettings read(const PreferenceStore& prefs);
    // Stores both choices; a cap that is not offered is stored as the default, with a log line.
    void store(PreferenceStore& prefs) const;

    // True for 0, 30, 60 and 120.
    static bool offered(int cap);
    // The cap after `cap` in kCaps, wrapping from none back to 30; the default for one not offered.
    static int nextCap(int cap);

    bool operator==(const FrameRateSettings&) const = default;
};

} // namespace strike
