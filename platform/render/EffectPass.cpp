/*
 * Copies a frame's effect vertices into one GPU buffer, marks first and glow right behind them,
 * then draws the two ranges with different blend functions. create() has to succeed before draw(),
 * as it makes the program and records the vertex layout that draw() relies on. draw() sets the
 * depth, cull and blend state it needs and turns depth writes back on at the end.
 */
#include "platform/render/EffectPass.h"

#include "platform/graphics/EffectGeometry.h"
#include "platform/render/GlContext.h"
#include "platform/render/ShaderSources.h"

#include <algorithm>
#include <epoxy/gl.h>

namespace strike {

EffectPass::~EffectPass() {
    if (!glContextCurrent()) return;
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (buffer_) glDeleteBuffers(1, &buffer_);
}

RenderStatus EffectPass::create() {
    if (RenderStatus s = program_.create("effects", shaders::kEffectVertex, shaders::kEffectFragment); !s)
        return s;
    viewProjection_ = program_.uniform("uViewProjection");
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &buffer_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(EffectVertex),
                          reinterpret_cast<const void*>(offsetof(EffectVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(EffectVertex),
                          reinterpret_cast<const void*>(offsetof(EffectVertex, color)));
    glBindVertexArray(0);
    return RenderStatus::success();
}

void EffectPass::draw(const EffectGeometry& geometry, const glm::mat4& viewProjection) {
    const std::size_t marks = geometry.marks().size(), glow = geometry.glow().size();
    if (marks + glow == 0) return;
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    // Growth leaves half as much room again, with a floor of 4096: 100 vertices allocate 4096,
    // 6000 allocate 9000.
    if (marks + glow > capacity_) {
        capacity_ = std::max<std::size_t>(4096, (marks + glow) * 3 / 2);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(capacity_ * sizeof(EffectVertex)), nullptr, GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(marks * sizeof(EffectVertex)), geometry.marks().data());
    // With 300 marks, glow begins at vertex 300, the same index the second glDrawArrays starts
    // from.
    glBufferSubData(GL_ARRAY_BUFFER, GLintptr(marks * sizeof(EffectVertex)),
                    GLsizeiptr(glow * sizeof(EffectVertex)), geometry.glow().data());

    program_.use();
    GlProgram::set(viewProjection_, viewProjection);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    // Effect triangles show from both sides, whatever their winding.
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    if (marks) glDrawArrays(GL_TRIANGLES, 0, GLsizei(marks));
    // A destination factor of GL_ONE keeps what is already there and adds the glow scaled by its
    // alpha.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    if (glow) glDrawArrays(GL_TRIANGLES, GLint(marks), GLsizei(glow));
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

} // namespace strike
