#pragma once
// FrameRateSettings: the player's frame-rate choices as stored in the profile: a cap of 30, 60 or
// 120 frames per second or none ("fpsCap", integer, 0 = none, default 60) and waiting for the
// display's refresh ("vsync", integer 0/1, default 1). The desktop window applies them when it
// starts; headless runs have no window and ignore them. A damaged value reads as its default,
// with one log line.

namespace strike {

class PreferenceStore;

struct FrameRateSettings {
    static constexpr const char* kCapKey = "fpsCap";
    static constexpr const char* kVsyncKey = "vsync";
    static constexpr int kDefaultCap = 60;

    int cap = kDefaultCap;
    bool vsync = true;

    static FrameRateSettings read(const PreferenceStore& prefs);
};

} // namespace strike
