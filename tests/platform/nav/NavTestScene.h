#pragma once
// Small navigation fixtures built in code: a 20 x 20 floor slab whose top is at y = 0, with a
// 2 x 2 pillar (3 high) in the middle, and an engine whose active scene holds the baked mesh.

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "tests/support/FixedStep.h"
#include "tests/support/QuietLog.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace strike::test {

inline constexpr float kFrame = kFixedStep;
inline constexpr float kFloorHalf = 10.f;
inline constexpr float kPillarHalf = 1.f;
// Where the baked mesh stops, for the default agent radius (0.5) and cell size (0.2): the mesh
// keeps the radius from walls and drops, plus up to a cell for the voxel the edge falls in.
inline constexpr float kFloorEdge = kFloorHalf - 0.7f;
inline constexpr float kPillarFace = kPillarHalf + 0.7f;
inline constexpr float kEdgeTolerance = 0.15f;

// A floor slab 0.5 thick with its top at y = 0, centred on (centerX, 0, centerZ).
inline void addFloor(NavGeometry& g, float half, float centerX = 0.f, float centerZ = 0.f) {
    g.addBox({centerX, -0.25f, centerZ}, {half, 0.25f, half});
}

inline NavGeometry floorWithPillar(float floorHalf = kFloorHalf) {
    NavGeometry g;
    addFloor(g, floorHalf);
    g.addBox({0.f, 1.5f, 0.f}, {kPillarHalf, 1.5f, kPillarHalf});
    return g;
}

class NavScene : public ::testing::Test {
protected:
    void SetUp() override { mesh = &NavMesh::of(engine.scene()); }

    bool bakeFloorWithPillar(float floorHalf = kFloorHalf) { return mesh->bake(floorWithPillar(floorHalf)); }

    NavMeshAgent& spawnAgent(const glm::vec3& at, const std::string& name = "Agent") {
        GameObject& object = engine.scene().createObject(name);
        object.transform().setPosition(at);
        return object.addComponent<NavMeshAgent>();
    }

    void tick(int frames) { tickFrames(engine, frames); }
    // Ticks until `done` holds (checked after each frame); returns the frames ticked, or -1.
    int tickUntil(const std::function<bool()>& done, int maxFrames) {
        return test::tickUntil(engine, done, maxFrames);
    }

    QuietLog quiet;
    Engine engine;
    NavMesh* mesh = nullptr;
};

} // namespace strike::test
