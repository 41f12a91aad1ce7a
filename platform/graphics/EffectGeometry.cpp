/*
 * Turns the tracers, impact marks and muzzle flashes of a VisualEffects into coloured world-space
 * triangles. Adding reads them at one moment, gives each effect its progress from 0 to 1 and
 * appends its vertices: marks go to marks_, tracers and flashes to glow_. Adding empties neither
 * list, so clear() has to come first when a new set is wanted.
 */
#include "platform/graphics/EffectGeometry.h"

#include "platform/graphics/VisualEffects.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <numbers>

namespace strike {

namespace {

// 0 at the start of an effect's life, 1 at its end.
float progressOf(float now, float start, float duration) {
    // At now 10.5, an effect started at 10 that lasts 2 is at 0.25.
    return std::clamp((now - start) / duration, 0.f, 1.f);
}

// Any unit vector at right angles to unit `v`.
glm::vec3 perpendicular(const glm::vec3& v) {
    // A vector near the y axis would make the cross product with y vanish, so x takes over from
    // 0.9 on.
    glm::vec3 other = std::abs(v.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    return glm::normalize(glm::cross(v, other));
}

} // namespace

EffectGeometry::EffectGeometry() {
    marks_.reserve(VisualEffects::kMaxImpactMarks * 6);
    // A tracer is one quad of 6 vertices; a flash is 16 triangles, hence 48.
    glow_.reserve(VisualEffects::kMaxTracers * 6 + VisualEffects::kMaxMuzzleFlashes * 48);
}

void EffectGeometry::clear() {
    marks_.clear();
    glow_.clear();
}

void EffectGeometry::quad(std::vector<EffectVertex>& out, const glm::vec3& a, const glm::vec3& b,
                          const glm::vec3& c, const glm::vec3& d, const glm::vec4& color) {
    // Two triangles sharing the a-c diagonal, so the corners must be passed in order round the
    // edge.
    out.insert(out.end(), {{a, color}, {b, color}, {c, color}, {a, color}, {c, color}, {d, color}});
}

void EffectGeometry::add(const VisualEffects& effects, const glm::vec3& eye) {
    const float now = effects.now();
    for (std::size_t i = 0; i < effects.tracers().size(); ++i) {
        const TracerEffect& e = effects.tracers()[i];
        tracer(e.from, e.to, progressOf(now, e.start, e.duration), eye);
    }
    for (std::size_t i = 0; i < effects.impactMarks().size(); ++i) {
        const ImpactMarkEffect& e = effects.impactMarks()[i];
        mark(e.point, e.normal, progressOf(now, e.start, e.duration));
    }
    for (std::size_t i = 0; i < effects.muzzleFlashes().size(); ++i) {
        const MuzzleFlashEffect& e = effects.muzzleFlashes()[i];
        flash(e.position, e.direction, progressOf(now, e.start, e.duration), eye);
    }
}

// A thin ribbon turned towards the eye, fading over its life.
void EffectGeometry::tracer(const glm::vec3& from, const glm::vec3& to, float life, const glm::vec3& eye) {
    glm::vec3 along = to - from;
    float length = glm::length(along);
    if (length < 1e-4f) return;
    along /= length;
    // At right angles to both the ribbon and the view; with the eye in line with the ribbon it
    // shrinks to nothing and the fallback picks a side.
    glm::vec3 side = glm::cross(along, eye - (from + to) * 0.5f);
    side = glm::length(side) > 1e-6f ? glm::normalize(side) : perpendicular(along);
    side *= kTracerWidth * 0.5f;
    glm::vec4 color(1.f, 0.85f, 0.45f, 0.9f * (1.f - life));
    quad(glow_, from - side, from + side, to + side, to - side, color);
}

// A dark square lying on the surface, nudged off it to avoid z-fighting; fades in its last third.
void EffectGeometry::mark(const glm::vec3& point, const glm::vec3& normal, float life) {
    glm::vec3 u = perpendicular(normal) * (kMarkSize * 0.5f);
    // For a unit normal this is as long as u, which keeps the mark square.
    glm::vec3 v = glm::cross(normal, u);
    glm::vec3 c = point + normal * 0.01f;
    // Full until life is 2/3; at 0.9 the factor is 0.3 and alpha about 0.26.
    float alpha = 0.85f * std::clamp((1.f - life) * 3.f, 0.f, 1.f);
    quad(marks_, c - u - v, c + u - v, c + u + v, c - u + v, {0.06f, 0.05f, 0.05f, alpha});
}

// A star of eight spikes facing the eye, bright in the middle, shrinking as it dies.
void EffectGeometry::flash(const glm::vec3& position, const glm::vec3& direction, float life,
                           const glm::vec3& eye) {
    constexpr int kSpikes = 8;
    glm::vec3 center = position + direction * 0.05f;
    glm::vec3 toEye = eye - center;
    if (glm::length(toEye) < 1e-4f) return;
    toEye = glm::normalize(toEye);
    glm::vec3 u = perpendicular(toEye);
    glm::vec3 v = glm::cross(toEye, u);
    float size = kFlashSize * (1.f - 0.5f * life);
    glm::vec4 core(1.f, 0.95f, 0.7f, 1.f - life);
    glm::vec4 edge(1.f, 0.6f, 0.15f, 0.f);
    const float step = 2.f * std::numbers::pi_v<float> / float(kSpikes * 2);
    // Each step of 22.5 degrees adds a triangle from the centre, between a tip at full radius and
    // a notch at 0.35. Even steps start on a tip, odd ones on a notch, and step 15 ends at 360
    // degrees, where step 0 began.
    for (int k = 0; k < kSpikes * 2; ++k) {
        float r0 = (k % 2 == 0 ? 1.f : 0.35f) * size;
        float r1 = (k % 2 == 0 ? 0.35f : 1.f) * size;
        float a0 = step * float(k), a1 = step * float(k + 1);
        glm::vec3 p0 = center + (u * std::cos(a0) + v * std::sin(a0)) * r0;
        glm::vec3 p1 = center + (u * std::cos(a1) + v * std::sin(a1)) * r1;
        glow_.insert(
            glow_.end(),
            {{center, core}, {p0, k % 2 == 0 ? edge : core * 0.6f}, {p1, k % 2 == 0 ? core * 0.6f : edge}});
    }
}

} // namespace strike
