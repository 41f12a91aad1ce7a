#pragma once
// MoreGamesAddresses: the feed and thumbnail addresses the more-games overlay uses this run: the
// content's crosspromotion.json, replaced by --feed-url / --thumbnail-base when given.

#include <filesystem>
#include <optional>
#include <string>

namespace strike {

struct MoreGamesAddresses {
    std::string feedUrl;       // empty: the overlay downloads nothing this run
    std::string thumbnailBase; // ends in '/'
};

// Set once at start-up from the command line. An address the game may not download from (see
// WebAddress), or a thumbnail base not ending in '/', is refused here, before any connection,
// with one log line, and turns the overlay off for the run. nullopt leaves the content's address.
void setMoreGamesOverrides(const std::optional<std::string>& feedUrl,
                           const std::optional<std::string>& thumbnailBase);

// The content's addresses with the overrides applied. A content file with problems logs each one
// and gives no feed.
MoreGamesAddresses moreGamesAddresses(const std::filesystem::path& contentDir);

} // namespace strike
