#pragma once
// MenuReader: menu.json into the menu record:
//   {"privacyPolicy", "moreGames", "storeHost", "sensitivityMin"?: 0.1, "sensitivityMax"?: 1}
// with both addresses https addresses the application will open (no spaces, control characters
// or leading '-'), the store host a bare host name (letters, digits, '-' and '.'), and the
// slider's range inside 0..1 with its minimum below its maximum.

#include "scenes/content/FileErrors.h"
#include "scenes/content/JsonValueReading.h"
#include "scenes/content/MenuRecord.h"

#include <string_view>

namespace strike {

MenuRecord readMenuFile(FileErrors& errors, const Json& root);

// Whether `host` is a bare host name such as "play.google.com".
bool isHostName(std::string_view host);

} // namespace strike
