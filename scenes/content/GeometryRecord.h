#pragma once
// GeometryRecord: one solid piece of a level (floor slab, wall, crate, platform, ramp). The scene
// builder turns each into a collider, a render box and, when static, navigation-mesh input.
// World units and degrees; y up; yaw turns +z toward +x.

#include "scenes/content/EnumNames.h"

#include <array>
#include <glm/vec3.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace strike {

struct GeometryRecord {
    enum class Kind {
        Box,  // an upright box turned by `yaw`
        Ramp, // a slab tilted so that its top climbs `rise` from its low end (local -z) to its high end (+z)
    };

    Kind kind = Kind::Box;
    std::string name;      // optional label, shown in errors and the debug view
    glm::vec3 center{0.f}; // centre of the box; for a ramp, the centre of the tilted slab
    glm::vec3 size{1.f};   // [> 0] full extents; for a ramp (width, slab thickness, horizontal run)
    float yaw = 0.f;       // degrees about y
    float rise = 0.f;      // ramps only [> 0]: height the top surface gains over the run
    std::string material = "concrete"; // one of kGeometryMaterials; picks the render colour
    std::optional<glm::vec3> color;    // [0, 1] rgb, overrides the material's colour
    bool isStatic = true;              // part of the static collision world and the navigation bake
    bool walkable = false;             // its top is floor: baked as walkable, accepted under start points
    bool blocksBullets = true;         // on the level-geometry bullet layer

    // Steepness of a ramp's top in degrees (0 for a box). The slab's engine pitch is the negative
    // of this (positive pitch tips +z down).
    float slopeDegrees() const;
    // Length of the tilted slab along its slope (the run for a box).
    float slabLength() const;
};

// JSON spellings: "box", "ramp".
std::span<const EnumName<GeometryRecord::Kind>> geometryKindNames();

inline constexpr std::array<std::string_view, 12> kGeometryMaterials = {
    "concrete", "asphalt", "brick", "plaster", "metal", "rust",
    "wood",     "crate",   "sand",  "dirt",    "grass", "glass",
};

bool isGeometryMaterial(std::string_view name);

// Height of the top surface of `geometry` above the world point (x, z), or nothing when the point
// lies outside its footprint.
std::optional<float> topHeightAt(const GeometryRecord& geometry, float x, float z);

// Whether `point` lies inside the solid volume of a box (ramps answer false: their volume is thin
// and tilted, and standing on one is tested through topHeightAt).
bool boxContains(const GeometryRecord& geometry, const glm::vec3& point);

} // namespace strike
