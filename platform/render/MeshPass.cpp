/*
 * Uploads a scene's instance records and draws them with one instanced call per opaque mesh, then
 * one call per see-through instance. create() builds a vertex array for each primitive mesh,
 * holding its own vertices and indices; the instance buffer is shared by all of them. draw() first
 * has upload() lay the records out in a fixed order, then walks the list in that same order,
 * passing bindInstances() the running record index. The two walks have to stay in step, or meshes
 * would pick up each other's transforms and colours.
 */
#include "platform/render/MeshPass.h"

#include "platform/graphics/RenderSettings.h"
#include "platform/graphics/SceneDrawList.h"
#include "platform/render/GlContext.h"
#include "platform/render/ShaderSources.h"

#include <algorithm>
#include <cstdint>
#include <epoxy/gl.h>
#include <glm/geometric.hpp>

namespace strike {

namespace {

// With a buffer bound, GL reads the pointer argument as a byte offset into it.
const void* byteOffset(std::size_t bytes) { return reinterpret_cast<const void*>(bytes); }

} // namespace

MeshPass::~MeshPass() {
    if (!glContextCurrent()) return;
    for (GpuMesh& m : meshes_) {
        if (m.vao) glDeleteVertexArrays(1, &m.vao);
        if (m.vertexBuffer) glDeleteBuffers(1, &m.vertexBuffer);
        if (m.indexBuffer) glDeleteBuffers(1, &m.indexBuffer);
    }
    if (instanceBuffer_) glDeleteBuffers(1, &instanceBuffer_);
}

RenderStatus MeshPass::create() {
    if (RenderStatus s = program_.create("mesh", shaders::kMeshVertex, shaders::kMeshFragment); !s) return s;
    viewProjection_ = program_.uniform("uViewProjection");
    toSun_ = program_.uniform("uToSun");
    sunColor_ = program_.uniform("uSunColor");
    ambient_ = program_.uniform("uAmbient");
    fogColor_ = program_.uniform("uFogColor");
    eye_ = program_.uniform("uEye");
    fog_ = program_.uniform("uFog");

    glGenBuffers(1, &instanceBuffer_);
    for (int i = 0; i < kPrimitiveMeshCount; ++i) {
        const MeshData data = buildPrimitiveMesh(PrimitiveMesh(i));
        GpuMesh& m = meshes_[std::size_t(i)];
        glGenVertexArrays(1, &m.vao);
        glGenBuffers(1, &m.vertexBuffer);
        glGenBuffers(1, &m.indexBuffer);
        glBindVertexArray(m.vao);
        glBindBuffer(GL_ARRAY_BUFFER, m.vertexBuffer);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.vertices.size() * sizeof(MeshVertex)),
                     data.vertices.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              byteOffset(offsetof(MeshVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              byteOffset(offsetof(MeshVertex, normal)));
        // The vertex array records the index buffer binding, so this has to happen while m.vao is
        // bound; bindInstances() then gets the indices back by binding the vertex array alone.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indexBuffer);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(data.indices.size() * sizeof(std::uint16_t)),
                     data.indices.data(), GL_STATIC_DRAW);
        m.indexCount = int(data.indices.size());
        // Attributes 2 to 10 hold the instance record: model matrix columns in 2 to 5, normal
        // vectors in 6 to 8, colour in 9 and unlit in 10. Divisor 1 advances them once per
        // instance instead of once per vertex. Their pointers are left to bindInstances(), since
        // they change from draw to draw.
        for (GLuint a = 2; a <= 10; ++a) {
            glEnableVertexAttribArray(a);
            glVertexAttribDivisor(a, 1);
        }
    }
    glBindVertexArray(0);
    // GL keeps an error flag until it is read, so one check here covers all the calls above.
    if (GLenum e = glGetError(); e != GL_NO_ERROR)
        return RenderStatus::failure("MeshPass::create: GL error " + std::to_string(e) +
                                     " while making the meshes");
    return RenderStatus::success();
}

// Opaque buckets in mesh order, then the see-through instances, one after another.
void MeshPass::upload(const SceneDrawList& list) {
    // The buffer is sized from drawnCount(), so that count has to cover the opaque buckets and the
    // transparent list together.
    std::size_t total = list.drawnCount();
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // Storage is allocated only when it grows: re-allocating every frame (orphaning) costs a
    // software rasteriser fresh pages each time, more than the wait for the last frame's draws.
    if (total > instanceCapacity_) {
        // Half as much again is reserved: 300 records allocate 1024, 2000 allocate 3000. New
        // storage drops the old contents, which is harmless because the whole list is written
        // again below.
        instanceCapacity_ = std::max<std::size_t>(total + total / 2, 1024);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instanceCapacity_ * sizeof(MeshInstance)), nullptr,
                     GL_DYNAMIC_DRAW);
    }
    std::size_t at = 0;
    for (int i = 0; i < kPrimitiveMeshCount; ++i) {
        const auto& bucket = list.opaque(PrimitiveMesh(i));
        if (bucket.empty()) continue;
        glBufferSubData(GL_ARRAY_BUFFER, GLintptr(at * sizeof(MeshInstance)),
                        GLsizeiptr(bucket.size() * sizeof(MeshInstance)), bucket.data());
        at += bucket.size();
    }
    for (const TransparentInstance& t : list.transparent()) {
        // These records sit inside larger TransparentInstance entries, so they are not contiguous
        // and have to be copied one at a time.
        glBufferSubData(GL_ARRAY_BUFFER, GLintptr(at * sizeof(MeshInstance)), sizeof(MeshInstance),
                        &t.instance);
        ++at;
    }
}

