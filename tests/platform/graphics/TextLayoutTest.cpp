/*
 * Checks the path from text to placed glyphs: decoding UTF-8, choosing and baking a font atlas,
 * and laying out lines of quads in a rectangle. The layout tests use a hand-made atlas with round
 * metrics, so each expected position can be worked out by hand and no font file is needed. The
 * font tests cover size buckets, loading failures and, where the font is installed, a real baked
 * atlas.
 */
#include "platform/graphics/TextLayout.h"
#include "platform/core/Log.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/GlyphAtlas.h"
#include "platform/graphics/Utf8.h"
#include "tests/support/QuietLog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace strike {
namespace {

// A monospaced atlas at 20 px: every glyph advances 10, its quad spans x 1..9 and y 0..14 above
// the baseline; ascent 16, descent -4, so lines are 20 apart. Space has no quad.
GlyphAtlas fixedAtlas() {
    // The glyph values are left 1, right 9, top 14, bottom 0 and advance 10, followed by the
    // texture corners. The loop covers the printable ASCII characters after the space, 0x21 to
    // 0x7E.
    GlyphAtlas atlas(20.f, 16.f, -4.f, 0.f);
    for (char32_t c = 0x21; c < 0x7F; ++c)
        atlas.addGlyph(c, Glyph{1, 9, 14, 0, 10, {0, 0}, {0.1f, 0.1f}});
    atlas.addGlyph(U' ', Glyph{0, 0, 0, 0, 10, {}, {}});
    return atlas;
}

const Rect kBox{{100, 200}, {200, 100}};

// The box spans x 100 to 300 and y 200 to 300, with y up. Centred text starts at 100 + (200 - 20)
// / 2 = 190, and the quad's inset of 1 gives 191. The upper baseline is 300 - 16 = 284, the lower
// 200 + 4 = 204, and the middle one lies 4 above a block that starts at 240. A quad's bottom sits
// on the baseline, so min.y reads it directly.
TEST(TextLayout, AlignsTheBlockInsideTheRectangle) {
    const GlyphAtlas atlas = fixedAtlas();
    TextLayout layout;
    // "ab" is 20 wide and one 20-high line: first quad left edge and baseline per alignment.
    const float left[] = {101, 191, 281};     // left, centre, right
    const float baseline[] = {284, 244, 204}; // upper, middle, lower
    for (int v = 0; v < 3; ++v) {
        for (int h = 0; h < 3; ++h) {
            SCOPED_TRACE("h " + std::to_string(h) + " v " + std::to_string(v));
            layout.layout("ab", atlas, 20.f, kBox, h, v);
            ASSERT_EQ(layout.quads().size(), 2u);
            EXPECT_FLOAT_EQ(layout.quads()[0].rect.min.x, left[h]);
            EXPECT_FLOAT_EQ(layout.quads()[0].rect.min.y, baseline[v]);
            EXPECT_FLOAT_EQ(layout.quads()[1].rect.min.x, left[h] + 10.f);
        }
    }
}

TEST(TextLayout, BreaksAtNewlinesAndWrapsAtSpacesOrInsideLongWords) {
    const GlyphAtlas atlas = fixedAtlas();
    struct Case {
        const char* text;
        float width;
        std::size_t lines;
        float widest;
        std::size_t quads;
    };
    // At width 75 seven characters fit, and the space at the break adds nothing to the widest
    // line: 70, not 80. An empty line still counts towards the height. Ten letters without a space
    // at width 35 break into 3, 3, 3 and 1, so the widest is 30. Spaces never add quads.
    const Case cases[] = {
        {"aaa bbb", 75, 1, 70, 6},     {"aaa bbb ccc", 75, 2, 70, 9},
        {"a\nbb", 200, 2, 20, 3},      {"a\n\nb", 200, 3, 10, 2},
        {"aaaaaaaaaa", 35, 4, 30, 10}, {"aaa bbb", 0, 1, 70, 6}, // no width: no wrapping
    };
    TextLayout layout;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        layout.layout(c.text, atlas, 20.f, Rect{{0, 0}, {c.width, 50}}, 0, 0);
        EXPECT_EQ(layout.lineCount(), c.lines);
        EXPECT_FLOAT_EQ(layout.extent().x, c.widest);
        EXPECT_FLOAT_EQ(layout.extent().y, 20.f * float(c.lines));
        EXPECT_EQ(layout.quads().size(), c.quads);
    }
    // The wrapped line starts at the left edge again, one line lower.
    layout.layout("aaa bbb ccc", atlas, 20.f, Rect{{0, 0}, {75, 50}}, 0, 0);
    // Spaces have no quads, so index 6 is the first c, after three a's and three b's.
    const GlyphQuad& firstC = layout.quads()[6];
    EXPECT_FLOAT_EQ(firstC.rect.min.x, 1.f);
    EXPECT_FLOAT_EQ(firstC.rect.min.y, layout.quads()[0].rect.min.y - 20.f);
}

