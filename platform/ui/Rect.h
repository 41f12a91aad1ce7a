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

    // The overlap of two rectangles; empty (size 0 at the nearest corner) when they do not meet.
    Rect intersect(const Rect& o) const {
        glm::vec2 lo{min.x > o.min.x ? min.x : o.min.x, min.y > o.min.y ? min.y : o.min.y};
        glm::vec2 a = max(), b = o.max();
        glm::vec2 hi{a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y};
        hi.x = hi.x < lo.x ? lo.x : hi.x;
        hi.y = hi.y < lo.y ? lo.y : hi.y;
        return Rect{lo, hi - lo};
    }
    // Far larger than any screen: what an unclipped graphic is clipped to.
    static constexpr Rect unbounded() { return Rect{glm::vec2(-1.0e9f), glm::vec2(2.0e9f)}; }
};

} // namespace strike
