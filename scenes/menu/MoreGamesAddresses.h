#pragma once
// MoreGamesAddresses: the feed and thumbnail addresses the more-games overlay uses this run: the
// content's crosspromotion.json, replaced by --feed-url / --thumbnail-base when given.

#include "scenes/content/CrossPromotionRecord.h"

#include <optional>
#include <string>

namespace strike {

struct MoreGamesAddresses {
    std::string feedUrl;       // empty: the overlay downloads nothing this run
    std::string thumbnailBase; // ends in '/'
};

// Set once at start-up from the command line. An address the game may not download from (see
// WebAddress), or a thumbnail base not ending in '/', is refused here, before any connection,
// with one log line, and turns the overlay off for the run. nullopt leaves the content's address;
// an empty feed address turns the overlay off quietly (tests that build the menu stay off the
// network this way).
void setMoreGamesOverrides(const std::optional<std::string>& feedUrl,
                           const std::optional<std::string>& thumbnailBase);

// The content's addresses (empty when the content did not load) with the overrides applied.
MoreGamesAddresses moreGamesAddresses(const CrossPromotionRecord& content);

} // namespace strike
