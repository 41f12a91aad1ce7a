/*
 * Checks the built-in meshes themselves and then how shapes are put together from them. The mesh
 * test goes through the triangles for counts, normals, winding and extent; the placement test
 * builds the meshes a shape asks for, applies each part's matrix and measures the union. Both
 * measure through the same bounds helper, so the sizes come from real vertices and not from values
 * the code under test reports.
 */
#include "platform/graphics/PrimitiveMesh.h"
#include "platform/graphics/MeshPlacement.h"
#include "platform/graphics/MeshRenderer.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <limits>

namespace strike {
namespace {

// Starts inside out, so the first point added sets both corners. With no points it stays that way
// and its size means nothing.
struct Bounds3 {
    glm::vec3 min{std::numeric_limits<float>::max()};
    glm::vec3 max{-std::numeric_limits<float>::max()};
    void add(const glm::vec3& p) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
};

// Moves each vertex before measuring, which keeps the box tight under a rotation; turning the
// corners of a finished box could make it larger.
Bounds3 boundsOf(const MeshData& mesh, const glm::mat4& model = glm::mat4(1.f)) {
    Bounds3 b;
    for (const MeshVertex& v : mesh.vertices)
        b.add(glm::vec3(model * glm::vec4(v.position, 1.f)));
    return b;
}

void expectNear(const glm::vec3& actual, const glm::vec3& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

TEST(PrimitiveMesh, EveryMeshHasItsCountsUnitNormalsOutwardWindingAndFillsTheUnitBox) {
    struct Case {
        PrimitiveMesh mesh;
        std::size_t vertices, indices;
        glm::vec3 min, max;
    };
    // The counts below follow from the grid: the fine sphere has 11 rows of 21 points, one more
    // than its segments, and 10 × 20 × 2 = 400 triangles, less 20 at each pole, which leaves 360
    // or 1080 indices. A dome has one pole and stands on y = 0.
    const glm::vec3 lo(-0.5f), hi(0.5f), domeLo(-0.5f, 0.f, -0.5f);
    // Round meshes: fine 20 segments × 10 rings, coarse 12 × 6; the poles are fans.
    const Case cases[] = {
        {PrimitiveMesh::Box, 24, 36, lo, hi},
        {PrimitiveMesh::Ramp, 18, 24, lo, hi},
        {PrimitiveMesh::Quad, 8, 12, {-0.5f, -0.5f, 0.f}, {0.5f, 0.5f, 0.f}},
        {PrimitiveMesh::Sphere, 11 * 21, (10 * 20 * 2 - 2 * 20) * 3, lo, hi},
        {PrimitiveMesh::Cylinder, 42 + 2 * 22, 20 * 6 + 2 * 20 * 3, lo, hi},
        {PrimitiveMesh::Tube, 42, 20 * 6, lo, hi},
        {PrimitiveMesh::Dome, 6 * 21, (5 * 20 * 2 - 20) * 3, domeLo, hi},
        {PrimitiveMesh::CoarseSphere, 7 * 13, (6 * 12 * 2 - 2 * 12) * 3, lo, hi},
        {PrimitiveMesh::CoarseCylinder, 26 + 2 * 14, 12 * 6 + 2 * 12 * 3, lo, hi},
        {PrimitiveMesh::CoarseTube, 26, 12 * 6, lo, hi},
        {PrimitiveMesh::CoarseDome, 4 * 13, (3 * 12 * 2 - 12) * 3, domeLo, hi},
    };
    static_assert(sizeof(cases) / sizeof(cases[0]) == kPrimitiveMeshCount, "every mesh has a case");
    for (const Case& c : cases) {
        SCOPED_TRACE(primitiveMeshName(c.mesh));
        const MeshData mesh = buildPrimitiveMesh(c.mesh);
        EXPECT_EQ(mesh.vertices.size(), c.vertices);
        // Stops the test on a mismatch, because the loop below takes indices three at a time and
        // would read past the end of a list that is not a multiple of three.
        ASSERT_EQ(mesh.indices.size(), c.indices);
        for (const MeshVertex& v : mesh.vertices)
            ASSERT_NEAR(glm::length(v.normal), 1.f, 1e-5f);
        for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
            ASSERT_LT(mesh.indices[i + 2], mesh.vertices.size());
            const MeshVertex& a = mesh.vertices[mesh.indices[i]];
            const MeshVertex& b = mesh.vertices[mesh.indices[i + 1]];
            const MeshVertex& d = mesh.vertices[mesh.indices[i + 2]];
            // The length is twice the triangle's area, so near zero means collapsed corners, and
            // the direction follows the winding. Comparing with the sum of the three normals suits
            // round meshes, where no single vertex normal matches the face.
            glm::vec3 faceNormal = glm::cross(b.position - a.position, d.position - a.position);
            ASSERT_GT(glm::length(faceNormal), 1e-7f) << "degenerate triangle at " << i;
            ASSERT_GT(glm::dot(faceNormal, a.normal + b.normal + d.normal), 0.f)
                << "inward triangle at " << i;
        }
        const Bounds3 b = boundsOf(mesh);
        expectNear(b.min, c.min, "min");
        expectNear(b.max, c.max, "max");
    }
}

TEST(PrimitiveMesh, RampRisesAlongPlusZ) {
    const MeshData ramp = buildPrimitiveMesh(PrimitiveMesh::Ramp);
    for (const MeshVertex& v : ramp.vertices) {
        // The top of the wedge at depth z is the line from (z=-0.5, y=-0.5) to (z=0.5, y=0.5).
        EXPECT_LE(v.position.y, v.position.z + 1e-5f);
    }
    const Bounds3 b = boundsOf(ramp);
    // The loop above would also accept a wedge that stays flat, so the top has to be reached as
    // well.
    EXPECT_FLOAT_EQ(b.max.y, 0.5f);
}

TEST(MeshPlacement, PlacedPartsCoverTheSizeEachShapeDocuments) {
    struct Case {
        MeshShape shape;
        glm::vec3 size;
        std::size_t parts;
        glm::vec3 extent; // expected world-space size of the union of the parts
    };
    // Sizes a shape has no use for are ignored: the sphere reads x alone, and the quad drops z. A
    // capsule 0.6 wide and 1.8 tall is two domes of 0.3 with a tube of 1.2 between them. A
    // negative size covers the same extent, and a zero one yields no parts.
    const Case cases[] = {
        {MeshShape::Box, {2, 3, 4}, 1, {2, 3, 4}},
        {MeshShape::Box, {-2, 3, 4}, 1, {2, 3, 4}},
        {MeshShape::Ramp, {1, 0.5f, 6}, 1, {1, 0.5f, 6}},
        {MeshShape::Sphere, {0.3f, 9, 9}, 1, {0.3f, 0.3f, 0.3f}},
        {MeshShape::Cylinder, {0.5f, 2, 7}, 1, {0.5f, 2, 0.5f}},
        {MeshShape::Capsule, {0.6f, 1.8f, 0}, 3, {0.6f, 1.8f, 0.6f}}, // tube and two domes
        {MeshShape::Capsule, {0.6f, 0.2f, 0}, 1, {0.6f, 0.6f, 0.6f}}, // shorter than wide: a ball
        {MeshShape::Quad, {2, 1, 5}, 1, {2, 1, 0}},
        {MeshShape::Box, {0, 1, 1}, 0, {0, 0, 0}},
    };
    const glm::vec3 offset(1, 2, 3);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(meshShapeName(c.shape)) + " " + std::to_string(c.size.x));
        MeshParts parts = placeMesh(c.shape, c.size, offset);
        ASSERT_EQ(parts.count, c.parts);
        // Without parts the bounds would stay inside out, and there is nothing to measure.
        if (c.parts == 0) continue;
        Bounds3 all;
        for (std::size_t i = 0; i < parts.count; ++i) {
            Bounds3 b = boundsOf(buildPrimitiveMesh(parts.parts[i].mesh), parts.parts[i].local);
            // The two corners of a part are enough, since its vertices were already moved by the
            // part's matrix when these bounds were taken.
            all.add(b.min);
            all.add(b.max);
        }
        expectNear(all.max - all.min, c.extent, "extent");
        expectNear((all.max + all.min) * 0.5f, offset, "centre");
    }
}

TEST(MeshPlacement, BoundingRadiusEnclosesTheScaledRotatedBox) {
    // glm multiplies on the right, so points are turned first and then scaled unevenly. A corner
    // turned close to the x axis is stretched by 3 to about 2.2 from the centre, farther than the
    // 1.87 of half the diagonal of a 3 × 1 × 2 box.
    glm::mat4 model = glm::rotate(glm::scale(glm::mat4(1.f), glm::vec3(3, 1, 2)), 0.7f, glm::vec3(0, 1, 0));
    const float radius = boundingRadius(model);
    for (const MeshVertex& v : buildPrimitiveMesh(PrimitiveMesh::Box).vertices) {
        glm::vec3 p(model * glm::vec4(v.position, 1.f));
        EXPECT_LE(glm::length(p - boundingCenter(model)), radius + 1e-5f);
    }
}

} // namespace
} // namespace strike
