#pragma once
// MissionStats: one record of the cross-promotion feed, a game of ours to promote. Filled from the
// feed's JSON objects key by key (see MissionFeed).

#include <cstdint>
#include <string>

namespace strike {

struct MissionStats {
    std::string name;         // "name": the title shown on the overlay
    std::string status;       // "status": read and kept; nothing uses it
    std::string bundle_id;    // "bundle_id": the game's application identifier
    std::string thumbnail_id; // "thumbnail_id": file id of its picture on the file host
    std::string game_link;    // "game_link": its store page, opened by the get-it button
    std::int32_t index = 0;   // "index": zero-based slot in the arranged list

    bool operator==(const MissionStats&) const = default;
};

} // namespace strike
