#pragma once
// CrossPromotionReader: crosspromotion.json ({"feedUrl", "thumbnailBase"}) into its record. Both
// addresses must be ones the game may download from (https, or http to this machine), and the
// thumbnail base must end in '/'.

#include "scenes/content/CrossPromotionRecord.h"
#include "scenes/content/FileErrors.h"
#include "scenes/content/JsonValueReading.h"

namespace strike {

inline constexpr const char* kCrossPromotionFile = "crosspromotion.json";

CrossPromotionRecord readCrossPromotionFile(FileErrors& errors, const Json& root);

} // namespace strike
