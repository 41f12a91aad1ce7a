#pragma once
// PictureCache: the content's pictures decoded once per run and shared by every scene that shows
// them (the menu is built again after each mission, and its screens, the HUD and the layout editor
// show many of the same pictures). A picture is kept by its path and checked against a hash of the
// file's bytes at each look-up, so an edited picture is decoded afresh. Sprites and textures are
// immutable, so sharing them changes nothing a scene sees. In a headless run (Application) nothing
// draws, so pictures are not decoded at all: a whole PNG (PngOutline) gives a blank sprite of its
// size that holds no pixel memory (Texture::blank). Main thread only.

#include "platform/ui/Sprite.h"

#include <filesystem>
#include <memory>

namespace strike {

class PictureCache {
public:
    // The whole picture at `path` as a sprite: decoded the first time, shared while the file keeps
    // its bytes. Null when the file cannot be read or decoded (the texture loader's log line, at
    // every such look-up); failures are not kept.
    static std::shared_ptr<const Sprite> load(const std::filesystem::path& path);
    // Forgets every kept picture.
    static void clear();
};

} // namespace strike
