/*
 * Reads the stored frame cap and vsync choice, each key on its own, so a bad value in one does not
 * affect the other.
 */
#include "app/FrameRateSettings.h"

#include "platform/core/Log.h"
#include "platform/prefs/PreferenceStore.h"

#include <climits>

namespace strike {

FrameRateSettings FrameRateSettings::read(const PreferenceStore& prefs) {
    FrameRateSettings s;
    if (prefs.hasKey(kCapKey)) {
        // INT_MIN is outside the accepted set, so that fallback ends in the warning and the
        // default stays.
        const int cap = prefs.getInt(kCapKey, INT_MIN);
        if (cap == 0 || cap == 30 || cap == 60 || cap == 120)
            s.cap = cap;
        else
            Log::warning("FrameRateSettings: stored '", kCapKey, "' is not 0, 30, 60 or 120; capping at ",
                         kDefaultCap);
    }
    if (prefs.hasKey(kVsyncKey)) {
        const int vsync = prefs.getInt(kVsyncKey, INT_MIN);
        if (vsync == 0 || vsync == 1)
            s.vsync = vsync == 1;
        else
            Log::warning("FrameRateSettings: stored '", kVsyncKey, "' is not 0 or 1; vsync on");
    }
    return s;
}

} // namespace strike
