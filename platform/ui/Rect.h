#pragma once
// Rect: an axis-aligned rectangle given by its lower-left corner and its size. Used in canvas
// units (RectTransform::rect) and in screen pixels (RectTransform::screenRect, origin at the
// bottom-left of the screen, y up).

#include <glm/vec2.hpp>

namespace strike {

struct Rect {
    glm::vec2 min{0.f};
    glm::vec2 size{0.f};

    glm::vec2 max() const { return min + size; }
    glm::vec2 center() const { return min + size * 0.5f; }
    float width() const { return size.x; }
    float height() const { return size.y; }
    // Edges included, so two rectangles sharing an edge both contain a point on it.
    bool contains(glm::vec2 p) const {
        return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y;
    }
    bool operator==(const Rect&) const = default;
};

} // namespace strike
