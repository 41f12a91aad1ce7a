#pragma once
// Stand-in pictures for the HUD's two-state switches (sound on/off, automatic fire on/off) until
// the art exists: a flat colour at the switch's size, so swapping sprites visibly changes the
// switch and taking the native size keeps its layout.

#include "platform/ui/Sprite.h"

#include <memory>
#include <string>

namespace strike::hud {

// A `width` x `height` picture of one colour, named `name`.
std::shared_ptr<const Sprite> placeholderSprite(int width, int height, glm::u8vec4 rgba, std::string name);

} // namespace strike::hud