// Points the instance attributes at the record where a draw starts. GL 3.3 has no base-instance
// argument for instanced draws, so the start goes into the offsets: for firstInstance 5 every
// attribute begins 5 * sizeof(MeshInstance) bytes further on.
void MeshPass::bindInstances(const GpuMesh& mesh, std::size_t firstInstance) const {
    glBindVertexArray(mesh.vao);
    // glVertexAttribPointer captures the buffer bound at the time of the call, so this has to come
    // before the pointers are set.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    const std::size_t base = firstInstance * sizeof(MeshInstance);
    const GLsizei stride = sizeof(MeshInstance);
    // A mat4 attribute takes four consecutive slots, one per column; the columns lie 0, 16, 32 and
    // 48 bytes into the model.
    for (GLuint c = 0; c < 4; ++c)
        glVertexAttribPointer(2 + c, 4, GL_FLOAT, GL_FALSE, stride,
                              byteOffset(base + offsetof(MeshInstance, model) + c * sizeof(glm::vec4)));
    glVertexAttribPointer(6, 3, GL_FLOAT, GL_FALSE, stride,
                          byteOffset(base + offsetof(MeshInstance, normal0)));
    glVertexAttribPointer(7, 3, GL_FLOAT, GL_FALSE, stride,
                          byteOffset(base + offsetof(MeshInstance, normal1)));
    glVertexAttribPointer(8, 3, GL_FLOAT, GL_FALSE, stride,
                          byteOffset(base + offsetof(MeshInstance, normal2)));
    glVertexAttribPointer(9, 4, GL_FLOAT, GL_FALSE, stride, byteOffset(base + offsetof(MeshInstance, color)));
    glVertexAttribPointer(10, 1, GL_FLOAT, GL_FALSE, stride,
                          byteOffset(base + offsetof(MeshInstance, unlit)));
}

void MeshPass::draw(const SceneDrawList& list, const glm::mat4& viewProjection, const glm::vec3& eye,
                    const RenderSettings& settings) {
    if (list.drawnCount() == 0) return;
    upload(list);
    program_.use();
    GlProgram::set(viewProjection_, viewProjection);
    // The shader wants the direction towards the sun, the reverse of the setting. A near-zero
    // vector cannot be normalised without producing NaN, so it falls back to straight up.
    glm::vec3 toSun = -settings.sunDirection;
    toSun = glm::length(toSun) > 1e-6f ? glm::normalize(toSun) : glm::vec3(0.f, 1.f, 0.f);
    GlProgram::set(toSun_, toSun);
    GlProgram::set(sunColor_, settings.sunColor);
    GlProgram::set(ambient_, settings.ambientColor);
    GlProgram::set(fogColor_, settings.fogColor);
    GlProgram::set(eye_, eye);
    // Fog travels as one vec3: start, end, and 1 or 0 for on or off.
    GlProgram::set(fog_, glm::vec3(settings.fogStart, settings.fogEnd, settings.fog ? 1.f : 0.f));

    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW); // the view's z flip mirrors winding: outward CCW faces arrive clockwise
    glDisable(GL_BLEND);
    // Counts records in upload order. With buckets of 3, 0 and 2, the draws start at records 0 and
    // 3, and the first see-through instance is record 5.
    std::size_t at = 0;
    for (int i = 0; i < kPrimitiveMeshCount; ++i) {
        const auto& bucket = list.opaque(PrimitiveMesh(i));
        if (bucket.empty()) continue;
        const GpuMesh& mesh = meshes_[std::size_t(i)];
        bindInstances(mesh, at);
        glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_SHORT, nullptr,
                                GLsizei(bucket.size()));
        at += bucket.size();
    }
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // See-through instances are still hidden by opaque ones in front, but write no depth, so they
    // do not cut out things drawn after them.
    glDepthMask(GL_FALSE);
    for (const TransparentInstance& t : list.transparent()) {
        const GpuMesh& mesh = meshes_[std::size_t(t.mesh)];
        // Neighbours in the list may use different meshes, and blending depends on their order, so
        // they are not grouped into larger draws.
        bindInstances(mesh, at++);
        glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_SHORT, nullptr, 1);
    }
    // Depth writes go back on because glClear leaves the depth buffer untouched while they are
    // off.
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

} // namespace strike
