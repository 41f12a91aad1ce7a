/*
 * Generates the unit meshes as vertex and index lists, and maps mesh kinds to their coarse
 * counterparts and names. buildPrimitiveMesh starts with an empty MeshData and passes it to one
 * builder, which appends to it. Builders note the current vertex count before adding anything and
 * offset their indices by it, which lets buildCylinder chain a side and two caps into one mesh.
 * Flat faces go through face, while round surfaces lay out rows of vertices and join neighbours.
 * The corner order in the triangle calls decides which side is the outside, so it must agree with
 * the normals.
 */
#include "platform/graphics/PrimitiveMesh.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <numbers>

namespace strike {

namespace {

constexpr float kTau = 2.f * std::numbers::pi_v<float>;

// The index the next pushed vertex will get, so it has to be read before pushing. Indices are 16
// bits wide; the largest mesh here, the fine sphere, has 11 × 21 = 231 vertices.
std::uint16_t vertexIndex(const MeshData& m) { return static_cast<std::uint16_t>(m.vertices.size()); }

void triangle(MeshData& m, std::uint16_t a, std::uint16_t b, std::uint16_t c) {
    m.indices.insert(m.indices.end(), {a, b, c});
}

// A flat polygon (3 or 4 corners, in order counter-clockwise seen from where `normal` points).
void face(MeshData& m, std::initializer_list<glm::vec3> corners, const glm::vec3& normal) {
    // Corners are not shared between faces, since each vertex carries a single normal and the
    // edges have to stay sharp.
    std::uint16_t first = vertexIndex(m);
    for (const glm::vec3& c : corners)
        m.vertices.push_back({c, normal});
    // Splits the polygon into a fan from its first corner: four corners give (0, 1, 2) and (0, 2,
    // 3), three give one triangle.
    for (std::size_t i = 1; i + 1 < corners.size(); ++i)
        triangle(m, first, static_cast<std::uint16_t>(first + i), static_cast<std::uint16_t>(first + i + 1));
}

// Six faces with four corners of their own make 24 vertices and 36 indices.
void buildBox(MeshData& m) {
    const float h = 0.5f;
    face(m, {{h, -h, -h}, {h, h, -h}, {h, h, h}, {h, -h, h}}, {1, 0, 0});
    face(m, {{-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-h, -h, -h}}, {-1, 0, 0});
    face(m, {{-h, h, -h}, {-h, h, h}, {h, h, h}, {h, h, -h}}, {0, 1, 0});
    face(m, {{-h, -h, h}, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}}, {0, -1, 0});
    face(m, {{h, -h, h}, {h, h, h}, {-h, h, h}, {-h, -h, h}}, {0, 0, 1});
    face(m, {{-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {h, -h, -h}}, {0, 0, -1});
}

// Floor at y = -0.5, full height at z = +0.5, a slope down to the floor at z = -0.5.
void buildRamp(MeshData& m) {
    const float h = 0.5f;
    face(m, {{-h, -h, h}, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}}, {0, -1, 0});
    face(m, {{h, -h, h}, {h, h, h}, {-h, h, h}, {-h, -h, h}}, {0, 0, 1});
    // The slope runs along (0, 1, 1), and (0, 1, -1) is perpendicular to it, pointing up and
    // towards the low edge.
    face(m, {{-h, -h, -h}, {-h, h, h}, {h, h, h}, {h, -h, -h}}, glm::normalize(glm::vec3(0, 1, -1)));
    face(m, {{h, -h, -h}, {h, h, h}, {h, -h, h}}, {1, 0, 0});
    face(m, {{-h, -h, h}, {-h, h, h}, {-h, -h, -h}}, {-1, 0, 0});
}

// A UV sphere of radius 0.5 from the top pole down `rings` of `totalRings` rings (all of them for
// a sphere, half for a dome).
void buildSphere(MeshData& m, int segments, int totalRings, int rings) {
    std::uint16_t first = vertexIndex(m);
    for (int ring = 0; ring <= rings; ++ring) {
        // Dividing by totalRings rather than rings is what stops a dome at the equator: ring 5 of
        // 10 gives a polar angle of π/2, so y = 0.
        float polar = std::numbers::pi_v<float> * float(ring) / float(totalRings); // 0 at +y
        // The last column repeats the positions of the first, so the index code can use the next
        // column without wrapping around.
        for (int seg = 0; seg <= segments; ++seg) {
            float azimuth = kTau * float(seg) / float(segments);
            glm::vec3 n(std::sin(polar) * std::cos(azimuth), std::cos(polar),
                        std::sin(polar) * std::sin(azimuth));
            m.vertices.push_back({n * 0.5f, n});
        }
    }
    const int row = segments + 1;
    for (int ring = 0; ring < rings; ++ring) {
        for (int seg = 0; seg < segments; ++seg) {
            // a and c are neighbours on the upper ring, with b and d directly below them. With 20
            // segments a row is 21 vertices long, so b is a + 21.
            auto a = static_cast<std::uint16_t>(first + ring * row + seg);
            auto b = static_cast<std::uint16_t>(a + row);
            auto c = static_cast<std::uint16_t>(a + 1);
            auto d = static_cast<std::uint16_t>(b + 1);
            if (ring != 0) triangle(m, a, c, b);              // the top ring is a fan
            // Compares with totalRings, not rings: a dome's last row ends at the equator instead
            // of a pole and needs both triangles. At a real pole one of the two would have no
            // area.
            if (ring != totalRings - 1) triangle(m, c, d, b); // so is the bottom one
        }
    }
}

// The side of a unit cylinder (diameter 1, height 1, axis y).
void buildTubeSide(MeshData& m, int segments) {
    std::uint16_t first = vertexIndex(m);
    for (int seg = 0; seg <= segments; ++seg) {
        float a = kTau * float(seg) / float(segments);
        glm::vec3 n(std::cos(a), 0.f, std::sin(a));
        // Vertices go in pairs, bottom then top, so even offsets from first are the lower edge and
        // odd ones the upper. The ends stay open.
        m.vertices.push_back({n * 0.5f + glm::vec3(0, -0.5f, 0), n});
        m.vertices.push_back({n * 0.5f + glm::vec3(0, 0.5f, 0), n});
    }
    for (int seg = 0; seg < segments; ++seg) {
        auto lo = static_cast<std::uint16_t>(first + seg * 2);
        triangle(m, lo, static_cast<std::uint16_t>(lo + 1), static_cast<std::uint16_t>(lo + 2));
        triangle(m, static_cast<std::uint16_t>(lo + 2), static_cast<std::uint16_t>(lo + 1),
                 static_cast<std::uint16_t>(lo + 3));
    }
}

// Adds a flat disc at height y, whose sign also picks the facing. It has its own rim vertices
// because those of the tube side carry sideways normals.
void buildCap(MeshData& m, int segments, float y) {
    glm::vec3 normal(0.f, y > 0.f ? 1.f : -1.f, 0.f);
    std::uint16_t center = vertexIndex(m);
    m.vertices.push_back({{0.f, y, 0.f}, normal});
    for (int seg = 0; seg <= segments; ++seg) {
        float a = kTau * float(seg) / float(segments);
        m.vertices.push_back({{0.5f * std::cos(a), y, 0.5f * std::sin(a)}, normal});
    }
    for (int seg = 0; seg < segments; ++seg) {
        auto p = static_cast<std::uint16_t>(center + 1 + seg);
        // Growing angles run from +x towards +z, which is clockwise seen from above, so the upper
        // cap swaps the two rim corners to face up.
        if (y > 0.f)
            triangle(m, center, static_cast<std::uint16_t>(p + 1), p);
        else
            triangle(m, center, p, static_cast<std::uint16_t>(p + 1));
    }
}

void buildCylinder(MeshData& m, int segments) {
    buildTubeSide(m, segments);
    buildCap(m, segments, 0.5f);
    buildCap(m, segments, -0.5f);
}

// Both sides, so a quad shows whichever way it faces: front towards -z, back towards +z.
void buildQuad(MeshData& m) {
    const float h = 0.5f;
    // The two faces cover the same square with opposite corner order and separate vertices, as
    // their normals differ.
    face(m, {{-h, -h, 0}, {-h, h, 0}, {h, h, 0}, {h, -h, 0}}, {0, 0, -1});
    face(m, {{h, -h, 0}, {h, h, 0}, {-h, h, 0}, {-h, -h, 0}}, {0, 0, 1});
}

} // namespace

