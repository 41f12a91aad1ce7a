#pragma once
// LevelGeometry: a level's solid pieces as scene objects and as navigation-mesh input. Each
// GeometryRecord becomes one object under the level's "Geometry" object with a BoxCollider on
// the layer its role asks for (see GameLayers) and a MeshRenderer in its material's colour. A
// ramp is its tilted slab: a box of (width, thickness, slab length) pitched up toward +z.

#include "platform/core/GameObject.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Scene.h"
#include "platform/nav/NavGeometry.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "scenes/content/LevelRecord.h"
#include "scenes/gameplay/GameLayers.h"

#include <glm/vec4.hpp>
#include <string>
#include <string_view>

namespace strike::gameplay_scene {

// The piece's collision layer: what it stops and whether it is floor.
inline int layerOf(const GeometryRecord& g) {
    if (!g.blocksBullets) return GameLayers::kShootThrough;
    if (!g.isStatic) return GameLayers::kCover;
    return g.walkable ? GameLayers::kFloor : GameLayers::kWalls;
}

// World rotation of the piece: yaw about y, and for a ramp the pitch that lifts its +z end.
inline glm::quat rotationOf(const GeometryRecord& g) {
    return math::fromEuler(glm::vec3(-g.slopeDegrees(), g.yaw, 0.f));
}

// Full extents of the solid box the piece is made of.
inline glm::vec3 extentsOf(const GeometryRecord& g) {
    if (g.kind == GeometryRecord::Kind::Ramp) return {g.size.x, g.size.y, g.slabLength()};
    return g.size;
}

// Linear RGB of each material; unknown names draw in the first one's grey.
inline glm::vec4 materialColour(std::string_view material) {
    struct Entry {
        std::string_view name;
        glm::vec3 rgb;
    };
    static constexpr Entry kColours[] = {
        {"concrete", {0.55f, 0.55f, 0.53f}}, {"asphalt", {0.2f, 0.2f, 0.22f}},
        {"brick", {0.55f, 0.25f, 0.18f}},    {"plaster", {0.8f, 0.77f, 0.7f}},
        {"metal", {0.5f, 0.53f, 0.57f}},     {"rust", {0.5f, 0.28f, 0.15f}},
        {"wood", {0.5f, 0.35f, 0.2f}},       {"crate", {0.6f, 0.45f, 0.25f}},
        {"sand", {0.76f, 0.68f, 0.48f}},     {"dirt", {0.4f, 0.3f, 0.2f}},
        {"grass", {0.3f, 0.48f, 0.22f}},     {"glass", {0.6f, 0.75f, 0.85f}},
    };
    for (const Entry& e : kColours)
        if (e.name == material) return {e.rgb, e.name == "glass" ? 0.4f : 1.f};
    return {kColours[0].rgb, 1.f};
}

// One object per piece under `parent`.
inline void buildGeometry(Scene& scene, Transform& parent, const LevelRecord& level) {
    for (std::size_t i = 0; i < level.geometry.size(); ++i) {
        const GeometryRecord& g = level.geometry[i];
        GameObject& piece =
            scene.createObject(g.name.empty() ? "Piece " + std::to_string(i) : g.name, &parent);
        piece.setLayer(layerOf(g));
        piece.transform().setPositionAndRotation(g.center, rotationOf(g));
        const glm::vec3 extents = extentsOf(g);
        piece.addComponent<BoxCollider>(extents);
        const glm::vec4 colour = g.color ? glm::vec4(*g.color, 1.f) : materialColour(g.material);
        piece.addComponent<MeshRenderer>(MeshShape::Box, extents, colour);
    }
}

// The static pieces of the level, walkable or blocking, for the navigation bake.
inline NavGeometry navGeometryOf(const LevelRecord& level) {
    NavGeometry geometry;
    for (const GeometryRecord& g : level.geometry)
        if (g.isStatic) geometry.addBox(g.center, extentsOf(g) * 0.5f, rotationOf(g));
    return geometry;
}

inline NavBuildSettings navSettingsOf(const LevelRecord& level) {
    NavBuildSettings settings;
    settings.agentRadius = level.navigation.agentRadius;
    settings.agentHeight = level.navigation.agentHeight;
    settings.agentMaxClimb = level.navigation.agentMaxClimb;
    settings.agentMaxSlope = level.navigation.agentMaxSlope;
    return settings;
}

} // namespace strike::gameplay_scene
