// navbake: bakes the navigation tile of every level in a content folder into a tile folder, with
// the game's own content reader and bake, in the keyed format level loads read (NavTileCache).
// The build runs it on the shipped content so that a fresh profile loads each level's tile
// instead of baking it. Tiles of levels the content no longer has are removed from the folder.
//
// Usage: navbake CONTENT_DIR TILE_DIR
// Exit code 0 when every level's tile was written; 1 when the content does not load or a tile
// cannot be baked or written (each reason on stderr); 2 for a bad command line.

#include "platform/nav/NavTileCache.h"
#include "scenes/content/ContentLoader.h"
#include "scenes/gameplay/LevelNavTiles.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <system_error>

namespace {

namespace fs = std::filesystem;
using namespace strike;

// Removes tile files (and half-written ones) of slots not in `kept`.
void removeOtherTiles(const fs::path& folder, const std::set<std::string>& kept) {
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
        const fs::path name = entry.path().filename();
        const std::string file = name.string();
        const bool tile = name.extension() == ".navtile";
        const bool part = file.size() > 13 && file.ends_with(".navtile.part");
        if (!tile && !part) continue;
        if (tile && kept.count(name.stem().string())) continue;
        fs::remove(entry.path(), ec);
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: navbake CONTENT_DIR TILE_DIR\n");
        return 2;
    }
    const auto began = std::chrono::steady_clock::now();
    const fs::path contentDir = argv[1];
    const fs::path tileDir = argv[2];
    const ContentLoadResult loaded = loadContent(contentDir);
    if (!loaded.ok()) {
        for (const ContentError& e : loaded.errors)
            std::fprintf(stderr, "%s\n", e.toString().c_str());
        std::fprintf(stderr, "navbake: %zu problem(s) in the content in %s; no tiles baked\n",
                     loaded.errors.size(), contentDir.string().c_str());
        return 1;
    }
    const NavTileCache tiles(tileDir);
    std::set<std::string> written;
    int failed = 0;
    for (const LevelRecord& level : loaded.content.levels) {
        std::string why;
        if (gameplay_scene::bakeLevelTile(level, tiles, why)) {
            written.insert(gameplay_scene::navTileSlotOf(level));
            continue;
        }
        std::fprintf(stderr, "navbake: level %d: %s\n", level.number, why.c_str());
        ++failed;
    }
    removeOtherTiles(tileDir, written);
    if (failed) return 1;
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();
    std::printf("navbake: %zu level tiles in %s (%.0f ms)\n", written.size(), tileDir.string().c_str(), ms);
    return 0;
}
