// The rasteriser: shapes cover the right area with soft edges, cut-outs are transparent, and
// every glyph draws inside its square.
#include "Raster.h"
#include "Pictures.h"

#include <gtest/gtest.h>

#include <cmath>

namespace assetgen {
namespace {

// Each test fills a small canvas with shapes measured in fractions of its side, then reads alpha
// or colour back from single pixels. The alpha summed here serves as covered area, since a
// half-covered edge pixel adds one half. The circle test compares that sum with the true area, and
// the glyph test turns it into a share of the canvas.
float coveredPixels(const Canvas& c) {
    float sum = 0.f;
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x)
            sum += c.pixel(x, y).a;
    return sum;
}

TEST(Raster, CircleCoversItsAreaWithAntialiasedEdges) {
    Canvas c(100, 100);
    c.fill(shape::circle({0.5f, 0.5f}, 0.304f), rgba(1, 1, 1)); // edges fall inside pixels, not between
    // The radius is 0.304 * 100 = 30.4 pixels, so the area is about 2903 and the tolerance about
    // one percent of it.
    EXPECT_NEAR(coveredPixels(c), 3.14159265f * 30.4f * 30.4f, 30.f);
    EXPECT_FLOAT_EQ(c.pixel(50, 50).a, 1.f);
    EXPECT_FLOAT_EQ(c.pixel(2, 2).a, 0.f);
    int partial = 0;
    for (int x = 0; x < 100; ++x) {
        float a = c.pixel(x, 50).a;
        if (a > 0.02f && a < 0.98f) ++partial;
    }
    EXPECT_GE(partial, 2) << "both edges of the row through the centre are soft";
    EXPECT_LE(partial, 4);
}

TEST(Raster, SubtractAndEraseLeaveHoles) {
    Canvas c(64, 64);
    c.fill(shape::subtract(shape::circle({0.5f, 0.5f}, 0.4f), shape::circle({0.5f, 0.5f}, 0.2f)),
           rgba(1, 0, 0));
    EXPECT_FLOAT_EQ(c.pixel(32, 32).a, 0.f);
    // The centre of this pixel lies 19.5 pixels above the middle, inside the ring that runs from
    // 12.8 to 25.6 pixels.
    EXPECT_FLOAT_EQ(c.pixel(32, 12).a, 1.f);
    c.erase(shape::rect(0.f, 0.f, 1.f, 0.5f));
    EXPECT_FLOAT_EQ(c.pixel(32, 12).a, 0.f);
    EXPECT_FLOAT_EQ(c.pixel(32, 52).a, 1.f);
}

TEST(Raster, GradientsBlendBetweenTheirColours) {
    Canvas c(10, 10);
    c.fill(shape::rect(0.f, 0.f, 1.f, 1.f),
           paint::linear({0.f, 0.f}, rgba(0, 0, 0), {1.f, 0.f}, rgba(1, 1, 1)));
    EXPECT_LT(c.pixel(0, 5).r, 0.1f);
    // Colour is taken at the pixel's centre: 5.5 / 10 = 0.55.
    EXPECT_NEAR(c.pixel(5, 5).r, 0.55f, 0.01f);
    EXPECT_GT(c.pixel(9, 5).r, 0.9f);
}

// Transparent pixels next to a shape take its colour, so filtering shows no dark fringe.
TEST(Raster, TransparentEdgePixelsCarryTheShapeColour) {
    Canvas c(32, 32);
    // The square covers pixels 8 to 23, so row 6 is two rows outside it.
    c.fill(shape::rect(0.25f, 0.25f, 0.75f, 0.75f), rgba(1, 1, 1));
    std::vector<std::uint8_t> px = c.rgba8();
    auto at = [&](int x, int y) { return &px[static_cast<std::size_t>((y * 32 + x) * 4)]; };
    EXPECT_EQ(at(16, 6)[3], 0);   // just outside the top edge
    EXPECT_EQ(at(16, 6)[0], 255); // ...but white
    EXPECT_EQ(at(16, 16)[3], 255);
}

TEST(Glyphs, EveryGlyphDrawsInsideItsSquare) {
    ASSERT_GE(glyphNames().size(), 20u);
    for (const std::string& name : glyphNames()) {
        Canvas c(64, 64);
        c.fill(glyph(name), rgba(1, 1, 1));
        // A blank glyph would give 0 and a flooded square 1, and both fail the bounds.
        float share = coveredPixels(c) / (64.f * 64.f);
        EXPECT_GT(share, 0.04f) << name;
        EXPECT_LT(share, 0.6f) << name;
        for (auto [x, y] : {std::pair{0, 0}, {63, 0}, {0, 63}, {63, 63}})
            EXPECT_FLOAT_EQ(c.pixel(x, y).a, 0.f) << name;
    }
    EXPECT_THROW(glyph("no such glyph"), std::runtime_error);
}

} // namespace
} // namespace assetgen
