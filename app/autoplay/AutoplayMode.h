#pragma once
// AutoplayMode: what the autoplay bot does once the briefing is over. Mission plays the level to
// its end; Passive presses start and then stands still without firing (a baseline run).

#include <optional>
#include <string_view>

namespace strike {

enum class AutoplayMode { Mission, Passive };

// "mission" or "passive"; nullopt for anything else.
inline std::optional<AutoplayMode> parseAutoplayMode(std::string_view text) {
    if (text == "mission") return AutoplayMode::Mission;
    if (text == "passive") return AutoplayMode::Passive;
    return std::nullopt;
}

inline const char* autoplayModeName(AutoplayMode mode) {
    return mode == AutoplayMode::Passive ? "passive" : "mission";
}

} // namespace strike
