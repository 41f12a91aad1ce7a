/*
 * Checks the triangle fans that radialFill returns for a partly swept rectangle. The first two
 * tests reduce each fan to its total area and centroid through summarise, which shows how much was
 * filled and on which side, whatever way the fan was split. The last test looks at single vertices
 * instead, comparing their texture coordinates with their positions.
 */
#include "platform/graphics/RadialFill.h"

#include <gtest/gtest.h>

#include <cmath>

namespace strike {
namespace {

struct FanSummary {
    float area = 0.f;
    glm::vec2 centroid{0.f};
};

FanSummary summarise(const RadialFillTriangles& fan) {
    FanSummary s;
    for (std::size_t i = 0; i < fan.count; i += 3) {
        glm::vec2 a = fan.vertices[i].position, b = fan.vertices[i + 1].position,
                  c = fan.vertices[i + 2].position;
        // Taking the absolute value makes the winding irrelevant, so clockwise and
        // counter-clockwise fans sum alike.
        float area = std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
        s.area += area;
        s.centroid += area * (a + b + c) / 3.f;
    }
    // An empty fan has no area; dividing by it would turn the centroid into NaN.
    if (s.area > 0.f) s.centroid /= s.area;
    return s;
}

const Rect kRect{{100, 50}, {200, 100}};
const Rect kUv{{0.f, 0.f}, {1.f, 1.f}};

// Equal steps must cover equal areas, 2500 each of 20000, though the rectangle is 2:1. A true 45°
// turn from the right would cover 3750, so the sweep has to reach a corner at every odd eighth.
TEST(RadialFill, EighthsOfTheSweepCoverEighthsOfTheRectangle) {
    for (float start : {0.f, 90.f, 180.f, 270.f}) {
        for (bool clockwise : {true, false}) {
            for (int eighths = 0; eighths <= 8; ++eighths) {
                SCOPED_TRACE("start " + std::to_string(start) + (clockwise ? " cw " : " ccw ") +
                             std::to_string(eighths));
                RadialFillTriangles fan = radialFill(kRect, kUv, float(eighths) / 8.f, start, clockwise);
                EXPECT_EQ(fan.count % 3, 0u);
                EXPECT_NEAR(summarise(fan).area, 200.f * 100.f * float(eighths) / 8.f, 0.05f);
            }
        }
    }
}

TEST(RadialFill, SweepsFromTheOriginInTheChosenDirection) {
    const glm::vec2 center = kRect.center();
    struct Case {
        const char* label;
        float start;
        bool clockwise;
        glm::vec2 quadrant; // sign of the filled quarter's centroid relative to the centre
    };
    const Case cases[] = {
        {"from the top, clockwise: top-right", 90, true, {1, 1}},
        {"from the top, counter-clockwise: top-left", 90, false, {-1, 1}},
        {"from the bottom, clockwise: bottom-left", 270, true, {-1, -1}},
        {"from the right, counter-clockwise: top-right", 0, false, {1, 1}},
        {"from the left, clockwise: top-left", 180, true, {-1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A top-right quarter has its centroid at (50, 25) from the centre, well past the margin
        // of 1.
        glm::vec2 d = summarise(radialFill(kRect, kUv, 0.25f, c.start, c.clockwise)).centroid - center;
        EXPECT_GT(d.x * c.quadrant.x, 1.f);
        EXPECT_GT(d.y * c.quadrant.y, 1.f);
    }
}

TEST(RadialFill, UvFollowThePositionWithVDown) {
    const Rect uv{{0.5f, 0.25f}, {0.25f, 0.5f}};
    RadialFillTriangles fan = radialFill(kRect, uv, 1.f, 90.f, true);
    ASSERT_GT(fan.count, 0u);
    for (std::size_t i = 0; i < fan.count; ++i) {
        glm::vec2 t = (fan.vertices[i].position - kRect.min) / kRect.size;
        EXPECT_NEAR(fan.vertices[i].uv.x, 0.5f + 0.25f * t.x, 1e-5f);
        EXPECT_NEAR(fan.vertices[i].uv.y, 0.25f + 0.5f * (1.f - t.y), 1e-5f);
    }
    // A NaN amount must give an empty fan.
    EXPECT_EQ(radialFill(kRect, uv, std::nanf(""), 0.f, true).count, 0u);
}

} // namespace
} // namespace strike
