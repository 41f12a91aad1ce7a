#pragma once
// SpawnerGroupRecord: a level's enemy spawning: the spawners in spawn order, the wait between two
// spawns and the patrol routes the spawners refer to by index.

#include "scenes/content/SpawnerRecord.h"
#include "scenes/content/WaypointGroupRecord.h"

#include <vector>

namespace strike {

struct SpawnerGroupRecord {
    float timeOffset = 1.f; // [>= 0] seconds waited after each spawn
    std::vector<SpawnerRecord> spawners;
    std::vector<WaypointGroupRecord> waypointGroups;
};

} // namespace strike
