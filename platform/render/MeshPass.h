#pragma once
// MeshPass: draws a SceneDrawList — the unit meshes live in GPU buffers made once; per frame the
// instance records are streamed into one buffer (grown, never shrunk) and each mesh's opaque
// bucket is one instanced draw, then see-through instances far to near with blending. Needs the
// renderer's GL context for its whole life.

#include "platform/graphics/PrimitiveMesh.h"
#include "platform/render/GlProgram.h"
#include "platform/render/RenderResult.h"

#include <array>
#include <cstddef>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace strike {

class RenderSettings;
class SceneDrawList;

class MeshPass {
public:
    MeshPass() = default;
    ~MeshPass();
    MeshPass(const MeshPass&) = delete;
    MeshPass& operator=(const MeshPass&) = delete;

    RenderStatus create();
    void draw(const SceneDrawList& list, const glm::mat4& viewProjection, const glm::vec3& eye,
              const RenderSettings& settings);

private:
    struct GpuMesh {
        unsigned vao = 0, vertexBuffer = 0, indexBuffer = 0;
        int indexCount = 0;
    };
    void upload(const SceneDrawList& list);
    void bindInstances(const GpuMesh& mesh, std::size_t firstInstance) const;

    GlProgram program_;
    std::array<GpuMesh, kPrimitiveMeshCount> meshes_{};
    unsigned instanceBuffer_ = 0;
    std::size_t instanceCapacity_ = 0; // records
    int viewProjection_ = -1, toSun_ = -1, sunColor_ = -1, ambient_ = -1, fogColor_ = -1, eye_ = -1,
        fog_ = -1;
};

} // namespace strike
