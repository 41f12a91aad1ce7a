/*
 * Checks which mesh instances SceneDrawList gathers from the engine's scenes for a given view, and
 * what each instance holds. Tests fill the scene with renderers or an explosion, call build, then
 * read the opaque lists per mesh, the transparent list and the counters. Each build starts afresh
 * from the current scene, so a test may change the scene or the detail scale and build again.
 */
#include "platform/graphics/SceneDrawList.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/graphics/VisualEffects.h"
#include "tests/support/FixedStep.h"
#include "tests/support/QuietLog.h"

#include <gtest/gtest.h>

namespace strike {
namespace {

// Sets up an engine with one camera left at its default pose; the tests place things at positive z
// to be seen and at negative z to be behind it. Members are destroyed in reverse order, so quiet
// outlives the engine and covers its teardown too. The camera pointer is borrowed from the scene
// object made in SetUp.
class SceneDrawListTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject& eye = engine.scene().createObject("Eye");
        eye.setTag("MainCamera");
        camera = &eye.addComponent<Camera>();
    }
    MeshRenderer& place(const char* name, glm::vec3 position, MeshShape shape = MeshShape::Box,
                        glm::vec4 color = glm::vec4(1.f), Scene* scene = nullptr) {
        GameObject& o = (scene ? *scene : engine.scene()).createObject(name);
        o.transform().setPosition(position);
        return o.addComponent<MeshRenderer>(shape, glm::vec3(1.f), color);
    }
    // The matrix is recomputed on each call from the camera's current pose. Leaving pixelsPerUnit
    // at 0 turns the choice of coarse meshes off, so shape counts don't depend on distance.
    void build(float pixelsPerUnit = 0.f) {
        glm::mat4 vp = camera->projectionMatrix(16.f / 9.f) * camera->viewMatrix();
        list.build(engine, vp, camera->transform().position(), pixelsPerUnit);
    }
    std::size_t opaqueCount(PrimitiveMesh mesh) const { return list.opaque(mesh).size(); }

    test::QuietLog quiet;
    Engine engine;
    Camera* camera = nullptr;
    SceneDrawList list;
};

// Of the ten renderers two are drawn, two fall outside the view and six are in neither count,
// because being hidden, disabled, inactive, fully transparent or flat rules them out without
// counting as culled.
TEST_F(SceneDrawListTest, TakesEveryShownRendererOfBothScenesAndCullsTheRest) {
    place("Ahead", {0, 0, 10});
    place("Kept", {1, 0, 10}, MeshShape::Box, glm::vec4(1.f), &engine.persistentScene());
    place("Behind", {0, 0, -10});
    place("Beyond far", {0, 0, 900});
    place("Hidden", {0, 0, 10}).visible = false;
    place("Disabled", {0, 0, 10}).setEnabled(false);
    place("Inactive", {0, 0, 10}).gameObject().setActive(false);
    place("Invisible colour", {0, 0, 10}, MeshShape::Box, {1, 1, 1, 0});
    place("Flat", {0, 0, 10}).size = {0, 1, 1};
    GameObject& parent = engine.scene().createObject("Parent");
    parent.setActive(false);
    // The child is active itself; only its parent's state keeps it out.
    GameObject& child = engine.scene().createObject("Child", &parent.transform());
    child.addComponent<MeshRenderer>();

    build();
    EXPECT_EQ(opaqueCount(PrimitiveMesh::Box), 2u);
    EXPECT_EQ(list.culledCount(), 2u);
    EXPECT_EQ(list.drawnCount(), 2u);
}

