#pragma once
// LevelReader: one level file's JSON into a LevelRecord, field by field, reporting type, range,
// missing and unknown-field errors. Which parts were read cleanly is kept alongside, so the
// level checks that follow judge only values that were actually read.

#include "scenes/content/FileErrors.h"
#include "scenes/content/JsonValueReading.h"
#include "scenes/content/LevelRecord.h"

#include <vector>

namespace strike {

struct ParsedLevel {
    LevelRecord level;
    bool isObject = false; // the file holds a JSON object at all
    bool numberRead = false;
    bool missionRead = false;
    bool totalRead = false; // totalEnemiesCount
    bool startClean = false;
    bool navigationClean = false;
    bool tuningClean = false;
    std::vector<bool> geometryClean, spawnersClean, waypointGroupsClean, objectivesClean, triggersClean,
        timersClean, walkPointsClean; // one flag per element, in file order

    bool allGeometryClean() const;
};

ParsedLevel readLevel(FileErrors& errors, const Json& root);

} // namespace strike
