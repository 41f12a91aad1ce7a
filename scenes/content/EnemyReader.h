#pragma once
// EnemyReader: enemies.json ({"templates": [...]}) into enemy template records, checking the
// values the enemy behaviour relies on and that the "Soldier" and "Dog" templates both exist.

#include "scenes/content/EnemyTemplateRecord.h"
#include "scenes/content/FileErrors.h"
#include "scenes/content/JsonValueReading.h"

#include <vector>

namespace strike {

std::vector<EnemyTemplateRecord> readEnemiesFile(FileErrors& errors, const Json& root);

} // namespace strike
