/*
 * Picks the camera to draw from and builds its matrices. The choice takes two passes, tagged
 * cameras first and then any, and each pass asks the persistent scene only when the active one has
 * none, so depth is never compared between the two scenes.
 */
#include "platform/graphics/Camera.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

namespace strike {

namespace {

// Best camera of `scene` (see Camera.h); `best` carries the winner across scenes.
void pickCamera(const Scene& scene, bool mainTagOnly, Camera*& best) {
    for (const auto& object : scene.objects()) {
        if (!object->activeInHierarchy()) continue;
        if (mainTagOnly && !object->compareTag("MainCamera")) continue;
        for (const auto& component : object->components()) {
            auto* camera = componentCast<Camera>(component.get());
            if (!camera || !camera->isActiveAndEnabled()) continue;
            if (!best || camera->depth > best->depth) best = camera;
        }
    }
}

} // namespace

glm::mat4 Camera::viewMatrix() const {
    const Transform& t = transform();
    // Camera-local (x right, y up, z forward) to GL eye space (x right, y up, -z forward).
    const glm::mat4 flipZ = glm::scale(glm::mat4(1.f), glm::vec3(1.f, 1.f, -1.f));
    // Built from position and rotation alone, so a scaled camera object does not stretch the
    // picture.
    glm::mat4 cameraToWorld = glm::translate(glm::mat4(1.f), t.position()) * glm::mat4_cast(t.rotation());
    return flipZ * glm::inverse(cameraToWorld);
}

// Bad fields are replaced for this call only, never written back: a nearClip of 0 becomes 0.05,
// and a farClip of 0.01 then becomes 500.05; a field of view of 200 is clamped to 179, while NaN
// gives 60.
glm::mat4 Camera::projectionMatrix(float aspect) const {
    float fov = std::isfinite(fieldOfView) ? std::clamp(fieldOfView, 1.f, 179.f) : 60.f;
    float nearZ = std::isfinite(nearClip) && nearClip > 0.f ? nearClip : 0.05f;
    float farZ = std::isfinite(farClip) && farClip > nearZ ? farClip : nearZ + 500.f;
    if (!std::isfinite(aspect) || aspect <= 0.f) aspect = 1.f;
    return glm::perspectiveRH_NO(glm::radians(fov), aspect, nearZ, farZ);
}

Camera* Camera::main(Engine& engine) {
    for (bool mainTagOnly : {true, false}) {
        Camera* best = nullptr;
        pickCamera(engine.scene(), mainTagOnly, best);
        if (!best) pickCamera(engine.persistentScene(), mainTagOnly, best);
        if (best) return best;
    }
    return nullptr;
}

} // namespace strike
