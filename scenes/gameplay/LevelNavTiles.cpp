#include "scenes/gameplay/LevelNavTiles.h"

#include "platform/nav/NavMeshBuilder.h"
#include "platform/nav/NavTileCache.h"
#include "scenes/content/LevelRecord.h"
#include "scenes/gameplay/LevelGeometry.h"

#include <system_error>

// Set by the build to the folder it bakes the shipped levels' tiles into; without it only a
// content folder's own tiles are found.
#ifndef STRIKE_BUILT_NAVTILE_DIR
#define STRIKE_BUILT_NAVTILE_DIR ""
#endif

namespace strike::gameplay_scene {

namespace {

// The tile folder inside a content folder, and where an installation puts the shipped tiles.
constexpr const char* kContentTileFolder = "navtiles";

bool isDirectory(const std::filesystem::path& p) {
    std::error_code ec;
    return std::filesystem::is_directory(p, ec);
}

} // namespace

std::string navTileSlotOf(const LevelRecord& level) { return "level-" + std::to_string(level.number); }

std::filesystem::path shippedNavTileDirectory(const std::filesystem::path& contentDir) {
    if (!contentDir.empty() && isDirectory(contentDir / kContentTileFolder))
        return contentDir / kContentTileFolder;
    const std::filesystem::path built = STRIKE_BUILT_NAVTILE_DIR;
    if (!built.empty() && isDirectory(built)) return built;
    return {};
}

bool bakeLevelTile(const LevelRecord& level, const NavTileCache& into, std::string& why) {
    const NavGeometry geometry = navGeometryOf(level);
    const NavBuildSettings settings = navSettingsOf(level);
    NavTileData tile;
    if (!NavMeshBuilder::build(geometry, settings, tile)) {
        why = "level " + std::to_string(level.number) + " gives no navigation mesh (the log says why)";
        return false;
    }
    return into.store(navTileSlotOf(level), NavTileCache::keyOf(geometry, settings), tile, why);
}

} // namespace strike::gameplay_scene
