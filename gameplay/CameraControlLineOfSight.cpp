// CameraControl: ClampAngle and the third-person pull-in cast.

#include "gameplay/CameraControl.h"

#include "platform/core/Scene.h"
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace strike {

namespace {
// Objects the camera may pass through, one after another, before the cast gives up on the line.
constexpr int kMaxPassThrough = 4;
// How far past a passed-through object the cast starts again, world units.
constexpr float kPassThroughStep = 0.01f;
} // namespace

float CameraControl::ClampAngle(float angle, float min, float max) {
    const float reduced = std::fmod(angle, 360.f);
    return std::clamp(reduced, std::min(min, max), std::max(min, max));
}

float CameraControl::AdjustLineOfSight(const glm::vec3& target, const glm::vec3& direction) {
    const float reach = state_->zoomDistance;
    const float length = glm::length(direction);
    if (!(reach > 0.f) || !std::isfinite(reach) || !(length > 1e-6f) || !std::isfinite(length)) return 0.f;
    const glm::vec3 along = direction / length;
    PhysicsWorld& world = PhysicsWorld::of(scene());
    // A cast reports only the first thing it meets, so after an object the camera may pass
    // through it starts again just past it; otherwise a wall behind a pickup would be missed.
    glm::vec3 from = target;
    float travelled = 0.f;
    for (int i = 0; i <= kMaxPassThrough && travelled < reach; ++i) {
        const std::optional<RaycastHit> hit =
            world.sphereCast(from, sphereSizeTpCol, along, reach - travelled, clipMask);
        if (!hit) return 0.f;
        if (!hit->compareTag(kUsableTag) && !hit->compareTag(kNoHitMarkTag))
            return travelled + hit->distance - reach + rayTestPadding;
        const float step = hit->distance + kPassThroughStep;
        travelled += step;
        from += along * step;
    }
    return 0.f;
}

} // namespace strike
