#pragma once
// LevelLighting: the sun, sky and fog of each level, on the level's root object. When the level
// becomes active (the mission controller turns on the one that is played) it writes its
// atmosphere into the scene's RenderSettings. Levels cycle through the table by number, so
// content with more levels than rows still gets a look.

#include "platform/core/Component.h"

#include <glm/vec3.hpp>

namespace strike::gameplay_scene {

struct LevelAtmosphere {
    const char* mood;    // for logs and tests
    glm::vec3 toSun;     // direction from the ground toward the sun (normalised when used)
    glm::vec3 sunColour; // RGB; above 1 is allowed for a bright noon
    glm::vec3 ambientColour;
    glm::vec3 skyColour;
    glm::vec3 fogColour;
    float fogStart, fogEnd; // world units
};

// The atmosphere of level `number` (1-based; anything below 1 reads as level 1).
const LevelAtmosphere& atmosphereOf(int levelNumber);
int atmosphereCount();

class LevelLighting final : public Component {
public:
    LevelLighting() = default;
    explicit LevelLighting(int levelNumber) : levelNumber(levelNumber) {}
    LevelLighting(const LevelLighting& other) = default;

    int levelNumber = 1;

    // Writes this level's atmosphere into `scene`'s RenderSettings.
    static void applyTo(Scene& scene, int levelNumber);

protected:
    void onEnable() override;
};

} // namespace strike::gameplay_scene
