#include "scenes/gameplay/LevelGeometry.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Scene.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/physics/BoxCollider.h"
#include "scenes/common/GameLayers.h"
#include "scenes/content/LevelRecord.h"

#include <string>

namespace strike::gameplay_scene {

namespace {

// The piece's collision layer: what it stops and whether it is floor.
int layerOf(const GeometryRecord& g) {
    if (!g.blocksBullets) return GameLayers::kShootThrough;
    if (!g.isStatic) return GameLayers::kCover;
    return g.walkable ? GameLayers::kFloor : GameLayers::kWalls;
}

// World rotation of the piece: yaw about y, and for a ramp the pitch that lifts its +z end.
glm::quat rotationOf(const GeometryRecord& g) {
    return math::fromEuler(glm::vec3(-g.slopeDegrees(), g.yaw, 0.f));
}

// Full extents of the solid box the piece is made of.
glm::vec3 extentsOf(const GeometryRecord& g) {
    if (g.kind == GeometryRecord::Kind::Ramp) return {g.size.x, g.size.y, g.slabLength()};
    return g.size;
}

// A piece's colour: its own, else its material's, shaded a little per piece (by index, so the
// same level always looks the same) so that neighbouring pieces of one material read apart.
// Walkable tops are drawn a touch darker than the walls standing on them.
glm::vec4 pieceColour(const GeometryRecord& g, std::size_t index) {
    if (g.color) return glm::vec4(*g.color, 1.f);
    glm::vec4 colour = materialColour(g.material);
    const float shade = 0.94f + 0.04f * static_cast<float>((index * 7u) % 4u) - (g.walkable ? 0.04f : 0.f);
    return {glm::vec3(colour) * shade, colour.a};
}

} // namespace

std::optional<glm::vec4> findMaterialColour(std::string_view material) {
    struct Entry {
        std::string_view name;
        glm::vec4 rgba;
    };
    static constexpr Entry kColours[] = {
        {"concrete", {0.62f, 0.61f, 0.58f, 1.f}}, {"asphalt", {0.24f, 0.24f, 0.26f, 1.f}},
        {"brick", {0.62f, 0.3f, 0.22f, 1.f}},     {"plaster", {0.86f, 0.82f, 0.72f, 1.f}},
        {"metal", {0.46f, 0.52f, 0.58f, 1.f}},    {"rust", {0.58f, 0.32f, 0.17f, 1.f}},
        {"wood", {0.55f, 0.38f, 0.22f, 1.f}},     {"crate", {0.72f, 0.55f, 0.3f, 1.f}},
        {"sand", {0.82f, 0.72f, 0.5f, 1.f}},      {"dirt", {0.46f, 0.36f, 0.25f, 1.f}},
        {"grass", {0.34f, 0.52f, 0.24f, 1.f}},    {"glass", {0.6f, 0.78f, 0.88f, 0.4f}},
    };
    for (const Entry& e : kColours)
        if (e.name == material) return e.rgba;
    return std::nullopt;
}

glm::vec4 materialColour(std::string_view material) {
    return findMaterialColour(material).value_or(kMissingMaterialColour);
}

void buildGeometry(Scene& scene, Transform& parent, const LevelRecord& level) {
    for (std::size_t i = 0; i < level.geometry.size(); ++i) {
        const GeometryRecord& g = level.geometry[i];
        GameObject& piece =
            scene.createObject(g.name.empty() ? "Piece " + std::to_string(i) : g.name, &parent);
        piece.setLayer(layerOf(g));
        piece.transform().setPositionAndRotation(g.center, rotationOf(g));
        const glm::vec3 extents = extentsOf(g);
        piece.addComponent<BoxCollider>(extents);
        if (!g.color && !findMaterialColour(g.material))
            Log::warning("buildGeometry: level ", level.number, " piece '", piece.name(), "' has material '",
                         g.material, "' without a colour; drawn magenta");
        piece.addComponent<MeshRenderer>(MeshShape::Box, extents, pieceColour(g, i));
    }
}

NavGeometry navGeometryOf(const LevelRecord& level) {
    NavGeometry geometry;
    for (const GeometryRecord& g : level.geometry)
        if (g.isStatic) geometry.addBox(g.center, extentsOf(g) * 0.5f, rotationOf(g));
    return geometry;
}

NavBuildSettings navSettingsOf(const LevelRecord& level) {
    NavBuildSettings settings;
    settings.agentRadius = level.navigation.agentRadius;
    settings.agentHeight = level.navigation.agentHeight;
    settings.agentMaxClimb = level.navigation.agentMaxClimb;
    settings.agentMaxSlope = level.navigation.agentMaxSlope;
    return settings;
}

} // namespace strike::gameplay_scene
