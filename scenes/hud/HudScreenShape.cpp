#include "scenes/hud/HudScreenShape.h"

#include "scenes/hud/HudLayout.h"

#include <cmath>

namespace strike {

const std::vector<HudScreenShape>& HudScreenShape::supported() {
    static const std::vector<HudScreenShape> all = {
        {"4:3", 4.f / 3.f},   {"3:2", 3.f / 2.f},      {"16:10", 16.f / 10.f}, {"16:9", 16.f / 9.f},
        {"18:9", 18.f / 9.f}, {"19.5:9", 19.5f / 9.f}, {"20:9", 20.f / 9.f},   {"21:9", 21.f / 9.f},
    };
    return all;
}

// scale = sqrt((w / refW) * (h / refH)), so the canvas w / scale by h / scale keeps the reference's
// area at the screen's shape.
glm::vec2 HudScreenShape::canvasFor(float aspect) {
    const float area = HudLayout::kReference.x * HudLayout::kReference.y;
    const float a =
        aspect > 0.f && std::isfinite(aspect) ? aspect : HudLayout::kReference.x / HudLayout::kReference.y;
    return {std::sqrt(area * a), std::sqrt(area / a)};
}

} // namespace strike
