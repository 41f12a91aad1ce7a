#pragma once
// Camera: the eye the scene is drawn from. The renderer uses the main camera: among the enabled
// cameras on active objects tagged "MainCamera" the one with the highest depth, otherwise the
// enabled camera with the highest depth (the first found on ties), active scene before the
// persistent one. The camera looks along its transform's +z, +x to the right of the screen, +y up.

#include "platform/core/Component.h"

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace strike {

class Engine;

enum class CameraClear {
    Sky,        // the scene's RenderSettings sky colour
    SolidColor, // the camera's clearColor
};

class Camera final : public Component {
public:
    Camera() = default;
    Camera(const Camera& other) = default;

    // Vertical field of view in degrees, used clamped to [1, 179].
    float fieldOfView = 60.f;
    // Distances in world units along the view direction; nearClip > 0, farClip > nearClip
    // (bad values are corrected when used).
    float nearClip = 0.05f;
    float farClip = 500.f;
    CameraClear clear = CameraClear::Sky;
    glm::vec4 clearColor{0.f, 0.f, 0.f, 1.f};
    // Priority among candidate cameras: higher wins.
    float depth = 0.f;

    // World → eye space. The eye space is GL's (camera looks down −z), so +z forward in the world
    // becomes −z in eye space and the picture is not mirrored.
    glm::mat4 viewMatrix() const;
    // Eye → clip space for a viewport of `aspect` = width / height.
    glm::mat4 projectionMatrix(float aspect) const;

    // The camera the renderer draws from, or null when there is none.
    static Camera* main(Engine& engine);
};

} // namespace strike
