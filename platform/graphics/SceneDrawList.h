#pragma once
// SceneDrawList: what the 3D pass draws this frame, gathered on the CPU — every visible
// MeshRenderer of the active and persistent scenes (plus explosion spheres from their
// VisualEffects) as per-instance records, opaque ones bucketed by unit mesh for instanced draws,
// see-through ones sorted far to near. Instances outside the camera's view are culled; round
// shapes that cover few pixels use their coarse mesh. Storage is kept between frames, so a steady
// scene rebuilds without allocating.

#include "platform/graphics/PrimitiveMesh.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

namespace strike {

class Engine;
class Scene;
class MeshRenderer;
class VisualEffects;

// The GPU layout of one drawn mesh (vertex attributes 2..9 of the mesh shader).
struct MeshInstance {
    glm::mat4 model{1.f};
    // Inverse transpose of the model's 3×3 part, as columns (w unused), for non-uniform scales.
    glm::vec4 normal0{1, 0, 0, 0}, normal1{0, 1, 0, 0}, normal2{0, 0, 1, 0};
    glm::vec4 color{1.f};
    float unlit = 0.f; // 1 = full colour, no light or fog
    float pad[3] = {0.f, 0.f, 0.f};
};

struct TransparentInstance {
    PrimitiveMesh mesh;
    float distance;      // from the camera, for sorting
    std::uint32_t order; // when added: equal distances keep it
    MeshInstance instance;
};

class SceneDrawList {
public:
    SceneDrawList();

    // Round shapes whose bounding sphere spans fewer pixels than this use their coarse mesh.
    static constexpr float kCoarseBelowPixels = 40.f;

    // `viewProjection` culls; `eye` is the camera position (transparent sorting, detail).
    // `pixelsPerUnit`: pixels one world unit covers at distance 1 (viewport height / (2 tan(fov/2)));
    // 0 always draws fine meshes.
    void build(Engine& engine, const glm::mat4& viewProjection, const glm::vec3& eye,
               float pixelsPerUnit = 0.f);

    const std::vector<MeshInstance>& opaque(PrimitiveMesh mesh) const { return opaque_[std::size_t(mesh)]; }
    const std::vector<TransparentInstance>& transparent() const { return transparent_; }
    std::size_t drawnCount() const;
    std::size_t culledCount() const { return culled_; }

private:
    void addScene(const Scene& scene);
    void addRenderer(const MeshRenderer& renderer);
    void addExplosions(const VisualEffects& effects);
    void add(PrimitiveMesh mesh, const glm::mat4& model, const glm::vec4& color, bool unlit);
    bool visible(const glm::mat4& model) const;

    std::array<std::vector<MeshInstance>, kPrimitiveMeshCount> opaque_;
    std::vector<TransparentInstance> transparent_;
    std::array<glm::vec4, 6> planes_{};
    glm::vec3 eye_{0.f};
    float pixelsPerUnit_ = 0.f;
    std::size_t culled_ = 0;
};

} // namespace strike
