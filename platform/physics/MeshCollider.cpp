/*
 * Turns a triangle list into a Bullet collision shape. The mesh is only stored at first; the first
 * createShape filters its triangles and builds one BVH, and each shape handed out is a thin scaled
 * wrapper around that BVH. Copies of a collider share the same bake, so the work and any
 * complaints about the mesh happen once, while setMesh gives one collider a fresh bake and leaves
 * the others alone.
 */
#include "platform/physics/MeshCollider.h"

#include "platform/core/GameObject.h"
#include "platform/physics/ShapeSize.h"

#include <btBulletCollisionCommon.h>
#include <climits>
#include <glm/geometric.hpp>

namespace strike {

// Bullet walks the vertices as raw btScalar triples, so a build with double-precision btScalar has
// to stop here.
static_assert(sizeof(glm::vec3) == 3 * sizeof(btScalar),
              "MeshCollider hands glm::vec3 arrays to Bullet as is");

// The mesh as given plus what Bullet reads from it. Immutable once built, so copies share it.
struct MeshCollider::Baked {
    std::vector<glm::vec3> vertices;
    std::vector<std::uint32_t> indices;
    // Says that a bake was attempted, not that it succeeded; `bvh` stays null after a failed one.
    bool built = false;
    // Three indices per usable triangle; Bullet reads `vertices` and this array in place.
    std::vector<int> triangles;
    // Meaningful only while `triangles` is not empty.
    Bounds localBounds;
    // The BVH points to this interface, which points into the two arrays above; members are
    // destroyed in reverse order, so keep this declaration order.
    std::unique_ptr<btTriangleIndexVertexArray> meshInterface;
    std::unique_ptr<btBvhTriangleMeshShape> bvh;

    void build(const std::string& owner);
    void keepUsableTriangles(const std::string& owner);
};

namespace {

const std::vector<glm::vec3> kNoVertices;
const std::vector<std::uint32_t> kNoIndices;

// Compares twice the area with the longer squared edge from `a`, so the verdict does not depend on
// the mesh's size: legs of 0.001 give 1e-6 against 1e-14 and are kept. The negated test also
// rejects three equal corners (0 > 0 is false) and NaN.
bool degenerate(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
    glm::vec3 ab = b - a;
    glm::vec3 ac = c - a;
    float area2 = glm::length(glm::cross(ab, ac));
    float scale = std::max(glm::dot(ab, ab), glm::dot(ac, ac));
    return !(area2 > 1e-8f * scale);
}

} // namespace

void MeshCollider::Baked::keepUsableTriangles(const std::string& owner) {
    std::size_t given = indices.size() / 3;
    std::size_t outOfRange = 0;
    std::size_t notFinite = 0;
    std::size_t flat = 0;
    if (indices.size() % 3 != 0)
        Log::warning("MeshCollider: the mesh of '", owner, "' has ", indices.size(),
                     " indices, not a multiple of 3; the last ", indices.size() % 3, " are ignored");
    triangles.reserve(given * 3);
    for (std::size_t t = 0; t < given; ++t) {
        std::uint32_t i0 = indices[3 * t], i1 = indices[3 * t + 1], i2 = indices[3 * t + 2];
        // Has to come before the corners are read, since the indices come straight from the
        // caller.
        if (i0 >= vertices.size() || i1 >= vertices.size() || i2 >= vertices.size()) {
            ++outOfRange;
            continue;
        }
        const glm::vec3 &a = vertices[i0], &b = vertices[i1], &c = vertices[i2];
        if (!shape::finite(a) || !shape::finite(b) || !shape::finite(c)) {
            ++notFinite;
            continue;
        }
        if (degenerate(a, b, c)) {
            ++flat;
            continue;
        }
        for (std::uint32_t i : {i0, i1, i2}) {
            triangles.push_back(static_cast<int>(i));
            // Starting from the first kept corner keeps the local origin out of the box; vertices
            // no kept triangle uses do not widen it either.
            if (triangles.size() == 1)
                localBounds = Bounds{vertices[i], vertices[i]};
            else
                localBounds.encapsulate(vertices[i]);
        }
    }
    if (outOfRange + notFinite + flat > 0)
        Log::warning("MeshCollider: the mesh of '", owner, "' (", vertices.size(), " vertices) lost ",
                     outOfRange, " triangles with an index out of range, ", notFinite,
                     " with a non-finite corner and ", flat, " without area");
}

void MeshCollider::Baked::build(const std::string& owner) {
    // Set before the checks, so a mesh that fails is not baked and logged again by each later
    // createShape.
    built = true;
    // Bullet takes counts and indices as int, so the vertex limit also keeps the index casts in
    // range.
    if (vertices.size() > static_cast<std::size_t>(INT_MAX) || indices.size() / 3 > kMaxTriangles) {
        Log::error("MeshCollider: the mesh of '", owner, "' has ", indices.size() / 3, " triangles and ",
                   vertices.size(), " vertices, more than the ", kMaxTriangles,
                   " triangles allowed; it cannot be hit");
        return;
    }
    keepUsableTriangles(owner);
    if (triangles.empty()) {
        Log::error("MeshCollider: the mesh of '", owner, "' has no triangles (", indices.size() / 3,
                   " given); it cannot be hit");
        return;
    }
    // Bullet keeps these pointers rather than copying, so neither array may grow or be reassigned
    // from here on.
    meshInterface = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(triangles.size() / 3), triangles.data(), static_cast<int>(3 * sizeof(int)),
        static_cast<int>(vertices.size()), reinterpret_cast<btScalar*>(vertices.data()),
        static_cast<int>(sizeof(glm::vec3)));
    bvh = std::make_unique<btBvhTriangleMeshShape>(meshInterface.get(), true);
}

