#pragma once
// Pictures: the content's PNG pictures by name ("icon_fire" is pictures/icon_fire.png under the
// content folder), shared as sprites.

#include "platform/ui/Sprite.h"

#include <filesystem>
#include <memory>
#include <string_view>

namespace strike {

// The picture `name`, or null when the content has none by that name (one log line) or it
// cannot be read (the texture loader's line). An empty `contentDir` (content made in code)
// loads nothing and logs nothing.
std::shared_ptr<const Sprite> loadPicture(const std::filesystem::path& contentDir, std::string_view name);

} // namespace strike
