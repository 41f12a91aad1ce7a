/*
 * Exercises the scalar helpers, the look rotation, the Euler memo and the seeded generator against
 * fixed tables and against each other. The scalar cases compare with worked values, while the look
 * rotation is judged by where it sends the axes, so no particular quaternion has to be written
 * down. The memo is held against a fresh conversion, and one generator against a twin with the
 * same seed that has to make the same draws in the same order.
 */
#include "platform/core/MathUtil.h"
#include "platform/core/EulerMemo.h"
#include "platform/core/Random.h"

#include <cstring>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

namespace strike::test {
namespace {

TEST(MathUtil, MoveTowardsLandsExactlyOnTheTarget) {
    struct Case {
        float from, to, step, expected;
    };
    // The step is a size without a sign: 0.9 plus 0.3 would pass 1 and is held there, and 0
    // towards -1 by 2 stops at -1.
    const Case cases[] = {
        {0, 1, 0.3f, 0.3f}, {0.9f, 1, 0.3f, 1}, {1, 0, 0.25f, 0.75f}, {5, 5, 1, 5}, {0, -1, 2, -1}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(math::moveTowards(c.from, c.to, c.step), c.expected);
}

TEST(MathUtil, SmoothDampConvergesWithoutOvershoot) {
    for (float target : {1.f, -3.f, 0.01f}) {
        // The velocity is the damper's memory between frames, so it has to outlive the inner loop
        // and start at rest for each target.
        float value = 0.f, velocity = 0.f;
        int frames = 0;
        // The tolerance scales with the target, so 0.01 has to be met within 0.0001; the frame
        // limit ends the loop if the value does not settle.
        while (std::fabs(value - target) > 0.01f * std::fabs(target) && frames < 1000) {
            value = math::smoothDamp(value, target, velocity, 0.15f, 1.f / 60.f);
            // Dividing by the target makes one check serve both signs: for -3, a value of -3.3
            // gives 1.1 and fails.
            EXPECT_LE(value / target, 1.f + 1e-6f) << "never past the target";
            ++frames;
        }
        EXPECT_LT(frames, 60) << "0.15 s smoothing settles well within a second";
    }
}

TEST(MathUtil, AngleHelpers) {
    // The angle is brought into the half turn around zero before it is limited: -370 becomes -10
    // and fits, while 90 is cut to 60.
    EXPECT_FLOAT_EQ(math::clampAngle(-370.f, -60.f, 60.f), -10.f);
    EXPECT_FLOAT_EQ(math::clampAngle(400.f, -60.f, 60.f), 40.f);
    EXPECT_FLOAT_EQ(math::clampAngle(90.f, -60.f, 60.f), 60.f);
    // The difference is the short way round with its sign: from 350 up to 10 is +20 through 360,
    // not -340.
    EXPECT_FLOAT_EQ(math::deltaAngle(350.f, 10.f), 20.f);
    EXPECT_FLOAT_EQ(math::deltaAngle(10.f, 350.f), -20.f);
    EXPECT_FLOAT_EQ(math::wrapAngle360(-90.f), 270.f);
}

// A look rotation turns +z onto the direction looked along and keeps +x level under the given up,
// also when the direction is that up itself or is a zero vector.
TEST(MathUtil, LookRotationFacesAlongTheDirectionForEveryUp) {
    struct Case {
        glm::vec3 forward, up;
    };
    const Case cases[] = {
        {{0.f, 0.f, 1.f}, {0.f, 1.f, 0.f}},   {{10.f, 0.f, 1.f}, {0.f, 1.f, 0.f}},
        {{-3.f, 2.f, -4.f}, {0.f, 1.f, 0.f}}, {{0.f, 5.f, 0.f}, {0.f, 1.f, 0.f}}, // straight up
        {{0.f, -2.f, 0.f}, {0.f, 1.f, 0.f}},  {{0.f, 0.f, 3.f}, {0.f, 0.f, 1.f}}, // along z, z up
        {{1.f, 2.f, 3.f}, {1.f, 0.f, 0.f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.forward.x << ", " << c.forward.y << ", " << c.forward.z);
        const glm::quat q = math::lookRotation(c.forward, c.up);
        EXPECT_NEAR(glm::length(q), 1.f, 1e-5f);
        const glm::vec3 along = q * glm::vec3(0.f, 0.f, 1.f), dir = glm::normalize(c.forward);
        EXPECT_NEAR(along.x, dir.x, 1e-5f);
        EXPECT_NEAR(along.y, dir.y, 1e-5f);
        EXPECT_NEAR(along.z, dir.z, 1e-5f);
        const glm::vec3 right = q * glm::vec3(1.f, 0.f, 0.f);
        EXPECT_NEAR(glm::length(right), 1.f, 1e-5f);
        // With the direction along the up, the cross product vanishes and up no longer singles out
        // a right axis, so the level check is left out.
        if (glm::length(glm::cross(c.up, dir)) > 1e-3f) {
            EXPECT_NEAR(glm::dot(right, c.up), 0.f, 1e-5f);
        }
    }
    EXPECT_EQ(math::lookRotation(glm::vec3(0.f), glm::vec3(0.f, 1.f, 0.f)), glm::quat(1.f, 0.f, 0.f, 0.f));
}

// A kept answer must be toEuler's for the very value asked: a repeat is served from the memo, any
// other value (a signed zero among them) is worked out again.
TEST(EulerMemo, AnswersAsToEulerDoesForEveryValueInTurn) {
    const glm::quat turned = math::fromEuler({10, 250, 30});
    // Compares equal to the quaternion before it in the sequence and differs just in the sign of
    // one zero, so a memo keyed on == would serve the earlier answer.
    const glm::quat signedZero(-0.f, 0.f, 1.f, 0.f);
    const glm::quat sequence[] = {
        turned,     turned,     math::fromEuler({0, 90, 0}),  turned, glm::quat(0.f, 0.f, 1.f, 0.f),
        signedZero, signedZero, glm::quat(1.f, 0.f, 0.f, 0.f)};
    math::EulerMemo memo;
    for (std::size_t i = 0; i < std::size(sequence); ++i) {
        SCOPED_TRACE(i);
        const glm::vec3 expected = math::toEuler(sequence[i]);
        const glm::vec3 seen = memo(sequence[i]);
        // Compares bytes, because == would accept a zero of the wrong sign.
        EXPECT_EQ(std::memcmp(&seen, &expected, sizeof seen), 0)
            << seen.x << " " << seen.y << " " << seen.z << " vs " << expected.x << " " << expected.y << " "
            << expected.z;
    }
}

TEST(Random, SameSeedSameRunAndRangesHold) {
    Random a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 1000; ++i) {
        float va = a.value();
        EXPECT_EQ(va, b.value());
        differs |= va != c.value();
        EXPECT_GE(va, 0.f);
        EXPECT_LE(va, 1.f);
        int r = a.range(3, 7);
        // Drawn just to keep b level with a; without it the next value() calls would compare
        // different places in the run.
        b.range(3, 7);
        EXPECT_GE(r, 3);
        EXPECT_LT(r, 7);
        EXPECT_LE(glm::length(a.insideUnitSphere()), 1.f);
        b.insideUnitSphere();
    }
    EXPECT_TRUE(differs);
    EXPECT_EQ(a.range(5, 5), 5) << "an empty range yields its bottom";
}

} // namespace
} // namespace strike::test
