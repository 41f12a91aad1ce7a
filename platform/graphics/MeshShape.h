#pragma once
// MeshShape: the primitive shapes the renderer draws. Every shape is built once as a unit mesh
// centred on the origin and placed by the MeshRenderer's size, offset and transform.

#include <cstdint>

namespace strike {

enum class MeshShape : std::uint8_t {
    Box,      // size = extents along x, y, z
    Ramp,     // a wedge inside the box of `size`: floor at -y/2, rising from the -z edge to full
              // height at the +z edge (walk up it along +z)
    Sphere,   // size.x = diameter
    Capsule,  // size.x = diameter, size.y = total height including the round ends (at least the diameter)
    Cylinder, // size.x = diameter, size.y = height, axis along y
    Quad,     // size.x × size.y in the local x-y plane, visible from both sides
};

inline constexpr int kMeshShapeCount = 6;

const char* meshShapeName(MeshShape shape);

} // namespace strike