// Asking for 40 from a 20 pixel atlas doubles everything: the 8 by 14 quad becomes 16 by 28 and
// two advances make 40. Size 0 yields no quads.
TEST(TextLayout, ScalesTheAtlasToTheAskedSize) {
    const GlyphAtlas atlas = fixedAtlas();
    TextLayout layout;
    layout.layout("ab", atlas, 40.f, kBox, 0, 0);
    ASSERT_EQ(layout.quads().size(), 2u);
    EXPECT_FLOAT_EQ(layout.quads()[0].rect.size.x, 16.f);
    EXPECT_FLOAT_EQ(layout.quads()[0].rect.size.y, 28.f);
    EXPECT_FLOAT_EQ(layout.extent().x, 40.f);
    layout.layout("ab", atlas, 0.f, kBox, 0, 0);
    EXPECT_TRUE(layout.quads().empty());
}

TEST(Utf8, DecodesCodePointsAndReplacesMalformedBytes) {
    struct Case {
        std::string bytes;
        std::vector<char32_t> expected;
    };
    // A bad sequence costs one replacement per byte, and decoding resumes at the very next byte,
    // so the bracket after a stray lead byte survives. The later cases are a truncated sequence,
    // an overlong form, an encoded surrogate and a byte that UTF-8 never uses.
    const Case cases[] = {
        {"A\xC3\xA9", {U'A', 0xE9}},
        {"\xE2\x82\xAC", {0x20AC}},
        {"\xF0\x9F\x98\x80", {0x1F600}},
        {"\xC3(", {utf8::kReplacement, U'('}},
        {"\xE2\x82", {utf8::kReplacement, utf8::kReplacement}},
        {"\xC0\xAF", {utf8::kReplacement, utf8::kReplacement}},
        {"\xED\xA0\x80", {utf8::kReplacement, utf8::kReplacement, utf8::kReplacement}},
        {"\xFF", {utf8::kReplacement}},
    };
    for (const Case& c : cases) {
        std::vector<char32_t> decoded;
        // next moves i forward itself, so it must consume at least one byte even on bad input or
        // this loop would not end.
        for (std::size_t i = 0; i < c.bytes.size();)
            decoded.push_back(utf8::next(c.bytes, i));
        EXPECT_EQ(decoded, c.expected) << c.bytes;
    }
}

// Sizes between buckets round up, 10.5 to 12 and 25 to 28, so glyphs are shrunk rather than
// enlarged. Beyond the last bucket the largest, 128, is used.
TEST(Font, PicksTheSmallestBucketAtLeastAsLargeAsAsked) {
    const struct {
        float size;
        float bucket;
    } cases[] = {{1, 10}, {10, 10}, {10.5f, 12}, {24, 24}, {25, 28}, {128, 128}, {500, 128}};
    for (const auto& c : cases)
        EXPECT_EQ(Font::kBuckets[Font::bucketFor(c.size)], c.bucket) << c.size;
}

// Both failures return null and leave a message naming the source.
TEST(Font, RefusesMissingFilesAndBytesThatAreNoFont) {
    test::QuietLog quiet;
    EXPECT_EQ(Font::load("/nonexistent/font.ttf"), nullptr);
    EXPECT_TRUE(Log::contains("Font::load: cannot open '/nonexistent/font.ttf'"));
    EXPECT_EQ(Font::fromBytes(std::vector<std::uint8_t>(64, 7), "garbage"), nullptr);
    EXPECT_TRUE(Log::contains("'garbage' is not a TrueType font"));
}

TEST(Font, BakesDejaVuWithSaneMetricsAndAFallbackGlyph) {
    if (!std::filesystem::exists(Font::kDefaultPath)) GTEST_SKIP() << "fonts-dejavu-core is not installed";
    auto font = Font::load(Font::kDefaultPath);
    ASSERT_NE(font, nullptr);
    const GlyphAtlas* atlas = font->atlas(30.f);
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas->pixelSize(), 32.f);
    EXPECT_EQ(font->atlas(31.f), atlas) << "baked once per bucket";
    EXPECT_GT(atlas->ascent(), 20.f);
    EXPECT_LT(atlas->descent(), 0.f);
    // The pixel size measures the height from descent to ascent, not the height of a capital.
    EXPECT_NEAR(atlas->ascent() - atlas->descent(), 32.f, 0.5f);
    const Glyph* w = atlas->find(U'W');
    const Glyph* i = atlas->find(U'i');
    ASSERT_TRUE(w && i);
    EXPECT_GT(w->advance, i->advance);
    EXPECT_GT(w->top, 15.f);
    EXPECT_GT(w->uvMax.x, w->uvMin.x);
    // Uncovered code points return the very glyph of '?', so comparing pointers tells a real glyph
    // from the fallback.
    EXPECT_NE(atlas->find(0x20AC), atlas->find(U'?')) << "the euro sign is covered";
    EXPECT_EQ(atlas->find(0x4E00), atlas->find(U'?')) << "uncovered code points show '?'";
    // Coverage exists where the glyph is.
    const int x = int((w->uvMin.x + w->uvMax.x) * 0.5f * float(atlas->width()));
    // Walks down the middle column of the W, with texture coordinates scaled back to texels, and
    // counts those more than half covered.
    int covered = 0;
    for (int y = int(w->uvMin.y * float(atlas->height())); y < int(w->uvMax.y * float(atlas->height())); ++y)
        covered += atlas->coverage()[std::size_t(y * atlas->width() + x)] > 128;
    EXPECT_GT(covered, 0);
}

} // namespace
} // namespace strike