MeshCollider::MeshCollider(std::vector<glm::vec3> vertices, std::vector<std::uint32_t> indices)
    : mesh_(std::make_shared<Baked>()) {
    mesh_->vertices = std::move(vertices);
    mesh_->indices = std::move(indices);
}

MeshCollider::~MeshCollider() = default;

void MeshCollider::setMesh(std::vector<glm::vec3> vertices, std::vector<std::uint32_t> indices) {
    // A new bake: copies made earlier keep the mesh they were made with.
    auto mesh = std::make_shared<Baked>();
    mesh->vertices = std::move(vertices);
    mesh->indices = std::move(indices);
    // Rebuilding drops the Bullet object that reads the old bake before the old bake can go.
    std::shared_ptr<Baked> old = std::move(mesh_);
    mesh_ = std::move(mesh);
    configurationChanged();
}

const std::vector<glm::vec3>& MeshCollider::vertices() const { return mesh_ ? mesh_->vertices : kNoVertices; }
const std::vector<std::uint32_t>& MeshCollider::indices() const {
    return mesh_ ? mesh_->indices : kNoIndices;
}
std::size_t MeshCollider::triangleCount() const { return mesh_ ? mesh_->triangles.size() / 3 : 0; }

// Until the first bake, or when no triangle survived it, this is a zero-size box at the object's
// position, even if vertices were given.
Bounds MeshCollider::bounds() const {
    if (!mesh_ || mesh_->triangles.empty()) {
        glm::vec3 p = transform().position();
        return Bounds{p, p};
    }
    const Bounds& b = mesh_->localBounds;
    return transformedBox(b.center(), b.extents());
}

std::unique_ptr<btCollisionShape> MeshCollider::createShape(const glm::vec3& scale) {
    if (!mesh_) {
        Log::error("MeshCollider: '", gameObject().name(), "' has no mesh; it cannot be hit");
        return nullptr;
    }
    if (!mesh_->built) mesh_->build(gameObject().name());
    // The failed bake has already logged why.
    if (!mesh_->bvh) return nullptr;
    // A zero or negative scale component is raised to the minimum extent, so the mesh is never
    // mirrored.
    glm::vec3 s = glm::max(scale, glm::vec3(shape::kMinExtent));
    // The wrapper holds a plain pointer to the shared BVH, so the bake must outlive the shape;
    // colliders of different scales can use one BVH.
    return std::make_unique<btScaledBvhTriangleMeshShape>(mesh_->bvh.get(), btVector3(s.x, s.y, s.z));
}

} // namespace strike
