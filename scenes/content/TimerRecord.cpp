/*
 * One table ties each timer start to its JSON spelling; the list of names and the lookup of a
 * single name both read it.
 */
#include "scenes/content/TimerRecord.h"

namespace strike {
namespace {

using Start = TimerRecord::Start;
constexpr EnumName<Start> kNames[] = {{Start::LevelStart, "levelStart"},
                                      {Start::MissionStart, "missionStart"},
                                      {Start::BombPlanted, "bombPlanted"}};

} // namespace

std::span<const EnumName<Start>> timerStartNames() { return kNames; }
std::string_view timerStartName(Start start) { return nameOf<Start>(kNames, start); }

} // namespace strike
