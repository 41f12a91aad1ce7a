#include "scenes/hud/EdgeGlow.h"

#include "platform/ui/Texture.h"

#include <cstdint>
#include <vector>

namespace strike::hud {

std::shared_ptr<const Sprite> edgeGlowSprite(GlowEdge edge) {
    constexpr int kLength = 64; // across the edge; 1 pixel along it (the image stretches it)
    const bool across = edge == GlowEdge::Left || edge == GlowEdge::Right;
    const int width = across ? kLength : 1, height = across ? 1 : kLength;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kLength) * 4u);
    for (int i = 0; i < kLength; ++i) {
        // i counts from the top row or the left column; d is the distance from the lit edge, 0..1.
        const float t = static_cast<float>(i) / (kLength - 1);
        const float d = edge == GlowEdge::Top || edge == GlowEdge::Left ? t : 1.f - t;
        const float a = (1.f - d) * (1.f - d);
        std::uint8_t* p = &pixels[static_cast<std::size_t>(i) * 4u];
        p[0] = p[1] = p[2] = 255;
        p[3] = static_cast<std::uint8_t>(a * 255.f);
    }
    return Sprite::create(Texture::fromPixels(width, height, std::move(pixels), "damage_edge"));
}

} // namespace strike::hud
