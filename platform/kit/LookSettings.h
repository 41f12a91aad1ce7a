#pragma once
// LookSettings: the player's finer look options beside the look sensitivity, as stored in the
// profile: invert vertical look ("lookInvertY", integer 0/1), the factor applied while aiming down
// the sights ("aimSensitivity", float, 1 = as at the hip) and the vertical factor
// ("lookSensitivityY", float). The settings screen, the pause menu and the kit look all read and
// write them through here, so they agree on keys, defaults and limits. A stored value of the
// wrong type or outside the limits reads as the default, with one log line.

namespace strike {

class PreferenceStore;

struct LookSettings {
    static constexpr const char* kInvertYKey = "lookInvertY";
    static constexpr const char* kAimFactorKey = "aimSensitivity";
    static constexpr const char* kVerticalFactorKey = "lookSensitivityY";
    // Limits of both factors (the sliders' range).
    static constexpr float kMinFactor = 0.2f;
    static constexpr float kMaxFactor = 2.f;

    bool invertY = false;
    float aimFactor = 1.f;
    float verticalFactor = 1.f;

    static LookSettings read(const PreferenceStore& prefs);

    static void storeInvertY(PreferenceStore& prefs, bool invert);
    // Factors are clamped to the limits before they are stored.
    static void storeAimFactor(PreferenceStore& prefs, float factor);
    static void storeVerticalFactor(PreferenceStore& prefs, float factor);
};

} // namespace strike
