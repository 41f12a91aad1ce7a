#pragma once
// MeshRenderer: makes its object visible as one primitive shape. Pure data read by the renderer
// once per frame; the simulation never looks at it, so a headless run carries these untouched.
// The object's Transform places it (world pose and lossy scale); `size` and `offset` are in the
// object's local units, before the transform's scale.

#include "platform/core/Component.h"
#include "platform/graphics/MeshShape.h"

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace strike {

class MeshRenderer final : public Component {
public:
    MeshRenderer() { receivesFrameUpdates_ = false; } // drawn by the renderer, never updated
    explicit MeshRenderer(MeshShape shape, const glm::vec3& size = glm::vec3(1.f),
                          const glm::vec4& color = glm::vec4(1.f), const glm::vec3& offset = glm::vec3(0.f))
        : shape(shape), size(size), offset(offset), color(color) {
        receivesFrameUpdates_ = false;
    }
    MeshRenderer(const MeshRenderer& other) = default;

    MeshShape shape = MeshShape::Box;
    // Box/Ramp: extents; round shapes: x = diameter, y = height (see MeshShape). Negative values
    // are taken as their absolute value.
    glm::vec3 size{1.f};
    // Local-space centre of the shape relative to the object's origin.
    glm::vec3 offset{0.f};
    // RGBA 0..1; alpha below 1 is drawn blended after the opaque shapes, 0 not at all.
    glm::vec4 color{1.f};
    // Drawn at full colour, without sun, ambient or fog (signs, glowing things).
    bool unlit = false;
    // Hidden without disabling the component.
    bool visible = true;
};

} // namespace strike
