/*
 * Keeps the one table that pairs each objective kind with its JSON spelling, used for both reading
 * and naming, so a new kind needs an entry here.
 */
#include "scenes/content/ObjectiveRecord.h"

namespace strike {
namespace {

using Kind = ObjectiveRecord::Kind;
constexpr EnumName<Kind> kNames[] = {
    {Kind::BombPickup, "bombPickup"},   {Kind::PlantingPlace, "plantingPlace"},
    {Kind::PlantedBomb, "plantedBomb"}, {Kind::Explosion, "explosion"},
    {Kind::Hostage, "hostage"},
};

} // namespace

std::span<const EnumName<Kind>> objectiveKindNames() { return kNames; }
std::string_view objectiveKindName(Kind kind) { return nameOf<Kind>(kNames, kind); }

} // namespace strike
