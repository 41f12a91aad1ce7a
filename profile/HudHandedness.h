#pragma once
// HudHandedness: which hand the HUD is laid out for, as stored in the profile under
// "hudLeftHanded" (integer: 1 mirrors the HUD so the joystick sits on the right and the fire
// button on the left; 0 or absent is the right-handed default). The settings screen writes it and
// the next mission's HUD builder reads it; a saved custom layout ("hudLayout") wins over it. A
// damaged value (anything but 0 or 1) reads as right-handed, with one log line.

namespace strike {

class PreferenceStore;

struct HudHandedness {
    static constexpr const char* kKey = "hudLeftHanded";

    static bool leftHanded(const PreferenceStore& prefs);
    static void storeLeftHanded(PreferenceStore& prefs, bool leftHanded);
};

} // namespace strike
