/*
 * Fills a buffer with one colour, four bytes per pixel in red, green, blue, alpha order, and wraps
 * it as a texture in a sprite; neither size may be negative, as the cast to size_t would make it
 * huge.
 */
#include "scenes/hud/PlaceholderSprite.h"

#include "platform/ui/Texture.h"

#include <cstdint>
#include <vector>

namespace strike::hud {

std::shared_ptr<const Sprite> placeholderSprite(int width, int height, glm::u8vec4 rgba, std::string name) {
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
