#pragma once
// MeshPlacement: turns a MeshRenderer into the unit-mesh draws that show it (one, or three for a
// capsule: a tube and two end domes). Pure maths, shared by the renderer and its tests.

#include "platform/graphics/MeshShape.h"
#include "platform/graphics/PrimitiveMesh.h"

#include <array>
#include <cstddef>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace strike {

class MeshRenderer;

struct MeshPart {
    PrimitiveMesh mesh = PrimitiveMesh::Box;
    // Unit mesh → the object's local space (offset and size applied).
    glm::mat4 local{1.f};
};

struct MeshParts {
    std::array<MeshPart, 3> parts;
    std::size_t count = 0;
};

// The parts for a shape of `size` centred on `offset` (sizes as MeshShape documents). Zero or
// non-finite sizes give no parts.
MeshParts placeMesh(MeshShape shape, const glm::vec3& size, const glm::vec3& offset);
MeshParts placeMesh(const MeshRenderer& renderer);

// Radius of a sphere around the unit mesh under `model` (for view culling), and its centre.
float boundingRadius(const glm::mat4& model);
inline glm::vec3 boundingCenter(const glm::mat4& model) { return glm::vec3(model[3]); }

} // namespace strike
