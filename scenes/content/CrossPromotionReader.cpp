/*
 * Reads the two addresses of crosspromotion.json. One that reads as text but fails a check is
 * reported and then emptied, so a refused address does not reach the record's users.
 */
#include "scenes/content/CrossPromotionReader.h"

#include "platform/web/WebAddress.h"
#include "scenes/content/JsonObjectReader.h"

namespace strike {
namespace {

void readAddress(JsonObjectReader& r, const char* key, std::string& out) {
    if (!r.readString(key, Need::Required, out, true)) return;
    if (!WebAddress::allowed(out)) {
        r.errors().report(r.pathOf(key),
                          "expected an https address (or http to 127.0.0.1), found " + quotedText(out));
        out.clear();
    }
}

} // namespace

CrossPromotionRecord readCrossPromotionFile(FileErrors& errors, const Json& root) {
    CrossPromotionRecord record;
    JsonObjectReader r(errors, root, "");
    if (!r.isObject()) return record;
    readAddress(r, "feedUrl", record.feedUrl);
    readAddress(r, "thumbnailBase", record.thumbnailBase);
    // The emptiness test avoids a second report for an address already refused, and back() needs a
    // non-empty string. An address ending in "/thumbs" is refused, one ending in "/thumbs/" is
    // kept.
    if (!record.thumbnailBase.empty() && record.thumbnailBase.back() != '/') {
        errors.report("thumbnailBase",
                      "expected an address ending in '/', found " + quotedText(record.thumbnailBase));
        record.thumbnailBase.clear();
    }
    r.finish();
    return record;
}

} // namespace strike
