#pragma once
// Stand-in pictures for the HUD's two-state switches (sound on/off, automatic fire on/off) until
// the art exists: a flat colour at the switch's size, so swapping sprites visibly changes the
// switch and taking the native size keeps its layout.

#include "platform/ui/Sprite.h"
#include "platform/ui/Texture.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace strike::hud {

inline std::shared_ptr<const Sprite> placeholderSprite(int width, int height, glm::u8vec4 rgba, std::string name) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u);
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = rgba.r;
        pixels[i + 1] = rgba.g;
        pixels[i + 2] = rgba.b;
        pixels[i + 3] = rgba.a;
    }
    return Sprite::create(Texture::fromPixels(width, height, std::move(pixels), std::move(name)));
}

} // namespace strike::hud
