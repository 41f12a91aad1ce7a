#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/MathUtil.h"
#include "tests/support/QuietLog.h"

#include <functional>
#include <glm/gtc/epsilon.hpp>
#include <gtest/gtest.h>

namespace strike::test {
namespace {

void expectNear(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Transform, EulerConventions) {
    struct Case {
        glm::vec3 euler;
        glm::vec3 forward;
    };
    // Positive yaw turns right, positive pitch looks down.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 1}},
        {{0, 90, 0}, {1, 0, 0}},
        {{0, -90, 0}, {-1, 0, 0}},
        {{90, 0, 0}, {0, -1, 0}},
        {{-45, 180, 0}, {0, 0.70710678f, -0.70710678f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.euler.x << "," << c.euler.y << "," << c.euler.z);
        expectNear(math::fromEuler(c.euler) * glm::vec3(0, 0, 1), c.forward);
    }
}

TEST(Transform, EulerRoundTripsIntoZeroTo360) {
    const glm::vec3 cases[] = {{10, 20, 30}, {-30, 45, 0}, {0, 270, -10}, {80, -100, 5}, {0, 359, 0}};
    for (const glm::vec3& e : cases) {
        glm::vec3 back = math::toEuler(math::fromEuler(e));
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.f);
            EXPECT_LT(back[i], 360.f);
        }
        // Same rotation (an Euler triple is not unique, the rotation is).
        EXPECT_LT(math::angle(math::fromEuler(back), math::fromEuler(e)), 0.01f);
    }
}

TEST(Transform, ParentingComposesAndKeepsWorldPoseWhenAsked) {
    Engine engine;
    Scene& scene = engine.scene();
    Transform& parent = scene.createObject("P").transform();
    Transform& child = scene.createObject("C").transform();
    parent.setPosition({10, 0, 0});
    parent.setEulerAngles({0, 90, 0});
    parent.setLocalScale({2, 2, 2});
    child.setPosition({0, 1, 0});

    child.setParent(&parent, true);
    expectNear(child.position(), {0, 1, 0});
    expectNear(parent.transformPoint(child.localPosition()), {0, 1, 0});

    child.setParent(nullptr);
    child.setParent(&parent, false); // keeps local values: local (0,1,0) scaled by 2
    expectNear(child.position(), {10, 2, 0});
    child.setLocalPosition({0, 0, 1}); // parent forward is +x
    expectNear(child.position(), {12, 0, 0});
    expectNear(child.forward(), {1, 0, 0});

    std::uint64_t v = child.version();
    parent.setPosition({0, 0, 0});
    EXPECT_NE(child.version(), v) << "a parent's move changes the child's world pose";
    expectNear(child.position(), {2, 0, 0});

    {
        QuietLog quiet;
        parent.setParent(&child);
        EXPECT_EQ(parent.parent(), nullptr);
        EXPECT_TRUE(Log::contains("cannot become a child of its own descendant"));
    }

    // Re-parenting under an object that moved less often still reads as a change.
    Transform& other = scene.createObject("Q").transform();
    other.setPosition({20, 0, 0});
    v = child.version();
    child.setParent(&other, false);
    EXPECT_NE(child.version(), v);
}

// The unscaled flag lets readers skip the lossy scale; it must follow every scale and re-parent
// up the chain, and agree with the lossy scale after each step.
TEST(Transform, UnscaledFollowsEveryScaleAndReparentUpTheChain) {
    Engine engine;
    Scene& scene = engine.scene();
    Transform& root = scene.createObject("Root").transform();
    Transform& model = scene.createObject("Model", &root).transform();
    Transform& limb = scene.createObject("Limb", &model).transform();
    Transform& scaled = scene.createObject("Scaled").transform();
    scaled.setLocalScale({1, 3, 1});
    struct Step {
        const char* label;
        std::function<void()> change;
        bool unscaled;
        glm::vec3 lossy;
    };
    const Step steps[] = {
        {"a fresh chain", [] {}, true, {1, 1, 1}},
        {"the root scaled",
         [&] {
             root.setLocalScale({2, 2, 2});
         },
         false,
         {2, 2, 2}},
        {"the root moved while scaled",
         [&] {
             root.setPosition({1, 2, 3});
         },
         false,
         {2, 2, 2}},
        {"the root back to 1",
         [&] {
             root.setLocalScale({1, 1, 1});
         },
         true,
         {1, 1, 1}},
        {"the limb itself flipped",
         [&] {
             limb.setLocalScale({-1, 1, 1});
         },
         false,
         {-1, 1, 1}},
        {"the limb back to 1",
         [&] {
             limb.setLocalScale({1, 1, 1});
         },
         true,
         {1, 1, 1}},
        {"the model under a scaled parent", [&] { model.setParent(&scaled, false); }, false, {1, 3, 1}},
        {"the model back, keeping its world scale", [&] { model.setParent(&root, true); }, false, {1, 3, 1}},
        {"the model's kept scale undone",
         [&] {
             model.setLocalScale({1, 1, 1});
         },
         true,
         {1, 1, 1}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.label);
        step.change();
        EXPECT_EQ(limb.unscaled(), step.unscaled);
        expectNear(limb.lossyScale(), step.lossy);
        (void)limb.position(); // a clean chain must still see the next change
    }
}

TEST(Transform, FindByPathAndSceneFindRespectsActivity) {
    Engine engine;
    Scene& scene = engine.scene();
    GameObject& hud = scene.createObject("HUD");
    GameObject& panel = scene.createObject("Panel", &hud.transform());
    GameObject& fire = scene.createObject("Fire", &panel.transform());
    fire.setTag("Button");
    EXPECT_EQ(hud.transform().find("Panel/Fire"), &fire.transform());
    EXPECT_EQ(scene.find("HUD/Panel/Fire"), &fire);
    EXPECT_EQ(scene.findWithTag("Button"), &fire);
    panel.setActive(false);
    EXPECT_EQ(scene.find("Fire"), nullptr);
    EXPECT_EQ(scene.findWithTag("Button"), nullptr);
    EXPECT_EQ(scene.findIncludingInactive("Fire"), &fire);
    EXPECT_FALSE(fire.activeInHierarchy());
    EXPECT_TRUE(fire.activeSelf());
}

} // namespace
} // namespace strike::test