// The box is 4 · 2 = 8 long in x from size and local scale together. The yaw about y leaves the
// offset's height alone, so the translation's y stays 1.
TEST_F(SceneDrawListTest, InstancesCarryTheWorldPoseSizeOffsetAndNormalMatrix) {
    MeshRenderer& r = place("Wall", {0, 0, 10});
    r.size = {4, 2, 1};
    r.offset = {0, 1, 0};
    r.unlit = true;
    r.transform().setLocalScale({2, 1, 1});
    r.transform().setEulerAngles({0, 90, 0});
    GameObject& capsuleObject = engine.scene().createObject("Body");
    capsuleObject.transform().setPosition({0, 0, 5});
    capsuleObject.addComponent<MeshRenderer>(MeshShape::Capsule, glm::vec3(0.5f, 2.f, 0.5f));

    build();
    ASSERT_EQ(opaqueCount(PrimitiveMesh::Box), 1u);
    const MeshInstance& box = list.opaque(PrimitiveMesh::Box)[0];
    EXPECT_NEAR(box.model[3].y, 1.f, 1e-5f) << "offset applied";
    // Yawed 90°: the box's local x (8 long after size and scale) now runs along world -z... or +z.
    EXPECT_NEAR(std::abs(box.model[0].z), 8.f, 1e-4f);
    EXPECT_EQ(box.unlit, 1.f);
    // The normal matrix undoes the stretch: a +x face normal stays unit-scaled by 1/8.
    glm::vec3 n = glm::mat3(glm::vec3(box.normal0), glm::vec3(box.normal1), glm::vec3(box.normal2)) *
                  glm::vec3(1, 0, 0);
    EXPECT_NEAR(glm::length(n), 1.f / 8.f, 1e-5f);
    EXPECT_EQ(opaqueCount(PrimitiveMesh::Dome), 2u) << "capsule ends";
    EXPECT_EQ(opaqueCount(PrimitiveMesh::Tube), 1u) << "capsule shaft";
}

TEST_F(SceneDrawListTest, RoundShapesFarAwayUseTheirCoarseMeshes) {
    // 600 pixels per unit at distance 1: a 1-unit ball spans 2·0.5·√3·600/d pixels of bound.
    place("Near ball", {0, 0, 5}, MeshShape::Sphere);
    // By that formula the near ball spans about 208 pixels and the far one about 17, so the switch
    // to coarse meshes must lie between. The box at the same distance stays a plain Box.
    place("Far ball", {0, 0, 60}, MeshShape::Sphere);
    place("Far box", {0, 0, 60}, MeshShape::Box);
    place("Far pillar", {2, 0, 60}, MeshShape::Cylinder);
    build(600.f);
    EXPECT_EQ(opaqueCount(PrimitiveMesh::Sphere), 1u);
    EXPECT_EQ(opaqueCount(PrimitiveMesh::CoarseSphere), 1u);
    EXPECT_EQ(opaqueCount(PrimitiveMesh::CoarseCylinder), 1u);
    EXPECT_EQ(opaqueCount(PrimitiveMesh::Box), 1u);
    // Both balls count as fine now; a total of 2 rather than 3 also shows that the earlier build's
    // instances are gone.
    build(0.f);
    EXPECT_EQ(opaqueCount(PrimitiveMesh::Sphere), 2u) << "no detail scale: always fine";
}

TEST_F(SceneDrawListTest, SeeThroughInstancesAndExplosionsAreSortedFarToNear) {
    place("Near glass", {0, 0, 5}, MeshShape::Quad, {1, 1, 1, 0.5f});
    place("Far glass", {0, 0, 50}, MeshShape::Quad, {1, 1, 1, 0.5f});
    VisualEffects::of(engine.scene()).explosion({0, 0, 20}, 2.f, 1.f);
    test::tickFrames(engine);

    build();
    // Two panes plus two spheres for the one explosion. Its distance of about 20 puts the spheres
    // between the panes at 50 and 5, hence the sphere expected at index 1.
    ASSERT_EQ(list.transparent().size(), 4u);
    for (std::size_t i = 1; i < list.transparent().size(); ++i)
        EXPECT_GE(list.transparent()[i - 1].distance, list.transparent()[i].distance);
    EXPECT_EQ(list.transparent()[1].mesh, PrimitiveMesh::Sphere);
    EXPECT_EQ(list.transparent()[1].instance.unlit, 1.f);
    EXPECT_EQ(opaqueCount(PrimitiveMesh::Quad), 0u);
}

TEST_F(SceneDrawListTest, AnExplosionGrowsAndFadesOverItsLife) {
    VisualEffects::of(engine.scene()).explosion({0, 0, 20}, 4.f, 1.f);
    float radius[2], alpha[2];
    for (int i = 0; i < 2; ++i) {
        build();
        ASSERT_EQ(list.transparent().size(), 2u);
        const MeshInstance& outer = list.transparent()[0].instance;
        // The first model column is the ball's scaled x axis, a full diameter long, so half its
        // length is the radius.
        radius[i] = glm::length(glm::vec3(outer.model[0])) * 0.5f;
        alpha[i] = outer.color.a;
        // Thirty frames pass between the two measurements, and the explosion must still be alive
        // at the second, or the size check above stops the test.
        test::tickFrames(engine, 30);
    }
    EXPECT_GT(radius[1], radius[0]);
    EXPECT_LE(radius[1], 4.f);
    EXPECT_LT(alpha[1], alpha[0]);
}

} // namespace
} // namespace strike
