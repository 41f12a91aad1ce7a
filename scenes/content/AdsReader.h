#pragma once
// AdsReader: ads.json into the advertising record:
//   {"appKey", "fill", "availableAfter"?: 2, "reloadAfter"?: 2, "videoSeconds"?: 5, "title"?}
// with the key not empty, the delays from 0 to 600 seconds and the video longer than 0 and at
// most 120 seconds.

#include "scenes/content/AdsRecord.h"
#include "scenes/content/FileErrors.h"
#include "scenes/content/JsonValueReading.h"

namespace strike {

inline constexpr double kMaxAdDelaySeconds = 600.0;
inline constexpr double kMaxAdVideoSeconds = 120.0;

AdsRecord readAdsFile(FileErrors& errors, const Json& root);

} // namespace strike
