/*
 * Records short-lived effects as timestamped entries, one ring per kind, after rejecting values
 * that could not be shown. Each entry stores its start and duration on the engine's scaled clock,
 * so progress can be computed when drawing, with no per-frame update. The end-of-frame phase then
 * drops what has expired.
 */
#include "platform/graphics/VisualEffects.h"

#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

#include <cmath>
#include <glm/geometric.hpp>

namespace strike {

namespace {

bool finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Progress divides by the duration, so zero must fail here as well as NaN and infinity.
bool usableDuration(float seconds) { return std::isfinite(seconds) && seconds > 0.f; }

// Unit direction, or `fallback` when `v` has no usable length.
glm::vec3 unitOr(const glm::vec3& v, const glm::vec3& fallback) {
    float length = glm::length(v);
    // A NaN length fails the comparison and an infinite one fails isfinite, so both give the
    // fallback; (0, 3, 4) has length 5 and becomes (0, 0.6, 0.8).
    return length > 1e-6f && std::isfinite(length) ? v / length : fallback;
}

} // namespace

VisualEffects* VisualEffects::find(const Scene& scene) { return scene.findService<VisualEffects>(); }

VisualEffects& VisualEffects::of(Scene& scene) {
    if (VisualEffects* effects = find(scene)) return *effects;
    // The service keeps a pointer to this clock, so the clock must outlive it.
    return scene.addService<VisualEffects>(scene.engine().clock());
}

float VisualEffects::now() const { return clock_->time(); }

void VisualEffects::tracer(const glm::vec3& from, const glm::vec3& to, float seconds) {
    if (!usableDuration(seconds) || !finite(from) || !finite(to)) return;
    tracers_.push({from, to, now(), seconds});
}

void VisualEffects::impactMark(const glm::vec3& point, const glm::vec3& normal, float seconds) {
    if (!usableDuration(seconds) || !finite(point)) return;
    impactMarks_.push({point, unitOr(normal, glm::vec3(0.f, 1.f, 0.f)), now(), seconds});
}

void VisualEffects::muzzleFlash(const glm::vec3& position, const glm::vec3& direction, float seconds) {
    if (!usableDuration(seconds) || !finite(position)) return;
    muzzleFlashes_.push({position, unitOr(direction, glm::vec3(0.f, 0.f, 1.f)), now(), seconds});
}

void VisualEffects::explosion(const glm::vec3& position, float radius, float seconds) {
    if (!usableDuration(seconds) || !finite(position) || !std::isfinite(radius) || radius <= 0.f) return;
    explosions_.push({position, radius, now(), seconds});
}

void VisualEffects::clear() {
    tracers_.clear();
    impactMarks_.clear();
    muzzleFlashes_.clear();
    explosions_.clear();
}

void VisualEffects::onPhase(FramePhase phase, Engine&) {
    if (phase != FramePhase::EndOfFrame) return;
    // One clock reading is shared, so every ring expires against the same instant.
    float t = now();
    tracers_.expire(t);
    impactMarks_.expire(t);
    muzzleFlashes_.expire(t);
    explosions_.expire(t);
}

} // namespace strike
