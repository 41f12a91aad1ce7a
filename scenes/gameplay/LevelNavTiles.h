#pragma once
// LevelNavTiles: the navigation tiles of the levels. The build bakes a tile for each shipped level
// (tools/navbake) into a folder that ships with the content; a level load takes its tile from
// there when it was baked from the same geometry and settings, else from the profile's folder,
// else bakes (see NavMesh::bake with NavTileSources). Each level has one slot, "level-<number>".

#include <filesystem>
#include <string>

namespace strike {
class NavTileCache;
struct LevelRecord;
} // namespace strike

namespace strike::gameplay_scene {

// The file name of the level's tile in every tile folder: "level-6".
std::string navTileSlotOf(const LevelRecord& level);

// The folder of the tiles shipped with the content in `contentDir`: its "navtiles" folder when it
// has one (an installed game keeps its tiles beside its content), else the folder this build baked
// the shipped levels into. Empty when neither exists (the levels then bake on first load).
std::filesystem::path shippedNavTileDirectory(const std::filesystem::path& contentDir);

// Bakes the level's tile and stores it in `into` under its slot. False, with `why`, when the level
// gives no mesh or the tile cannot be written.
bool bakeLevelTile(const LevelRecord& level, const NavTileCache& into, std::string& why);

} // namespace strike::gameplay_scene
