#pragma once
// AdEventQueue: the network's events on their way to the game. Each is stamped with the frame it
// was raised in and handed over only in a later frame, so no listener runs inside the call that
// caused its event.

#include "platform/ads/AdPlacement.h"

#include <cstdint>
#include <vector>

namespace strike {

struct AdEvent {
    enum class Kind { AvailabilityChanged, Rewarded };
    Kind kind = Kind::AvailabilityChanged;
    bool available = false; // AvailabilityChanged
    AdPlacement placement;  // Rewarded
    std::uint64_t raisedInFrame = 0;
};

class AdEventQueue {
public:
    void push(AdEvent event) { pending_.push_back(std::move(event)); }
    // Moves the events raised before `frame` into `out` (cleared first), oldest first.
    void takeDue(std::uint64_t frame, std::vector<AdEvent>& out);
    bool empty() const { return pending_.empty(); }

private:
    std::vector<AdEvent> pending_;
};

} // namespace strike
