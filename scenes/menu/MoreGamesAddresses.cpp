#include "scenes/menu/MoreGamesAddresses.h"

#include "platform/core/Log.h"
#include "platform/web/WebAddress.h"
#include "scenes/content/ContentLoader.h"

#include <vector>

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
    o = Overrides{feedUrl, thumbnailBase, false};
    if (feedUrl && !acceptable("--feed-url", *feedUrl, false)) o.refused = true;
    if (thumbnailBase && !acceptable("--thumbnail-base", *thumbnailBase, true)) o.refused = true;
}

MoreGamesAddresses moreGamesAddresses(const std::filesystem::path& contentDir) {
    const Overrides& o = overrides();
    if (o.refused) return {};
    MoreGamesAddresses addresses;
    // The content file is read only for what the command line leaves to it.
    if (!o.feedUrl || !o.thumbnailBase) {
        std::vector<ContentError> errors;
        CrossPromotionRecord record = loadCrossPromotion(contentDir, errors);
        for (const ContentError& e : errors)
            Log::error("MoreGamesOverlay: ", e.toString());
        if (!errors.empty()) return {};
        addresses = {record.feedUrl, record.thumbnailBase};
    }
    if (o.feedUrl) addresses.feedUrl = *o.feedUrl;
    if (o.thumbnailBase) addresses.thumbnailBase = *o.thumbnailBase;
    return addresses;
}

} // namespace strike
