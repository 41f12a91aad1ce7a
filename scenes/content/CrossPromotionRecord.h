#pragma once
// CrossPromotionRecord: where the more-games overlay gets its games (crosspromotion.json).

#include <string>

namespace strike {

struct CrossPromotionRecord {
    // The feed: a JSON array of game records.
    std::string feedUrl;
    // The file host's folder of thumbnails, ending in '/': a thumbnail's address is this, the
    // record's "thumbnail_id" (escaped as one path segment) and "?dl=1".
    std::string thumbnailBase;
};

} // namespace strike
