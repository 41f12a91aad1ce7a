/*
 * Turns scene contents into per-instance draw records on the CPU. build() stores the planes, eye
 * and pixel scale before walking the two scenes, because add() reads them for each mesh, and it
 * sorts the see-through list last. Mesh renderers and explosion spheres both end in add(), which
 * drops a mesh, counts it as culled, or files it as opaque or transparent by its alpha.
 */
#include "platform/graphics/SceneDrawList.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/graphics/MeshPlacement.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/graphics/VisualEffects.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/matrix.hpp>

namespace strike {

namespace {

// Planes (normal, distance) bounding the view volume of a GL view-projection, pointing inwards.
std::array<glm::vec4, 6> frustumPlanes(const glm::mat4& m) {
    // glm matrices are indexed column first, so a row is gathered across the four columns.
    auto row = [&](int i) { return glm::vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
    // A clip-space point is inside when -w <= x <= w, so row 3 plus or minus row 0 gives the left
    // and right planes; y and z follow the same pattern.
    std::array<glm::vec4, 6> p = {row(3) + row(0), row(3) - row(0), row(3) + row(1),
                                  row(3) - row(1), row(3) + row(2), row(3) - row(2)};
    for (glm::vec4& plane : p) {
        // Unit normals make dot + w a true distance, which visible() compares with a radius.
        float length = glm::length(glm::vec3(plane));
        if (length > 0.f) plane /= length;
    }
    return p;
}

bool finiteMatrix(const glm::mat4& m) {
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            if (!std::isfinite(m[c][r])) return false;
    return true;
}

} // namespace

SceneDrawList::SceneDrawList() {
    for (auto& bucket : opaque_)
        bucket.reserve(1024);
    transparent_.reserve(256);
}

std::size_t SceneDrawList::drawnCount() const {
    std::size_t n = transparent_.size();
    for (const auto& bucket : opaque_)
        n += bucket.size();
    return n;
}

void SceneDrawList::build(Engine& engine, const glm::mat4& viewProjection, const glm::vec3& eye,
                          float pixelsPerUnit) {
    for (auto& bucket : opaque_)
        bucket.clear();
    transparent_.clear();
    culled_ = 0;
    planes_ = frustumPlanes(viewProjection);
    eye_ = eye;
    pixelsPerUnit_ = std::isfinite(pixelsPerUnit) && pixelsPerUnit > 0.f ? pixelsPerUnit : 0.f;
    addScene(engine.scene());
    addScene(engine.persistentScene());
    // std::sort is not stable, so order settles ties and keeps equal distances in the order they
    // were added.
    std::sort(transparent_.begin(), transparent_.end(),
              [](const TransparentInstance& a, const TransparentInstance& b) {
                  return a.distance != b.distance ? a.distance > b.distance : a.order < b.order;
              });
}

void SceneDrawList::addScene(const Scene& scene) {
    for (const auto& object : scene.objects()) {
        if (!object->activeInHierarchy()) continue;
        for (const auto& component : object->components()) {
            auto* renderer = componentCast<MeshRenderer>(component.get());
            if (renderer && renderer->isActiveAndEnabled() && renderer->visible) addRenderer(*renderer);
        }
    }
    if (const VisualEffects* effects = VisualEffects::find(scene)) addExplosions(*effects);
}

void SceneDrawList::addRenderer(const MeshRenderer& renderer) {
    if (renderer.color.a <= 0.f) return;
    const MeshParts parts = placeMesh(renderer);
    const glm::mat4& world = renderer.transform().localToWorld();
    for (std::size_t i = 0; i < parts.count; ++i)
        add(parts.parts[i].mesh, world * parts.parts[i].local, renderer.color, renderer.unlit);
}

// A fireball: an outer orange shell and a yellow core, growing quickly then fading out.
void SceneDrawList::addExplosions(const VisualEffects& effects) {
    const float now = effects.now();
    for (std::size_t i = 0; i < effects.explosions().size(); ++i) {
        const ExplosionEffect& e = effects.explosions()[i];
        float progress = std::clamp((now - e.start) / e.duration, 0.f, 1.f);
        // The square root makes growth fast at first: a quarter of the way through, the radius is
        // already 0.25 + 0.75 * 0.5 = 0.625 of full size.
        float radius = e.radius * (0.25f + 0.75f * std::sqrt(progress));
        float fade = 1.f - progress;
        auto sphere = [&](float r) {
            return glm::scale(glm::translate(glm::mat4(1.f), e.position), glm::vec3(2.f * r));
        };
        // Alpha starts at 0.75 here and 0.9 below, so both spheres take the transparent path; at
        // equal distance the shell, added first, comes before the core.
        add(PrimitiveMesh::Sphere, sphere(radius), {1.f, 0.45f, 0.1f, 0.75f * fade}, true);
        add(PrimitiveMesh::Sphere, sphere(radius * 0.6f), {1.f, 0.85f, 0.3f, 0.9f * fade}, true);
    }
}

bool SceneDrawList::visible(const glm::mat4& model) const {
    const glm::vec3 center = boundingCenter(model);
    const float radius = boundingRadius(model);
    // Only a sphere wholly behind one plane is rejected, so some just outside a corner are kept.
    for (const glm::vec4& plane : planes_)
        if (glm::dot(glm::vec3(plane), center) + plane.w < -radius) return false;
    return true;
}

void SceneDrawList::add(PrimitiveMesh mesh, const glm::mat4& model, const glm::vec4& color, bool unlit) {
    // NaN would pass the plane tests, since its comparisons are false, and would break the sort's
    // ordering.
    if (!finiteMatrix(model)) return;
    if (!visible(model)) {
        ++culled_;
        return;
    }
    const glm::mat3 linear(model);
    // The inverse below divides by this determinant, so it must not be zero.
    if (std::abs(glm::determinant(linear)) < 1e-12f) return; // flattened to nothing
    const float distance = glm::length(boundingCenter(model) - eye_);
    // With radius 0.5 and 1000 pixels per unit, distance 20 stays fine (1000 against 800) and
    // distance 30 turns coarse (1000 against 1200).
    if (pixelsPerUnit_ > 0.f &&
        2.f * boundingRadius(model) * pixelsPerUnit_ < kCoarseBelowPixels * std::max(distance, 1e-3f))
        mesh = coarseVersion(mesh);
    MeshInstance instance;
    instance.model = model;
    glm::mat3 normal = glm::transpose(glm::inverse(linear));
    instance.normal0 = glm::vec4(normal[0], 0.f);
    instance.normal1 = glm::vec4(normal[1], 0.f);
    instance.normal2 = glm::vec4(normal[2], 0.f);
    instance.color = color;
    instance.unlit = unlit ? 1.f : 0.f;
    if (color.a < 1.f) {
        transparent_.push_back({mesh, distance, std::uint32_t(transparent_.size()), instance});
        return;
    }
    opaque_[std::size_t(mesh)].push_back(instance);
}

} // namespace strike
