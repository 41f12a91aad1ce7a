#pragma once
// NavTileSources: where NavMesh::bake looks for a level's tile before it bakes one, in order: the
// tiles shipped with the content (baked by the build, never written), then the tiles kept from
// earlier loads (the profile's folder, where a fresh bake is stored). Either may be absent.

#include <string>

namespace strike {

class NavTileCache;

struct NavTileSources {
    const NavTileCache* shipped = nullptr; // read only
    const NavTileCache* kept = nullptr;    // read, and written after a bake
    std::string slot;                      // the level's file name in both folders ("level-6")
};

} // namespace strike
