#pragma once
// EffectPass: draws EffectGeometry after the meshes — marks alpha-blended, tracers and flashes
// added on top — depth-tested against the scene but writing no depth. Streams the vertices into
// one buffer that grows, never shrinks. Needs the renderer's GL context for its whole life.

#include "platform/render/GlProgram.h"
#include "platform/render/RenderResult.h"

#include <cstddef>
#include <glm/mat4x4.hpp>

namespace strike {

class EffectGeometry;

class EffectPass {
public:
    EffectPass() = default;
    ~EffectPass();
    EffectPass(const EffectPass&) = delete;
    EffectPass& operator=(const EffectPass&) = delete;

    RenderStatus create();
    void draw(const EffectGeometry& geometry, const glm::mat4& viewProjection);

private:
    GlProgram program_;
    unsigned vao_ = 0, buffer_ = 0;
    std::size_t capacity_ = 0; // vertices
    int viewProjection_ = -1;
};

} // namespace strike
