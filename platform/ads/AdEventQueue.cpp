#include "platform/ads/AdEventQueue.h"

#include <algorithm>

namespace strike {

void AdEventQueue::takeDue(std::uint64_t frame, std::vector<AdEvent>& out) {
    out.clear();
    // Events are pushed in frame order, so the due ones are a prefix.
    auto firstLater = std::find_if(pending_.begin(), pending_.end(),
                                   [frame](const AdEvent& e) { return e.raisedInFrame >= frame; });
    std::move(pending_.begin(), firstLater, std::back_inserter(out));
    pending_.erase(pending_.begin(), firstLater);
}

} // namespace strike
