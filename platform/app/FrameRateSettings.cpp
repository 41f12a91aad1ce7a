/*
 * Moves the frame-rate choices between the preference store and a checked value. read() starts
 * from the defaults and replaces each field only when its stored value is valid, so one damaged
 * key leaves the other intact. store() applies the same cap check on the way out.
 */
#include "platform/app/FrameRateSettings.h"

#include "platform/core/Log.h"
#include "platform/prefs/PreferenceStore.h"

#include <algorithm>
#include <climits>

namespace strike {

bool FrameRateSettings::offered(int cap) { return std::find(kCaps.begin(), kCaps.end(), cap) != kCaps.end(); }

// From 120 the next entry is 0, from 0 the step wraps to 30, and a cap outside the list, such as
// 45, gives 60.
int FrameRateSettings::nextCap(int cap) {
    const auto at = std::find(kCaps.begin(), kCaps.end(), cap);
    if (at == kCaps.end()) return kDefaultCap;
    return std::next(at) == kCaps.end() ? kCaps.front() : *std::next(at);
}

FrameRateSettings FrameRateSettings::read(const PreferenceStore& prefs) {
    FrameRateSettings s;
    if (prefs.hasKey(kCapKey)) {
        // INT_MIN is not an offered cap, so if getInt falls back to it the default stays and the
        // warning is logged.
        const int cap = prefs.getInt(kCapKey, INT_MIN);
        if (offered(cap))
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

void FrameRateSettings::store(PreferenceStore& prefs) const {
    int stored = cap;
    if (!offered(cap)) {
        Log::warning("FrameRateSettings: a cap of ", cap, " is not offered; storing ", kDefaultCap);
        stored = kDefaultCap;
    }
    prefs.setInt(kCapKey, stored);
    prefs.setInt(kVsyncKey, vsync ? 1 : 0);
}

} // namespace strike
