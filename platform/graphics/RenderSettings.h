#pragma once
// RenderSettings: the lighting and atmosphere of a scene, held as a scene service so it dies with
// the level that set it. Scenes without one are drawn with these defaults. Colours are RGB 0..1.

#include "platform/core/Service.h"

#include <glm/vec3.hpp>

namespace strike {

class Scene;

class RenderSettings final : public Service {
public:
    // Direction the sunlight travels (from the sun towards the ground); normalised when used.
    glm::vec3 sunDirection{-0.35f, -0.85f, 0.4f};
    glm::vec3 sunColor{1.f, 0.95f, 0.85f};
    glm::vec3 ambientColor{0.38f, 0.4f, 0.45f};
    glm::vec3 skyColor{0.55f, 0.7f, 0.88f};
    // Linear fog between fogStart and fogEnd (world units from the camera); fog off when disabled.
    bool fog = true;
    glm::vec3 fogColor{0.62f, 0.7f, 0.8f};
    float fogStart = 40.f;
    float fogEnd = 220.f;

    // The scene's settings, added with the defaults when the scene has none yet.
    static RenderSettings& of(Scene& scene);

    void onPhase(FramePhase, Engine&) override {}
};

} // namespace strike
