#pragma once
// AutoplayMode: what the autoplay bot does once the briefing is over. Mission plays the level to
// its end; Passive presses start and then stands still without firing (a baseline run); Casual
// plays the level to its end like a new player: hip fire at the body, slow to turn on a new
// enemy, a little off in its aim, and it skips the hint. Campaign plays levels 1 to 8 in a row
// through the menus, as Mission plays each, shopping between them.

#include <optional>
#include <string_view>

namespace strike {

enum class AutoplayMode { Mission, Passive, Casual, Campaign };

// "mission", "passive", "casual" or "campaign"; nullopt for anything else.
inline std::optional<AutoplayMode> parseAutoplayMode(std::string_view text) {
    if (text == "mission") return AutoplayMode::Mission;
    if (text == "passive") return AutoplayMode::Passive;
    if (text == "casual") return AutoplayMode::Casual;
    if (text == "campaign") return AutoplayMode::Campaign;
    return std::nullopt;
}

inline const char* autoplayModeName(AutoplayMode mode) {
    switch (mode) {
    case AutoplayMode::Passive:
        return "passive";
    case AutoplayMode::Casual:
        return "casual";
    case AutoplayMode::Campaign:
        return "campaign";
    default:
        return "mission";
    }
}

} // namespace strike
