#pragma once
// MenuArt: the pictures the menu scene shows, loaded once per build from the content folder's
// pictures/. Any of them may be null (a missing file is one info line, and its widget falls back
// to a flat colour), so the menu never depends on the art being there.

#include "platform/ui/Sprite.h"

#include <array>
#include <filesystem>
#include <memory>
#include <string_view>

namespace strike::menu_scene {

using SpritePtr = std::shared_ptr<const Sprite>;

struct MenuArt {
    // Framed pictures, drawn sliced.
    SpritePtr button, buttonAccept, buttonAccent, buttonOutline, panel, panelDark, tabSelected, tabUnselected;
    // Icons, white on transparent (tinted by their image's colour).
    SpritePtr play, settings, cart, star, video, back, close, lock, check, plus, home, soundOn, soundOff;
    SpritePtr cash, gold, coin;
    std::array<SpritePtr, 8> levels;
    // Generated backdrops: a dark gradient, and one that clears toward the right for the 3D view.
    SpritePtr backdrop, sideBackdrop;
};

MenuArt loadMenuArt(const std::filesystem::path& contentDir);

// pictures/<name>.png of the content folder, or null (logged) when it is missing or unreadable.
SpritePtr loadPicture(const std::filesystem::path& contentDir, std::string_view name);

} // namespace strike::menu_scene
