#pragma once
// TimerRecord: a level's countdown that calls a named operation when it runs out, on the scaled
// clock (it halts while the game is paused). The bomb and hostage deadlines are timers.

#include "scenes/content/EnumNames.h"

#include <span>
#include <string>
#include <string_view>

namespace strike {

struct TimerRecord {
    enum class Start {
        LevelStart,   // when the gameplay scene starts (the briefing is still up)
        MissionStart, // when the player presses start on the briefing
        BombPlanted,  // when the bomb is planted
    };

    std::string operation; // a known scene operation name
    float seconds = 0.f;   // [> 0] countdown length
    Start startsWhen = Start::MissionStart;
};

// JSON spellings: "levelStart", "missionStart", "bombPlanted".
std::span<const EnumName<TimerRecord::Start>> timerStartNames();
std::string_view timerStartName(TimerRecord::Start start);

} // namespace strike