// A value outside the enum matches no case and yields an empty mesh.
MeshData buildPrimitiveMesh(PrimitiveMesh mesh) {
    MeshData m;
    const int fine = kRoundSegments, coarse = kCoarseRoundSegments;
    switch (mesh) {
    case PrimitiveMesh::Box:
        buildBox(m);
        break;
    case PrimitiveMesh::Ramp:
        buildRamp(m);
        break;
    case PrimitiveMesh::Quad:
        buildQuad(m);
        break;
    case PrimitiveMesh::Sphere:
        buildSphere(m, fine, kSphereRings, kSphereRings);
        break;
    case PrimitiveMesh::Cylinder:
        buildCylinder(m, fine);
        break;
    case PrimitiveMesh::Tube:
        buildTubeSide(m, fine);
        break;
    case PrimitiveMesh::Dome:
        // Half the rings reach y = 0 only if the total is even, which holds for both 10 and 6; an
        // odd total would end the dome short of the equator and leave a gap against the tube.
        buildSphere(m, fine, kSphereRings, kSphereRings / 2);
        break;
    case PrimitiveMesh::CoarseSphere:
        buildSphere(m, coarse, kCoarseSphereRings, kCoarseSphereRings);
        break;
    case PrimitiveMesh::CoarseCylinder:
        buildCylinder(m, coarse);
        break;
    case PrimitiveMesh::CoarseTube:
        buildTubeSide(m, coarse);
        break;
    case PrimitiveMesh::CoarseDome:
        buildSphere(m, coarse, kCoarseSphereRings, kCoarseSphereRings / 2);
        break;
    }
    return m;
}

