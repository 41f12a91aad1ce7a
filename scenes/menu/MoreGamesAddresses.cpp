/*
 * Holds one process-wide set of address overrides and merges it with the content's addresses on
 * request. setMoreGamesOverrides checks and stores them, so it has to run before
 * moreGamesAddresses is asked, or the content's values are returned.
 */
#include "scenes/menu/MoreGamesAddresses.h"

#include "platform/core/Log.h"
#include "platform/web/WebAddress.h"

namespace strike {

namespace {

struct Overrides {
    std::optional<std::string> feedUrl;
    std::optional<std::string> thumbnailBase;
    bool refused = false;
};

Overrides& overrides() {
    static Overrides o;
    return o;
}

// One log line and false for an address the game may not use.
bool acceptable(const char* option, const std::string& address, bool folder) {
    std::string refusal = WebAddress::refusal(address);
    if (refusal.empty() && folder && address.back() != '/')
        refusal = "refused '" + address + "' (expected an address ending in '/')";
    if (refusal.empty()) return true;
    Log::warning("strikeops: ", option, " ", refusal, "; the more-games overlay is off this run");
    return false;
}

} // namespace

void setMoreGamesOverrides(const std::optional<std::string>& feedUrl,
                           const std::optional<std::string>& thumbnailBase) {
    Overrides& o = overrides();
    // Replaces the whole record, so a refusal from an earlier call is forgotten.
    o = Overrides{feedUrl, thumbnailBase, false};
    // An empty feed skips acceptable, which keeps this case out of the log.
    if (feedUrl && feedUrl->empty())
        o.refused = true;
    else if (feedUrl && !acceptable("--feed-url", *feedUrl, false))
        o.refused = true;
    // Tested apart from the feed, so two bad addresses give two log lines.
    if (thumbnailBase && !acceptable("--thumbnail-base", *thumbnailBase, true)) o.refused = true;
}

MoreGamesAddresses moreGamesAddresses(const CrossPromotionRecord& content) {
    const Overrides& o = overrides();
    if (o.refused) return {};
    // Each address falls back separately: overriding only the feed keeps the content's thumbnail
    // base.
    return {o.feedUrl.value_or(content.feedUrl), o.thumbnailBase.value_or(content.thumbnailBase)};
}

} // namespace strike
