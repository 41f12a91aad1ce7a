#pragma once
// PrimitiveMesh: the unit meshes the renderer keeps on the GPU. Each is centred on the origin
// and fits the unit box [-0.5, 0.5]³ (the quad lies in z = 0; the dome is the half of the
// sphere above y = 0). MeshShape::Capsule has no mesh of its own: it is drawn as a Tube with a
// Dome at each end, so any diameter/height keeps round ends. Round meshes come in a fine and a
// coarse version; the coarse one is drawn where the shape covers few pixels. Built once when the
// renderer starts; plain CPU data, no GL needed.

#include <cstdint>
#include <glm/vec3.hpp>
#include <vector>

namespace strike {

enum class PrimitiveMesh : std::uint8_t {
    Box,
    Ramp,
    Quad,
    Sphere,
    Cylinder,
    Tube,
    Dome,
    CoarseSphere,
    CoarseCylinder,
    CoarseTube,
    CoarseDome,
};
inline constexpr int kPrimitiveMeshCount = 11;

// The coarse version of a round mesh; other meshes are their own.
PrimitiveMesh coarseVersion(PrimitiveMesh mesh);

struct MeshVertex {
    glm::vec3 position;
    glm::vec3 normal; // unit, pointing out of the surface
};

// Triangles list. Each triangle's corners (a, b, c) satisfy dot(cross(b - a, c - a), normal) > 0:
// counter-clockwise seen from outside in right-handed maths.
struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint16_t> indices;
};

// Segments around round shapes and rings from pole to pole on the sphere (a dome has half the
// rings), fine and coarse.
inline constexpr int kRoundSegments = 20;
inline constexpr int kSphereRings = 10;
inline constexpr int kCoarseRoundSegments = 12;
inline constexpr int kCoarseSphereRings = 6;

MeshData buildPrimitiveMesh(PrimitiveMesh mesh);
const char* primitiveMeshName(PrimitiveMesh mesh);

} // namespace strike
