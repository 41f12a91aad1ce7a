/*
 * Holds the JSON spellings of the mission kinds and the lookup of a level's objectives by kind.
 */
#include "scenes/content/LevelRecord.h"

namespace strike {
namespace {

constexpr EnumName<MissionKind> kMissionNames[] = {
    {MissionKind::Kill, "kill"}, {MissionKind::Bomb, "bomb"}, {MissionKind::Hostage, "hostage"}};

} // namespace

std::span<const EnumName<MissionKind>> missionKindNames() { return kMissionNames; }
std::string_view missionKindName(MissionKind kind) { return nameOf<MissionKind>(kMissionNames, kind); }

const ObjectiveRecord* LevelRecord::findObjective(ObjectiveRecord::Kind kind) const {
    // Scans in list order, so the first of several hostages wins. The pointer refers into the
    // vector and dangles once objectives reallocates.
    for (const ObjectiveRecord& objective : objectives)
        if (objective.kind == kind) return &objective;
    return nullptr;
}

} // namespace strike
