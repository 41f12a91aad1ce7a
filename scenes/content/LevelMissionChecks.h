#pragma once
// LevelMissionChecks: the scene events and mission objects of a level: every trigger and timer
// names a known operation its mission can run, with an argument exactly when it takes one; a
// bomb or hostage mission has the objects, triggers and timers that mission plays through.

#include "scenes/content/FileErrors.h"
#include "scenes/content/LevelReader.h"

namespace strike {

void checkLevelOperations(FileErrors& errors, const ParsedLevel& parsed);
void checkMissionObjects(FileErrors& errors, const ParsedLevel& parsed);

} // namespace strike
