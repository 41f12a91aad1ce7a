/*
 * Converts between the stored integer and a left-handed flag, writing only the two values that the
 * reader accepts without a warning.
 */
#include "profile/HudHandedness.h"

#include "platform/core/Log.h"
#include "platform/prefs/PreferenceStore.h"

namespace strike {

bool HudHandedness::leftHanded(const PreferenceStore& prefs) {
    // An absent key returns before the warning, so a fresh profile logs nothing.
    if (!prefs.hasKey(kKey)) return false;
    const int value = prefs.getInt(kKey, -1);
    if (value == 0 || value == 1) return value == 1;
    Log::warning("HudHandedness: stored '", kKey, "' is not 0 or 1; using the right-handed HUD");
    return false;
}

void HudHandedness::storeLeftHanded(PreferenceStore& prefs, bool leftHanded) {
    prefs.setInt(kKey, leftHanded ? 1 : 0);
}

} // namespace strike
