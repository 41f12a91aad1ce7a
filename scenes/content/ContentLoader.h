#pragma once
// Loading the game's content folder: levels/*.json, weapons.json, enemies.json, ads.json,
// crosspromotion.json, menu.json and store.json. Every problem of every file is collected in one
// pass (missing files, JSON syntax with line and column, wrong types, missing and unknown fields,
// ranges, references); nothing is thrown.

#include "scenes/content/ContentError.h"
#include "scenes/content/ContentLoadResult.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <vector>

namespace strike {

inline constexpr std::size_t kMinimumLevels = 8;
inline constexpr std::uintmax_t kMaxContentFileBytes = 4u << 20; // larger files are refused unread

ContentLoadResult loadContent(const std::filesystem::path& dir);

// The problems loadContent finds in `dir`, for `strikeops --validate`: empty means valid.
std::vector<ContentError> validateContent(const std::filesystem::path& dir);

// ads.json alone, for the start of a run (the advertising network starts before any scene).
struct AdsLoadResult {
    AdsRecord ads;
    std::vector<ContentError> errors;
    bool ok() const { return errors.empty(); }
};
AdsLoadResult loadAdsContent(const std::filesystem::path& dir);

} // namespace strike
