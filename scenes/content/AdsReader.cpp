/*
 * Copies the fields of ads.json into one record through a JsonObjectReader, which is given the
 * file's error list, so a record comes back even when fields are wrong.
 */
#include "scenes/content/AdsReader.h"

#include "scenes/content/JsonObjectReader.h"

namespace strike {

AdsRecord readAdsFile(FileErrors& errors, const Json& root) {
    AdsRecord ads;
    JsonObjectReader r(errors, root, "");
    if (!r.isObject()) return ads;
    SimulatedMediationSettings& n = ads.network;
    r.readString("appKey", Need::Required, ads.appKey, true);
    r.readBool("fill", Need::Required, n.fill);
    r.readFloat("availableAfter", Need::Optional, n.availableAfter, between(0.0, kMaxAdDelaySeconds));
    r.readFloat("reloadAfter", Need::Optional, n.reloadAfter, between(0.0, kMaxAdDelaySeconds));
    // The open lower bound refuses 0, while 120 itself is accepted.
    r.readFloat("videoSeconds", Need::Optional, n.videoSeconds, Bounds{0.0, kMaxAdVideoSeconds, true, false});
    r.readString("title", Need::Optional, n.title, true);
    r.finish();
    return ads;
}

} // namespace strike
