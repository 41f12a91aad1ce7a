/*
 * Checks topHeightAt, boxContains, slopeDegrees and slabLength on hand-built records with exactly
 * known geometry. The box and ramp helpers build those records, and a table of top-height cases
 * drives the first test. Later tests use round triangle sides and points just inside or outside a
 * turned wall.
 */
#include "scenes/content/GeometryRecord.h"

#include <gtest/gtest.h>
#include <optional>

namespace strike::test {
namespace {

// Leaves kind and rise at the record's defaults, so ramp can start from this result and override
// both.
GeometryRecord box(glm::vec3 center, glm::vec3 size, float yaw) {
    GeometryRecord g;
    g.center = center;
    g.size = size;
    g.yaw = yaw;
    return g;
}

GeometryRecord ramp(glm::vec3 center, glm::vec3 size, float yaw, float rise) {
    GeometryRecord g = box(center, size, yaw);
    g.kind = GeometryRecord::Kind::Ramp;
    g.rise = rise;
    return g;
}

// One probe of topHeightAt at a point (x, z); nullopt in top means the point lies off the
// footprint, as z = 2.5 does beside a ramp 4 wide, which reaches only 2 from its centre.
struct TopCase {
    const char* what;
    GeometryRecord geometry;
    float x, z;
    std::optional<float> top;
};

// A 4 × 0.4 × 6 ramp rising 3 along +x (yaw 90): its top runs from about 0 at x = -3 to 3 at x = 3,
// plus the slab's half thickness measured straight up (0.2 / cos(atan(3 / 6)) ≈ 0.2236).
const TopCase kTopCases[] = {
    {"inside a plain box", box({0, 1, 0}, {4, 2, 4}, 0), 1.9f, -1.9f, 2.f},
    {"outside a plain box", box({0, 1, 0}, {4, 2, 4}, 0), 2.1f, 0.f, std::nullopt},
    {"a long box turned 90 degrees covers x, not z", box({0, 0, 0}, {1, 2, 10}, 90), 4.f, 0.f, 1.f},
    {"… and no longer covers z", box({0, 0, 0}, {1, 2, 10}, 90), 0.f, 4.f, std::nullopt},
    {"ramp, low end", ramp({0, 1.5f, 0}, {4, 0.4f, 6}, 90, 3), -3.f, 0.f, 1.5f - 1.5f + 0.2236f},
    {"ramp, middle", ramp({0, 1.5f, 0}, {4, 0.4f, 6}, 90, 3), 0.f, 1.f, 1.5f + 0.2236f},
    {"ramp, high end", ramp({0, 1.5f, 0}, {4, 0.4f, 6}, 90, 3), 3.f, -1.f, 3.f + 0.2236f},
    {"ramp, beside its width", ramp({0, 1.5f, 0}, {4, 0.4f, 6}, 90, 3), 0.f, 2.5f, std::nullopt},
};

TEST(GeometryRecord, TopHeightFollowsYawAndRampSlope) {
    for (const TopCase& c : kTopCases) {
        SCOPED_TRACE(c.what);
        const std::optional<float> top = topHeightAt(c.geometry, c.x, c.z);
        // ASSERT ends the test on a mismatch, so *c.top below is read only when both optionals
        // hold a value.
        ASSERT_EQ(top.has_value(), c.top.has_value());
        if (top) {
            EXPECT_NEAR(*top, *c.top, 1e-3f);
        }
    }
}

TEST(GeometryRecord, RampSlopeAndSlabLength) {
    // A run of 8 and a rise of 6 give a 6-8-10 triangle: atan(6 / 8) is about 36.87 degrees and
    // the slab is 10 long.
    const GeometryRecord r = ramp({0, 0, 0}, {3, 0.4f, 8}, 0, 6);
    EXPECT_NEAR(r.slopeDegrees(), 36.87f, 0.01f);
    EXPECT_FLOAT_EQ(r.slabLength(), 10.f);
    EXPECT_FLOAT_EQ(box({0, 0, 0}, {3, 1, 8}, 0).slopeDegrees(), 0.f);
}

TEST(GeometryRecord, BoxContainsOnlyPointsInsideItsTurnedVolume) {
    const GeometryRecord wall = box({0, 2, 0}, {10, 4, 0.5f}, 90); // runs along z after the turn
    EXPECT_TRUE(boxContains(wall, {0.f, 1.f, 4.f}));
    // After the turn the wall reaches only 0.25 from the centre along x, so x = 4 is outside,
    // while z = 4 above is within its 5.
    EXPECT_FALSE(boxContains(wall, {4.f, 1.f, 0.f}));
    EXPECT_FALSE(boxContains(wall, {0.f, 4.5f, 0.f}));
    // The ramp's own centre is still refused: boxContains answers false for this kind, whatever
    // the point.
    EXPECT_FALSE(boxContains(ramp({0, 0, 0}, {3, 2, 8}, 0, 2), {0.f, 0.f, 0.f}));
}

} // namespace
} // namespace strike::test
