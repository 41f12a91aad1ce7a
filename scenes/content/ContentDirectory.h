#pragma once
// Where the game finds its content folder.

#include <filesystem>

namespace strike {

// $STRIKEOPS_CONTENT when set; else the "assets" folder next to the executable or one or two
// folders above it (the build tree puts build/strikeops beside assets/); else "./assets".
std::filesystem::path defaultContentDirectory();

// The same search with its inputs given: `environmentValue` null or empty means unset;
// `executableDir` empty skips the search next to the executable.
std::filesystem::path findContentDirectory(const char* environmentValue,
                                           const std::filesystem::path& executableDir);

} // namespace strike