// Coarse meshes fall under the default along with the flat ones, so applying this twice gives the
// same result as once.
PrimitiveMesh coarseVersion(PrimitiveMesh mesh) {
    switch (mesh) {
    case PrimitiveMesh::Sphere:
        return PrimitiveMesh::CoarseSphere;
    case PrimitiveMesh::Cylinder:
        return PrimitiveMesh::CoarseCylinder;
    case PrimitiveMesh::Tube:
        return PrimitiveMesh::CoarseTube;
    case PrimitiveMesh::Dome:
        return PrimitiveMesh::CoarseDome;
    default:
        return mesh;
    }
}

// Kept in step with the enum by hand: a new mesh kind without a case here is reported as
// "Unknown".
const char* primitiveMeshName(PrimitiveMesh mesh) {
    switch (mesh) {
    case PrimitiveMesh::Box:
        return "Box";
    case PrimitiveMesh::Ramp:
        return "Ramp";
    case PrimitiveMesh::Quad:
        return "Quad";
    case PrimitiveMesh::Sphere:
        return "Sphere";
    case PrimitiveMesh::Cylinder:
        return "Cylinder";
    case PrimitiveMesh::Tube:
        return "Tube";
    case PrimitiveMesh::Dome:
        return "Dome";
    case PrimitiveMesh::CoarseSphere:
        return "CoarseSphere";
    case PrimitiveMesh::CoarseCylinder:
        return "CoarseCylinder";
    case PrimitiveMesh::CoarseTube:
        return "CoarseTube";
    case PrimitiveMesh::CoarseDome:
        return "CoarseDome";
    }
    return "Unknown";
}

} // namespace strike
