#pragma once
// MeshCollider: static level geometry as a triangle list (three indices per triangle into
// `vertices`, local units), baked once into a Bullet BVH and shared by the copies Instantiate
// makes. Triangles with an index out of range, a non-finite corner or no area are left out
// (logged); a mesh left with no triangles is logged and is never hit.
// [Limits: at most 2^21 triangles]

#include "platform/physics/Collider.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace strike {

class MeshCollider final : public Collider {
public:
    MeshCollider() = default;
    MeshCollider(std::vector<glm::vec3> vertices, std::vector<std::uint32_t> indices);
    MeshCollider(const MeshCollider& other) = default;
    ~MeshCollider() override;

    void setMesh(std::vector<glm::vec3> vertices, std::vector<std::uint32_t> indices);
    const std::vector<glm::vec3>& vertices() const;
    const std::vector<std::uint32_t>& indices() const;
    // Triangles that collide (0 until the mesh is first used by a registered collider).
    std::size_t triangleCount() const;

    Bounds bounds() const override;

    static constexpr std::size_t kMaxTriangles = std::size_t(1) << 21;

protected:
    std::unique_ptr<btCollisionShape> createShape(const glm::vec3& scale) override;

private:
    struct Baked;
    std::shared_ptr<Baked> mesh_;
};

} // namespace strike
