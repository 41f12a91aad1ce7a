#pragma once
// Where the game finds its content folder.

#include <filesystem>

namespace strike {

// Where to look, in order of preference.
struct ContentSearch {
    const char* environmentValue = nullptr; // $STRIKEOPS_CONTENT; null or empty means unset
    std::filesystem::path executableDir;    // empty skips the searches relative to the executable
    // The installed content relative to the executable's folder ("../share/strikeops").
    std::filesystem::path installedRelative;
    // The source tree's content, fixed when the build was configured; empty when unknown.
    std::filesystem::path configuredDir;
};

// $STRIKEOPS_CONTENT when set; else the installed content beside the executable's folder (an
// installed game uses its own copy); else the source tree the build was configured from (a build
// folder anywhere); else an "assets" folder next to the executable or one or two folders above
// it; else "./assets".
std::filesystem::path defaultContentDirectory();

// The same search with its inputs given.
std::filesystem::path findContentDirectory(const ContentSearch& search);

} // namespace strike
