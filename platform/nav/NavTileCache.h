#pragma once
// NavTileCache: baked navigation tiles kept in a folder, so a level whose geometry and bake
// settings did not change since its last load skips the bake. Each slot ("level-6") is one file
// holding the key of what it was baked from (a hash of the triangles, their areas, the settings
// and the Detour data version) and the tile bytes with their checksum. A slot whose key differs,
// or whose file is short, damaged or unreadable, is a miss; the caller bakes and stores afresh.

#include "platform/nav/NavBuildSettings.h"
#include "platform/nav/NavGeometry.h"
#include "platform/nav/NavMeshBuilder.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace strike {

class NavTileCache {
public:
    explicit NavTileCache(std::filesystem::path folder) : folder_(std::move(folder)) {}

    // What a tile is baked from, as one number: equal keys mean the same bake.
    static std::uint64_t keyOf(const NavGeometry& geometry, const NavBuildSettings& settings);

    // What a look-up found.
    enum class Found {
        Tile,    // the tile, in `out`
        Nothing, // no file in the slot yet
        Stale,   // a tile baked from other geometry or settings
        Damaged, // a file that does not read back whole, or is not a tile of this version
    };
    // The tile stored in `slot` under `key`. For Stale and Damaged, `why` says what is wrong.
    Found load(const std::string& slot, std::uint64_t key, NavTileData& out, std::string& why) const;
    // Writes the tile into `slot` (through a temporary file, so a reader never sees half of it).
    // False, with `why`, when the folder or file cannot be written.
    bool store(const std::string& slot, std::uint64_t key, const NavTileData& tile, std::string& why) const;

    const std::filesystem::path& folder() const { return folder_; }
    std::filesystem::path fileOf(const std::string& slot) const;

private:
    std::filesystem::path folder_;
};

} // namespace strike
