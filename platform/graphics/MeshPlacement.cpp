/*
 * Turns a shape with its size and offset into matrices that place unit meshes in the object's
 * local space. Most shapes go through the switch to one shared check and one part, while a capsule
 * is assembled and returned inside its own case. Unusable sizes leave the result with a count of
 * zero.
 */
#include "platform/graphics/MeshPlacement.h"

#include "platform/graphics/MeshRenderer.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <numbers>

namespace strike {

namespace {

glm::mat4 placed(const glm::vec3& offset, const glm::vec3& scale) {
    // The scale acts on the mesh first and the offset is added after, so the offset is not
    // stretched by the size.
    return glm::scale(glm::translate(glm::mat4(1.f), offset), scale);
}

bool usable(const glm::vec3& s) {
    return std::isfinite(s.x) && std::isfinite(s.y) && std::isfinite(s.z) && s.x > 0.f && s.y > 0.f &&
           s.z > 0.f;
}

} // namespace

MeshParts placeMesh(MeshShape shape, const glm::vec3& rawSize, const glm::vec3& offset) {
    MeshParts out;
    const glm::vec3 size = glm::abs(rawSize);
    const float d = size.x;
    glm::vec3 scale(0.f);
    PrimitiveMesh mesh = PrimitiveMesh::Box;
    switch (shape) {
    case MeshShape::Box:
        scale = size;
        break;
    case MeshShape::Ramp:
        scale = size;
        mesh = PrimitiveMesh::Ramp;
        break;
    case MeshShape::Sphere:
        scale = glm::vec3(d);
        mesh = PrimitiveMesh::Sphere;
        break;
    case MeshShape::Cylinder:
        scale = glm::vec3(d, size.y, d);
        mesh = PrimitiveMesh::Cylinder;
        break;
    case MeshShape::Quad:
        // The quad is flat in z, so size.z is ignored and a zero there does not hide it.
        scale = glm::vec3(size.x, size.y, 1.f);
        mesh = PrimitiveMesh::Quad;
        break;
    case MeshShape::Capsule: {
        // The capsule returns before the shared check at the end, so it tests its diameter here.
        if (!usable(glm::vec3(d))) return out;
        // A height below the diameter is raised to it, and a non-finite height counts as the
        // diameter; both end up as a plain sphere.
        float height = std::isfinite(size.y) ? std::max(size.y, d) : d;
        float shaft = height - d; // length of the straight part between the two end centres
        if (shaft <= 1e-6f * d) {
            out.parts[out.count++] = {PrimitiveMesh::Sphere, placed(offset, glm::vec3(d))};
            return out;
        }
        // With diameter 1 and height 3 the shaft is 2, the dome centres sit at y = ±1 and the tips
        // reach ±1.5 around the offset.
        glm::vec3 axis(0.f, shaft * 0.5f, 0.f);
        // The lower dome is the upper one turned over (a rotation keeps the winding outward).
        glm::mat4 flip = glm::rotate(glm::mat4(1.f), std::numbers::pi_v<float>, glm::vec3(1.f, 0.f, 0.f));
        out.parts[out.count++] = {PrimitiveMesh::Tube, placed(offset, glm::vec3(d, shaft, d))};
        out.parts[out.count++] = {PrimitiveMesh::Dome, placed(offset + axis, glm::vec3(d))};
        out.parts[out.count++] = {PrimitiveMesh::Dome, placed(offset - axis, glm::vec3(d)) * flip};
        return out;
    }
    }
    if (!usable(scale)) return out;
    out.parts[out.count++] = {mesh, placed(offset, scale)};
    return out;
}

MeshParts placeMesh(const MeshRenderer& renderer) {
    return placeMesh(renderer.shape, renderer.size, renderer.offset);
}

// Adding the column lengths gives an upper bound that holds under rotation, uneven scale and
// shear. It is not tight: an unscaled unit box gives 1.5, while its corners lie about 0.87 from
// the centre.
float boundingRadius(const glm::mat4& model) {
    // Every point of the unit box is c + 0.5 (±x0 ±x1 ±x2) of the columns.
    return 0.5f * (glm::length(glm::vec3(model[0])) + glm::length(glm::vec3(model[1])) +
                   glm::length(glm::vec3(model[2])));
}

} // namespace strike
