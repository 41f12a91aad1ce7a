/*
 * Answers geometric questions about one level piece: a ramp's slope and slab length, the height of
 * its top over a point, and whether a box holds a point. The last two first turn the world offset
 * into the piece's own frame, so the footprint test compares plain half extents; y of that 2D
 * result is the local z.
 */
#include "scenes/content/GeometryRecord.h"

#include <algorithm>
#include <cmath>
#include <glm/trigonometric.hpp>
#include <glm/vec2.hpp>

namespace strike {
namespace {

// World offset from the centre into the record's unturned frame (inverse of the yaw turn).
glm::vec2 toLocal(const GeometryRecord& g, float x, float z) {
    const float dx = x - g.center.x;
    const float dz = z - g.center.z;
    const float radians = glm::radians(g.yaw);
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    // At yaw 90 a world offset of (1, 0) becomes (0, 1): the piece's own +z points along world +x.
    return {dx * c - dz * s, dx * s + dz * c};
}

bool insideFootprint(const GeometryRecord& g, glm::vec2 local) {
    return std::abs(local.x) <= g.size.x * 0.5f && std::abs(local.y) <= g.size.z * 0.5f;
}

constexpr EnumName<GeometryRecord::Kind> kKindNames[] = {{GeometryRecord::Kind::Box, "box"},
                                                         {GeometryRecord::Kind::Ramp, "ramp"}};

} // namespace

std::span<const EnumName<GeometryRecord::Kind>> geometryKindNames() { return kKindNames; }

float GeometryRecord::slopeDegrees() const {
    if (kind != Kind::Ramp || size.z <= 0.f) return 0.f;
    return glm::degrees(std::atan2(rise, size.z));
}

float GeometryRecord::slabLength() const {
    if (kind != Kind::Ramp) return size.z;
    return std::hypot(size.z, rise);
}

bool isGeometryMaterial(std::string_view name) {
    return std::find(kGeometryMaterials.begin(), kGeometryMaterials.end(), name) != kGeometryMaterials.end();
}

std::optional<float> topHeightAt(const GeometryRecord& g, float x, float z) {
    const glm::vec2 local = toLocal(g, x, z);
    if (!insideFootprint(g, local)) return std::nullopt;
    if (g.kind == GeometryRecord::Kind::Box) return g.center.y + g.size.y * 0.5f;
    const float tilt = std::atan2(g.rise, g.size.z);
    // Measured straight up, a tilted slab is thicker than across: with rise 3, run 4 and thickness
    // 0.2, cos is 0.8 and the half is 0.125, not 0.1.
    const float halfThicknessUp = g.size.y * 0.5f / std::cos(tilt);
    return g.center.y + halfThicknessUp + local.y * (g.rise / g.size.z);
}

bool boxContains(const GeometryRecord& g, const glm::vec3& point) {
    if (g.kind != GeometryRecord::Kind::Box) return false;
    const glm::vec2 local = toLocal(g, point.x, point.z);
    // The height test is strict, so a point resting exactly on the top face is outside, while
    // footprint edges count as inside.
    return insideFootprint(g, local) && std::abs(point.y - g.center.y) < g.size.y * 0.5f;
}

} // namespace strike
