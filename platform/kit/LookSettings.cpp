/*
 * Translates between stored preferences and a LookSettings value, checking in both directions.
 * Reading replaces a bad value with the default, while storing pulls a factor to the nearest
 * limit: 3 is stored as 2, but a 3 already in the store reads as 1.
 */
#include "platform/kit/LookSettings.h"

#include "platform/core/Log.h"
#include "platform/prefs/PreferenceStore.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace strike {

namespace {

float readFactor(const PreferenceStore& prefs, const char* key) {
    // A missing key is the normal case of an untouched option, so it gives the default without a
    // warning.
    if (!prefs.hasKey(key)) return 1.f;
    // NaN as the fallback fails the isfinite test, so it ends in the warning instead of passing
    // for a real factor.
    const float value = prefs.getFloat(key, std::numeric_limits<float>::quiet_NaN());
    if (std::isfinite(value) && value >= LookSettings::kMinFactor && value <= LookSettings::kMaxFactor)
        return value;
    Log::warning("LookSettings: stored '", key, "' is not a factor between ", LookSettings::kMinFactor,
                 " and ", LookSettings::kMaxFactor, "; using 1");
    return 1.f;
}

bool readInvert(const PreferenceStore& prefs) {
    if (!prefs.hasKey(LookSettings::kInvertYKey)) return false;
    const int value = prefs.getInt(LookSettings::kInvertYKey, -1);
    if (value == 0 || value == 1) return value == 1;
    Log::warning("LookSettings: stored '", LookSettings::kInvertYKey, "' is not 0 or 1; using 0");
    return false;
}

float clampFactor(float factor) {
    // Tested before the clamp, which would let NaN through.
    if (!std::isfinite(factor)) return 1.f;
    return std::clamp(factor, LookSettings::kMinFactor, LookSettings::kMaxFactor);
}

} // namespace

LookSettings LookSettings::read(const PreferenceStore& prefs) {
    LookSettings s;
    s.invertY = readInvert(prefs);
    s.aimFactor = readFactor(prefs, kAimFactorKey);
    s.verticalFactor = readFactor(prefs, kVerticalFactorKey);
    return s;
}

void LookSettings::storeInvertY(PreferenceStore& prefs, bool invert) {
    prefs.setInt(kInvertYKey, invert ? 1 : 0);
}

void LookSettings::storeAimFactor(PreferenceStore& prefs, float factor) {
    prefs.setFloat(kAimFactorKey, clampFactor(factor));
}

void LookSettings::storeVerticalFactor(PreferenceStore& prefs, float factor) {
    prefs.setFloat(kVerticalFactorKey, clampFactor(factor));
}

} // namespace strike
