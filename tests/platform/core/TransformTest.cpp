/*
 * Checks the transform hierarchy from single rotations up to whole chains: Euler angles,
 * re-parenting, composed world poses, the unscaled flag and lookup by name. World values depend on
 * the ancestors as well as on the transform itself, so most of these tests change a parent and
 * then read a child. Much of this compares within a tolerance, but the composed pose is compared
 * bit for bit with a reference built here from glm's operators. Several tests carry state from one
 * step to the next, so their steps can't be reordered freely.
 */
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/MathUtil.h"
#include "tests/support/QuietLog.h"

#include <cstring>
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
    // The last case combines both turns: yaw 180 faces -z, and pitch -45 then lifts the view by
    // half a right angle, giving 0.707 in y and -0.707 in z.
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
            // The upper end is left out, so a full turn has to read as 0. The inputs hold negative
            // angles on purpose: a roll of -10 has to return in a form such as 350.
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

    // Keeping the world pose rewrites the local one. The child lies at (-10, 1, 0) from the
    // parent; undoing the yaw of 90 and the scale of 2 gives a local position of (0, 0.5, -5).
    child.setParent(&parent, true);
    expectNear(child.position(), {0, 1, 0});
    expectNear(parent.transformPoint(child.localPosition()), {0, 1, 0});

    // Detaching without the second argument keeps the world pose, which is what brings the local
    // position back to (0, 1, 0) for the next step.
    child.setParent(nullptr);
    child.setParent(&parent, false); // keeps local values: local (0,1,0) scaled by 2
    expectNear(child.position(), {10, 2, 0});
    // One unit along local z is doubled by the parent's scale and turned onto +x, so 10 becomes
    // 12.
    child.setLocalPosition({0, 0, 1}); // parent forward is +x
    expectNear(child.position(), {12, 0, 0});
    expectNear(child.forward(), {1, 0, 0});

    // Code that caches by version relies on this: the child's own values stay untouched, yet its
    // number has to differ once an ancestor moves.
    std::uint64_t v = child.version();
    parent.setPosition({0, 0, 0});
    EXPECT_NE(child.version(), v) << "a parent's move changes the child's world pose";
    expectNear(child.position(), {2, 0, 0});

    {
        QuietLog quiet;
        // Accepting this would close a loop in which each is the other's ancestor, so the call is
        // refused and the parent stays a root.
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

// The world pose is glm's affine composition of the local values, to the last bit: hit volumes
// and everything the autoplay does are built from these floats, so a faster recompute may not move
// a single one. The reference below is that composition written with glm's own operators.
struct GlmPose {
    glm::mat4 world{1.f};
    glm::quat rotation{1.f, 0.f, 0.f, 0.f};
};

// Needs the parent's pose finished first, so callers go from the root down. A null parent means a
// root, whose world pose is its local one, with the rotation passed on without another normalise.
GlmPose glmCompose(const GlmPose* parent, const Transform& t) {
    const glm::mat3 r = glm::mat3_cast(t.localRotation());
    const glm::vec3& s = t.localScale();
    const glm::mat4 local(glm::vec4(r[0] * s.x, 0.f), glm::vec4(r[1] * s.y, 0.f), glm::vec4(r[2] * s.z, 0.f),
                          glm::vec4(t.localPosition(), 1.f));
    if (!parent) return {local, t.localRotation()};
    GlmPose out;
    const glm::mat4& p = parent->world;
    // The order of the sums is part of the reference, since float addition rounds differently when
    // regrouped. The parent's fourth column is left out here, as its weight is 0 and adding that
    // zero could turn a -0 into +0; the position column below takes it whole.
    for (int c = 0; c < 3; ++c)
        out.world[c] = p[0] * local[c].x + p[1] * local[c].y + p[2] * local[c].z;
    out.world[3] = p[0] * local[3].x + p[1] * local[3].y + p[2] * local[3].z + p[3];
    out.rotation = glm::normalize(parent->rotation * t.localRotation());
    return out;
}

// Stricter than ==, which treats 0 and -0 as equal. It suits types made of floats without padding,
// as stray padding bytes would be compared too.
template <typename T> bool sameBits(const T& a, const T& b) { return std::memcmp(&a, &b, sizeof(T)) == 0; }

TEST(Transform, WorldPoseIsGlmsCompositionOfTheLocalValuesToTheLastBit) {
    struct Local {
        glm::vec3 position;
        glm::quat rotation; // normalised by the setter
        glm::vec3 scale;
    };
    // Each row: root, middle, leaf. Turns about every axis, a signed zero, uneven, negative and
    // tiny scales, far positions.
    const Local rows[][3] = {
        {{{0, 0, 0}, {1, 0, 0, 0}, {1, 1, 1}},
         {{0, 0.9f, 0}, {1, 0, 0, 0}, {1, 1, 1}},
         {{0.2f, 1.1f, 0}, {1, 0, 0, 0}, {1, 1, 1}}},
        {{{12.5f, -0.f, 3.25f}, {0.7f, 0.f, 0.71f, 0.f}, {1, 1, 1}},
         {{0, 0.9f, 0}, {0.99f, 0.f, 0.12f, -0.f}, {1, 1, 1}},
         {{-0.26f, 1.18f, 0.01f}, {0.96f, -0.28f, 0.f, 0.f}, {1, 1, 1}}},
        {{{-431.7f, 2.f, 917.3f}, {0.3f, -0.5f, 0.6f, 0.55f}, {2.f, 0.5f, 3.f}},
         {{1.f, -2.f, 0.5f}, {-0.2f, 0.9f, 0.1f, -0.3f}, {-1.f, 1.f, 1.f}},
         {{0.3f, 0.7f, -1.1f}, {0.5f, 0.5f, -0.5f, 0.5f}, {1e-3f, 7.f, 1.f}}},
        {{{1e4f, -1e4f, 3e3f}, {0.f, 0.f, 0.f, 1.f}, {1, 1, 1}},
         {{-0.f, 0.f, -0.f}, {0.f, 1.f, 0.f, 0.f}, {1, 1, 1}},
         {{1.f / 3.f, 2.f / 3.f, -5.f / 7.f}, {0.f, 0.f, 1.f, 0.f}, {1, 1, 1}}},
    };
    Engine engine;
    Scene& scene = engine.scene();
    Transform& root = scene.createObject("Root").transform();
    Transform& middle = scene.createObject("Middle", &root).transform();
    Transform& leaf = scene.createObject("Leaf", &middle).transform();
    Transform* chain[] = {&root, &middle, &leaf};
    for (std::size_t row = 0; row < std::size(rows); ++row) {
        SCOPED_TRACE(::testing::Message() << "row " << row);
        // All three levels are set before any pose is read, and the same transforms serve each
        // row, so from the second row on a stale cached pose would show up.
        for (int i = 0; i < 3; ++i) {
            const Local& l = rows[row][i];
            chain[i]->setLocalPositionAndRotation(l.position, l.rotation);
            chain[i]->setLocalScale(l.scale);
        }
        GlmPose expected[3];
        for (int i = 0; i < 3; ++i) {
            // Reads the values back from the transform instead of the table, because the setter
            // has normalised the rotation and the raw row would give other bits.
            expected[i] = glmCompose(i > 0 ? &expected[i - 1] : nullptr, *chain[i]);
            SCOPED_TRACE(::testing::Message() << "level " << i);
            EXPECT_TRUE(sameBits(chain[i]->localToWorld(), expected[i].world));
            EXPECT_TRUE(sameBits(chain[i]->rotation(), expected[i].rotation));
            // No component is zero, so each column of the matrix has a part in the result.
            const glm::vec3 point(0.25f, -0.5f, 1.5f);
            EXPECT_TRUE(sameBits(chain[i]->transformPoint(point),
                                 glm::vec3(expected[i].world * glm::vec4(point, 1.f))));
        }
    }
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
    // Uneven on purpose: the 3 in y alone makes it plain in the lossy scale whose scale has
    // reached the limb.
    scaled.setLocalScale({1, 3, 1});
    struct Step {
        const char* label;
        std::function<void()> change;
        bool unscaled;
        glm::vec3 lossy;
    };
    // Each step builds on the state the one before left behind, and the limb is the one read
    // throughout, even where the change is made two levels above it.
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
             // A mirror has size one on each axis but still counts as scaled, so a test on
             // magnitudes would not be enough for the flag.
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
             // Keeping the world scale moved the 3 into the model's own local scale, since the
             // root is back at 1; setting it to ones makes the chain unscaled again.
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
    // This path starts below the transform it is asked of, whereas the scene's path starts with
    // the root object's name.
    EXPECT_EQ(hud.transform().find("Panel/Fire"), &fire.transform());
    EXPECT_EQ(scene.find("HUD/Panel/Fire"), &fire);
    EXPECT_EQ(scene.findWithTag("Button"), &fire);
    panel.setActive(false);
    // The button's own flag is still set, but its inactive parent hides it from the ordinary
    // searches, by name and by tag alike.
    EXPECT_EQ(scene.find("Fire"), nullptr);
    EXPECT_EQ(scene.findWithTag("Button"), nullptr);
    EXPECT_EQ(scene.findIncludingInactive("Fire"), &fire);
    EXPECT_FALSE(fire.activeInHierarchy());
    EXPECT_TRUE(fire.activeSelf());
}

} // namespace
} // namespace strike::test
