#pragma once
// LevelGeometry: a level's solid pieces as scene objects and as navigation-mesh input. Each
// GeometryRecord becomes one object under the level's "Geometry" object with a BoxCollider on
// the layer its role asks for (see GameLayers) and a MeshRenderer in its material's colour. A
// ramp is its tilted slab: a box of (width, thickness, slab length) pitched up toward +z.

#include "platform/nav/NavBuildSettings.h"
#include "platform/nav/NavGeometry.h"

#include <glm/vec4.hpp>
#include <optional>
#include <string_view>

namespace strike {
class Scene;
class Transform;
struct LevelRecord;
} // namespace strike

namespace strike::gameplay_scene {

// Colour of each material (RGB 0..1 as drawn, before light and fog), or nothing for a name
// without one. Floors, walls, crates and roofs use different materials, so each reads apart.
std::optional<glm::vec4> findMaterialColour(std::string_view material);

// Drawn for a material without a colour: loud on purpose, so the gap is seen and fixed.
inline constexpr glm::vec4 kMissingMaterialColour{1.f, 0.f, 1.f, 1.f};

// The material's colour, or kMissingMaterialColour.
glm::vec4 materialColour(std::string_view material);

// One object per piece under `parent`, in record order, drawn in its own colour or else in its
// material's, shaded a little per piece; a material without a colour is logged and drawn magenta.
void buildGeometry(Scene& scene, Transform& parent, const LevelRecord& level);

// The static pieces of the level, walkable or blocking, for the navigation bake.
NavGeometry navGeometryOf(const LevelRecord& level);

// The level's agent size and climb for the bake.
NavBuildSettings navSettingsOf(const LevelRecord& level);

} // namespace strike::gameplay_scene
