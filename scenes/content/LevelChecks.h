#pragma once
// LevelChecks: what a level needs beyond well-typed fields: enemy counts that match the mission,
// references by index and by name that resolve, points that stand on walkable floor, ramps the
// navigation can climb, known scene operations, and the objects and events its mission kind uses.

#include "scenes/content/FileErrors.h"
#include "scenes/content/LevelReader.h"

#include <string>
#include <vector>

namespace strike {

// `enemyNames`: the enemy templates' names; empty when enemies.json could not be read, and
// spawners' template names are then not judged (that file's own error says why).
void checkLevel(FileErrors& errors, const ParsedLevel& parsed, const std::vector<std::string>& enemyNames);

} // namespace strike
