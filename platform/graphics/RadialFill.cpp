#include "platform/graphics/RadialFill.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace strike {

namespace {

// Where a ray from the centre at `degrees` leaves the square [-1, 1]².
glm::vec2 squareEdge(float degrees) {
    float a = degrees * std::numbers::pi_v<float> / 180.f;
    glm::vec2 d(std::cos(a), std::sin(a));
    return d / std::max(std::abs(d.x), std::abs(d.y));
}

FillVertex toRect(glm::vec2 q, const Rect& rect, const Rect& uv) {
    glm::vec2 t = (q + 1.f) * 0.5f; // 0..1 across, y up
    return {rect.min + t * rect.size, {uv.min.x + t.x * uv.size.x, uv.min.y + (1.f - t.y) * uv.size.y}};
}

} // namespace

RadialFillTriangles radialFill(const Rect& rect, const Rect& uvRect, float amount, float startDegrees,
                               bool clockwise) {
    RadialFillTriangles out;
    amount = std::isfinite(amount) ? std::clamp(amount, 0.f, 1.f) : 0.f;
    if (amount <= 0.f) return out;
    const float sweep = amount * 360.f;
    const float direction = clockwise ? -1.f : 1.f;
    const FillVertex center = toRect(glm::vec2(0.f), rect, uvRect);

    // Boundary points: the start, every corner (at 45° + k·90°) passed on the way, and the end.
    std::array<float, 7> angles{};
    std::size_t n = 0;
    angles[n++] = startDegrees;
    // Distance in sweep direction from the start to the first corner.
    float rel = std::fmod(direction * (45.f - startDegrees), 90.f);
    if (rel <= 1e-4f) rel += 90.f;
    for (float at = rel; at < sweep - 1e-4f && n < angles.size() - 1; at += 90.f)
        angles[n++] = startDegrees + direction * at;
    angles[n++] = startDegrees + direction * sweep;

    for (std::size_t i = 0; i + 1 < n; ++i) {
        out.vertices[out.count++] = center;
        out.vertices[out.count++] = toRect(squareEdge(angles[i]), rect, uvRect);
        out.vertices[out.count++] = toRect(squareEdge(angles[i + 1]), rect, uvRect);
    }
    return out;
}

} // namespace strike
