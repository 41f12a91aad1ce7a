#pragma once
// MissionFeed: the cross-promotion feed's text read into MissionStats records. The feed is a JSON
// array of objects, each with the five text keys "name", "status", "bundle_id", "thumbnail_id",
// "game_link" as JSON strings and "index" as a 32-bit JSON integer; other keys are ignored.
//
// A record with a missing or mistyped key is dropped with one log line naming the record and each
// such key; the others are kept, in array order. Text that is not JSON, or JSON that is not an
// array, gives nothing and one log line. Never throws.

#include "ads/MissionStats.h"

#include <optional>
#include <string_view>
#include <vector>

namespace strike {

std::optional<std::vector<MissionStats>> readMissionFeed(std::string_view text);

} // namespace strike
