/*
 * Keeps a fixed table of eight atmospheres and copies one row into the scene's render settings. A
 * LevelLighting component does this on being enabled, and the static applyTo gives the same result
 * without a component. Both go through atmosphereOf, which turns a level number into a row.
 * Nothing is put back on disable, so the last level enabled decides the look.
 */
#include "scenes/visual/LevelLighting.h"

#include "platform/core/Scene.h"
#include "platform/graphics/RenderSettings.h"

#include <glm/geometric.hpp>

namespace strike::gameplay_scene {
namespace {

// The sun sits off the main axes so that the three visible faces of a box get three shades.
constexpr LevelAtmosphere kAtmospheres[] = {
    {"clear noon",
     {0.45f, 0.8f, -0.38f},
     {1.05f, 0.98f, 0.88f},
     {0.42f, 0.45f, 0.52f},
     {0.5f, 0.68f, 0.9f},
     {0.66f, 0.75f, 0.86f},
     45.f,
     200.f},
    {"desert haze",
     {-0.5f, 0.72f, -0.45f},
     {1.1f, 0.95f, 0.78f},
     {0.46f, 0.42f, 0.38f},
     {0.78f, 0.74f, 0.62f},
     {0.8f, 0.74f, 0.62f},
     30.f,
     160.f},
    {"overcast",
     {0.3f, 0.9f, 0.42f},
     {0.8f, 0.82f, 0.85f},
     {0.5f, 0.52f, 0.56f},
     {0.6f, 0.64f, 0.68f},
     {0.62f, 0.65f, 0.69f},
     25.f,
     130.f},
    {"late afternoon",
     {-0.6f, 0.5f, 0.55f},
     {1.1f, 0.85f, 0.62f},
     {0.4f, 0.4f, 0.5f},
     {0.72f, 0.62f, 0.55f},
     {0.76f, 0.65f, 0.56f},
     35.f,
     170.f},
    {"cold morning",
     {0.55f, 0.6f, 0.5f},
     {0.95f, 0.95f, 1.f},
     {0.42f, 0.46f, 0.55f},
     {0.62f, 0.72f, 0.84f},
     {0.7f, 0.76f, 0.84f},
     30.f,
     150.f},
    {"industrial smog",
     {-0.35f, 0.8f, 0.45f},
     {0.95f, 0.9f, 0.78f},
     {0.44f, 0.43f, 0.42f},
     {0.58f, 0.58f, 0.55f},
     {0.56f, 0.56f, 0.53f},
     20.f,
     110.f},
    {"dusk",
     {0.62f, 0.45f, -0.5f},
     {1.f, 0.72f, 0.55f},
     {0.38f, 0.38f, 0.5f},
     {0.5f, 0.48f, 0.62f},
     {0.52f, 0.5f, 0.6f},
     30.f,
     140.f},
    {"bright afternoon",
     {-0.4f, 0.78f, -0.5f},
     {1.08f, 1.f, 0.9f},
     {0.4f, 0.44f, 0.5f},
     {0.45f, 0.64f, 0.92f},
     {0.64f, 0.74f, 0.88f},
     50.f,
     220.f},
};

} // namespace

int atmosphereCount() { return static_cast<int>(std::size(kAtmospheres)); }

const LevelAtmosphere& atmosphereOf(int levelNumber) {
    // Numbers below 1 are raised to row 0 before the remainder is taken, so the index cannot go
    // negative. With eight rows, level 8 gives index 7 and level 9 wraps to 8 % 8 = 0, clear noon
    // again.
    const int index = (levelNumber < 1 ? 0 : levelNumber - 1) % atmosphereCount();
    return kAtmospheres[index];
}

void LevelLighting::applyTo(Scene& scene, int levelNumber) {
    const LevelAtmosphere& a = atmosphereOf(levelNumber);
    RenderSettings& r = RenderSettings::of(scene);
    // The rows are not exactly unit length (clear noon is about 0.993), hence the normalize. A new
    // row must not have a zero toSun, which has no direction.
    r.sunDirection = -glm::normalize(a.toSun); // the settings hold where the light travels
    r.sunColor = a.sunColour;
    r.ambientColor = a.ambientColour;
    r.skyColor = a.skyColour;
    r.fog = true;
    r.fogColor = a.fogColour;
    r.fogStart = a.fogStart;
    r.fogEnd = a.fogEnd;
}

void LevelLighting::onEnable() { applyTo(scene(), levelNumber); }

} // namespace strike::gameplay_scene
