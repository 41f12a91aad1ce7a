#pragma once
// LevelRecord: everything a level editor would set on one level of the gameplay scene: its
// solid geometry, where the player starts, the briefing, the kill target, the spawner group, the
// mission objects, the scene events and the walk-through points. Loaded from levels/*.json.

#include "gameplay/EnemyTuning.h"
#include "scenes/content/EnumNames.h"
#include "scenes/content/GeometryRecord.h"
#include "scenes/content/NavBakeRecord.h"
#include "scenes/content/ObjectiveRecord.h"
#include "scenes/content/SpawnerGroupRecord.h"
#include "scenes/content/TimerRecord.h"
#include "scenes/content/TriggerRecord.h"
#include "scenes/content/WalkPointRecord.h"

#include <glm/vec3.hpp>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace strike {

enum class MissionKind {
    Kill,    // complete when totalEnemiesCount enemies are killed
    Bomb,    // carry the bomb to the planting place, plant it, survive the blast
    Hostage, // reach the hostages before the deadline timer runs out
};

// JSON spellings: "kill", "bomb", "hostage".
std::span<const EnumName<MissionKind>> missionKindNames();
std::string_view missionKindName(MissionKind kind);

struct LevelRecord {
    int number = 0;   // [1, level count] 1-based, the "SelectedLevel" value that plays it
    std::string name; // shown on the level selection
    MissionKind mission = MissionKind::Kill;
    std::string missionDetails; // briefing text shown before the mission starts
    std::string hintText;       // text of the hint details
    int totalEnemiesCount = 0;  // [>= 0] kills that complete the mission

    glm::vec3 startPosition{0.f}; // player's feet, on walkable geometry
    glm::vec3 startRotation{0.f}; // Euler degrees (pitch, yaw, roll)

    NavBakeRecord navigation;
    std::vector<GeometryRecord> geometry;
    std::string objectiveText; // one line shown during play (bomb and hostage levels); empty: none
    SpawnerGroupRecord levelEnemies;
    EnemyTuning enemyTuning; // "enemyTuning": the level's difficulty over the enemy templates
    std::vector<ObjectiveRecord> objectives;
    std::vector<TriggerRecord> triggers;
    std::vector<TimerRecord> timers;
    std::vector<WalkPointRecord> walkPoints; // empty unless the level walks the player on

    // The first objective of that kind, or null.
    const ObjectiveRecord* findObjective(ObjectiveRecord::Kind kind) const;
};

} // namespace strike
