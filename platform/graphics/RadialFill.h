#pragma once
// RadialFill: the wedge of a rectangle a radial 360° filled image shows — a fan of triangles
// around the centre, swept from the origin side (right, top, left or bottom) by amount × 360°,
// clockwise or counter-clockwise. Screen rect y up; uv v down (uvRect.min is the top-left).

#include "platform/ui/Rect.h"

#include <array>
#include <cstddef>
#include <glm/vec2.hpp>

namespace strike {

struct FillVertex {
    glm::vec2 position;
    glm::vec2 uv;
};

// At most 6 fan triangles: the sweep passes at most 4 corners.
struct RadialFillTriangles {
    std::array<FillVertex, 18> vertices;
    std::size_t count = 0; // vertices, a multiple of 3
};

// startDegrees: 0 right, 90 top, 180 left, 270 bottom. amount is clamped to 0..1.
RadialFillTriangles radialFill(const Rect& rect, const Rect& uvRect, float amount, float startDegrees,
                               bool clockwise);

} // namespace strike
