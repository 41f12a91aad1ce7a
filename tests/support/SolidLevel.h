#pragma once
// Small static levels for tests: solid boxes as colliders, and a square floor with one wall that
// is both baked into the navmesh and present as colliders.

#include "platform/core/Scene.h"
#include "platform/nav/NavGeometry.h"
#include "platform/nav/NavMesh.h"
#include "platform/physics/BoxCollider.h"

#include <glm/vec3.hpp>
#include <string>

namespace strike::test {

inline GameObject& solidBox(Scene& scene, const std::string& name, const glm::vec3& at, const glm::vec3& size,
                            int layer = 0) {
    GameObject& o = scene.createObject(name);
    o.setLayer(layer);
    o.transform().setPosition(at);
    o.addComponent<BoxCollider>(size);
    return o;
}

// A floor slab whose top is at y 0, `floorHalf` each way from the origin, and one wall box.
// False when the navmesh did not bake.
inline bool bakeFloorAndWall(Scene& scene, float floorHalf, const glm::vec3& wallCenter,
                             const glm::vec3& wallHalf) {
    NavGeometry g;
    g.addBox({0.f, -0.25f, 0.f}, {floorHalf, 0.25f, floorHalf});
    g.addBox(wallCenter, wallHalf);
    if (!NavMesh::of(scene).bake(g)) return false;
    solidBox(scene, "Floor", {0.f, -0.25f, 0.f}, glm::vec3(2.f * floorHalf, 0.5f, 2.f * floorHalf));
    solidBox(scene, "Wall", wallCenter, wallHalf * 2.f);
    return true;
}

} // namespace strike::test
