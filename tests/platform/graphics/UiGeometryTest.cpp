/*
 * Checks the triangles and batches that UiGeometry makes from a tree of canvases and widgets. Data
 * runs from the scene objects through UiDrawList, which collects the visible widgets in drawing
 * order, into UiGeometry, which turns them into coloured, textured vertices grouped by texture.
 * Tests change widgets, build again and compare vertex positions, colours and texture coordinates
 * with values worked out by hand. Positions have y up, while texture v runs down.
 */
#include "platform/graphics/UiGeometry.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/graphics/Font.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "platform/ui/Texture.h"
#include "platform/ui/UiDrawList.h"
#include "tests/support/QuietLog.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace strike {
namespace {

// Holds an engine, the draw list and the geometry made from it, with helpers to put up canvases
// and widgets. The list and geometry are declared after the engine, so they are destroyed before
// the widgets they were built from.
class UiGeometryTest : public ::testing::Test {
protected:
    test::QuietLog quiet;

    GameObject& canvas(const char* name, int order) {
        GameObject& o = engine.scene().createObject(name);
        o.addComponent<Canvas>().setSortingOrder(order);
        return o;
    }
    // A widget at `min` with `size` in canvas units (bottom-left anchors and pivot).
    template <class G = Image> G& widget(GameObject& parent, glm::vec2 min, glm::vec2 size, glm::vec4 color) {
        GameObject& o = engine.scene().createObject("Widget", &parent.transform());
        auto& rt = o.addComponent<RectTransform>();
        // With both anchors on the parent's bottom-left corner the size delta is the whole size
        // and the anchored position is the offset of the widget's own corner. Children are
        // therefore placed relative to their parent, not to the canvas.
        rt.setAnchors({0, 0}, {0, 0});
        rt.setPivot({0, 0});
        rt.setAnchoredPosition(min);
        rt.setSizeDelta(size);
        G& g = o.addComponent<G>();
        g.setColor(color);
        return g;
    }
    // The list has to be rebuilt before the geometry, which reads only the list: a changed widget
    // or screen size would otherwise not show up.
    void build(Font* font = nullptr, float density = 1.f) {
        list.rebuild(engine);
        geometry.build(list, font, density);
    }
    // Bounds of the vertices of one batch.
    Rect boundsOf(const UiBatch& batch) const {
        // Starting from inverted extremes lets the first vertex set both corners. The result means
        // something only for a batch with vertices.
        glm::vec2 lo(1e9f), hi(-1e9f);
        for (std::uint32_t i = batch.first; i < batch.first + batch.count; ++i) {
            lo = glm::min(lo, geometry.vertices()[i].position);
            hi = glm::max(hi, geometry.vertices()[i].position);
        }
        return Rect{lo, hi - lo};
    }
    // Four bytes per pixel, all 200; the tests look at coordinates, not at the picture's content.
    static std::shared_ptr<Texture> picture(int w, int h) {
        return Texture::fromPixels(w, h, std::vector<std::uint8_t>(std::size_t(w * h * 4), 200));
    }

    Engine engine;
    UiDrawList list;
    UiGeometry geometry;
};

// The top canvas is created first but has the higher sorting order, so its widget must come last.
// Three visible widgets of two triangles each give 18 vertices; the inactive and the fully
// transparent one add none.
TEST_F(UiGeometryTest, DrawsCanvasesBySortingOrderThenHierarchyWithGroupAlpha) {
    GameObject& top = canvas("Top", 1);
    GameObject& bottom = canvas("Bottom", 0);
    widget(top, {0, 0}, {10, 10}, {1, 0, 0, 1});
    Image& green = widget(bottom, {20, 0}, {10, 10}, {0, 1, 0, 1});
    Image& blue = widget(green.gameObject(), {40, 0}, {10, 10}, {0, 0, 1, 0.8f});
    // The group sits on the green widget and also covers its blue child: green becomes 1 · 0.5 =
    // 0.5 and blue 0.8 · 0.5 = 0.4.
    green.gameObject().addComponent<CanvasGroup>().setAlpha(0.5f);
    Image& hidden = widget(bottom, {60, 0}, {10, 10}, {1, 1, 1, 1});
    hidden.gameObject().setActive(false);
    widget(bottom, {80, 0}, {10, 10}, {1, 1, 1, 0}); // fully transparent

    build();
    ASSERT_EQ(geometry.batches().size(), 1u) << "flat colours share one batch";
    ASSERT_EQ(geometry.vertices().size(), 18u);
    const auto& v = geometry.vertices();
    EXPECT_EQ(v[0].color, glm::vec4(0, 1, 0, 0.5f)) << "the lower canvas first, its group's alpha applied";
    EXPECT_EQ(v[6].color, glm::vec4(0, 0, 1, 0.4f)) << "then the child, alpha multiplied down";
    EXPECT_EQ(v[12].color, glm::vec4(1, 0, 0, 1)) << "the higher canvas on top";
    (void)blue;
}

// Four widgets use the textures sheet, sheet, other, sheet. The first two share a batch of 12
// vertices, but the last cannot join them, since it would then be drawn before the widget that
// precedes it.
TEST_F(UiGeometryTest, SpritesMapTheirRectangleAndBatchByTexture) {
    GameObject& root = canvas("Canvas", 0);
    auto sheet = picture(4, 2);
    auto other = picture(2, 2);
    Image& a = widget(root, {0, 0}, {100, 50}, glm::vec4(1.f));
    a.setSprite(Sprite::create(sheet, Rect{{2, 0}, {2, 2}})); // the right half of the sheet
    widget(root, {0, 100}, {10, 10}, glm::vec4(1.f)).setSprite(Sprite::create(sheet));
    widget(root, {0, 200}, {10, 10}, glm::vec4(1.f)).setSprite(Sprite::create(other));
    widget(root, {0, 300}, {10, 10}, glm::vec4(1.f)).setSprite(Sprite::create(sheet));

    build();
    ASSERT_EQ(geometry.batches().size(), 3u) << "same texture merges only when adjacent";
    EXPECT_EQ(geometry.batches()[0].count, 12u);
    EXPECT_EQ(geometry.batches()[0].texture, sheet);
    EXPECT_EQ(geometry.batches()[1].texture, other);
    EXPECT_EQ(geometry.batches()[0].kind, UiTextureKind::Picture);
    // Bottom-left corner shows the bottom-left of the sprite rectangle (v down).
    const UiVertex& bottomLeft = geometry.vertices()[0];
    // The sprite starts at pixel 2 of 4, so u runs from 0.5 to 1, and the bottom edge has v = 1.
    // The checks rely on a quad's vertex 0 being its bottom-left corner and vertex 2 its
    // top-right.
    EXPECT_EQ(bottomLeft.position, glm::vec2(0, 0));
    EXPECT_EQ(bottomLeft.uv, glm::vec2(0.5f, 1.f));
    const UiVertex& topRight = geometry.vertices()[2];
    EXPECT_EQ(topRight.position, glm::vec2(100, 50));
    EXPECT_EQ(topRight.uv, glm::vec2(1.f, 0.f));
}

TEST_F(UiGeometryTest, FilledAndAspectPreservingImagesShowOnlyTheirPart) {
    GameObject& root = canvas("Canvas", 0);
    auto sheet = picture(4, 2);
    struct Case {
        const char* label;
        Image::Type type;
        Image::FillMethod method;
        Image::FillOrigin origin;
        float amount;
        bool preserveAspect;
        Rect expected; // bounds of what is drawn, for a 100×100 image at the origin
        float area;
    };
    // A quarter from the right begins at 100 - 25 = 75. Half a clockwise turn from the bottom
    // passes over the left side, so x 0 to 50 is filled. A 4 by 2 picture in a 100 by 100 box is
    // drawn 100 by 50, with (100 - 50) / 2 = 25 left free below.
    const Case cases[] = {
        {"horizontal from the left", Image::Type::Filled, Image::FillMethod::Horizontal,
         Image::FillOrigin::Left, 0.25f, false, Rect{{0, 0}, {25, 100}}, 2500},
        {"horizontal from the right", Image::Type::Filled, Image::FillMethod::Horizontal,
         Image::FillOrigin::Right, 0.25f, false, Rect{{75, 0}, {25, 100}}, 2500},
        {"vertical from the top", Image::Type::Filled, Image::FillMethod::Vertical, Image::FillOrigin::Top,
         0.5f, false, Rect{{0, 50}, {100, 50}}, 5000},
        {"radial half from the bottom", Image::Type::Filled, Image::FillMethod::Radial360,
         Image::FillOrigin::Bottom, 0.5f, false, Rect{{0, 0}, {50, 100}}, 5000},
        {"simple keeping the 2:1 aspect", Image::Type::Simple, Image::FillMethod::Horizontal,
         Image::FillOrigin::Left, 1.f, true, Rect{{0, 25}, {100, 50}}, 5000},
        {"empty fill draws nothing", Image::Type::Filled, Image::FillMethod::Radial360,
         Image::FillOrigin::Top, 0.f, false, Rect{}, 0},
    };
    Image& image = widget(root, {0, 0}, {100, 100}, glm::vec4(1.f));
    image.setSprite(Sprite::create(sheet));
    // One image serves all cases, so each setter is called every time; otherwise a value from the
    // case before would carry over.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        image.setType(c.type);
        image.setFillMethod(c.method);
        image.setFillOrigin(c.origin);
        image.setFillClockwise(true);
        image.setFillAmount(c.amount);
        image.setPreserveAspect(c.preserveAspect);
        build();
        float area = 0.f;
        const auto& v = geometry.vertices();
        // Comparing i + 2 with the size, rather than subtracting from an unsigned size, keeps the
        // loop from running on an empty list.
        for (std::size_t i = 0; i + 2 < v.size(); i += 3)
            area +=
                std::abs((v[i + 1].position.x - v[i].position.x) * (v[i + 2].position.y - v[i].position.y) -
                         (v[i + 2].position.x - v[i].position.x) * (v[i + 1].position.y - v[i].position.y)) *
                0.5f;
        EXPECT_NEAR(area, c.area, 0.01f);
        // When nothing is drawn there may be no batch to measure, so the bounds are left
        // unchecked.
        if (c.area == 0.f) continue;
        ASSERT_EQ(geometry.batches().size(), 1u);
        Rect bounds = boundsOf(geometry.batches()[0]);
        EXPECT_NEAR(bounds.min.x, c.expected.min.x, 1e-3f);
        EXPECT_NEAR(bounds.min.y, c.expected.min.y, 1e-3f);
        EXPECT_NEAR(bounds.size.x, c.expected.size.x, 1e-3f);
        EXPECT_NEAR(bounds.size.y, c.expected.size.y, 1e-3f);
    }
}

// Builds the same label without a font, then at two screen sizes, the second twice the first in
// both directions. The canvas scale follows the screen size held by the Input service, so the text
// has to grow with it although its font size stays 32.
TEST_F(UiGeometryTest, TextUsesTheFontAtTheCanvasScaleAndIsSkippedWithoutAFont) {
    if (!std::filesystem::exists(Font::kDefaultPath)) GTEST_SKIP() << "fonts-dejavu-core is not installed";
    auto font = Font::load(Font::kDefaultPath);
    ASSERT_NE(font, nullptr);
    Input& input = engine.addService<Input>();
    GameObject& root = canvas("Canvas", 0);
    Text& text = widget<Text>(root, {100, 100}, {400, 100}, {1, 1, 0, 1});
    text.setText("Hi there");
    text.setFontSize(32);
    text.setAlignment(TextAlignment::MiddleCenter);

    // A missing font leaves the text out and is no error.
    build(nullptr);
    EXPECT_TRUE(geometry.vertices().empty());

    float heights[2] = {};
    for (int i = 0; i < 2; ++i) {
        input.setScreenSize(i == 0 ? glm::vec2(1280, 720) : glm::vec2(2560, 1440));
        build(font.get());
        ASSERT_EQ(geometry.batches().size(), 1u);
        const UiBatch& batch = geometry.batches()[0];
        EXPECT_EQ(batch.kind, UiTextureKind::Glyphs);
        EXPECT_NE(batch.atlas, nullptr);
        EXPECT_EQ(batch.count, 7u * 6u) << "seven glyphs with ink, the space has none";
        EXPECT_EQ(geometry.vertices()[0].color, glm::vec4(1, 1, 0, 1));
        Rect bounds = boundsOf(batch);
        Rect box = text.screenRect();
        // The layout centres the line by its advances and by ascent and descent, not by its ink.
        // The bounds of the ink may thus sit a little off the middle, more so vertically, which
        // explains the wider tolerance there.
        EXPECT_NEAR(bounds.center().x, box.center().x, box.size.x * 0.05f) << "centred";
        EXPECT_NEAR(bounds.center().y, box.center().y, box.size.y * 0.2f);
        heights[i] = bounds.size.y;
    }
    EXPECT_NEAR(heights[1], heights[0] * 2.f, heights[0] * 0.1f) << "twice the canvas scale, twice the size";
}

// The viewport covers x 100 to 300 and y 100 to 200. The straddling widget, placed relative to it,
// covers 250 to 350 and 150 to 250, which leaves 50 by 50 at its lower-left corner. The green one
// starts at x = 400 and vanishes completely.
TEST_F(UiGeometryTest, MaskedWidgetsAreCutToTheMaskWithTheirPictureCutAlike) {
    GameObject& root = canvas("Canvas", 0);
    // Colour with alpha 0 gives the viewport no vertices of its own, yet it still masks its
    // children and can be hit by touches.
    Image& viewport = widget(root, {100, 100}, {200, 100}, {0, 0, 0, 0});
    viewport.gameObject().addComponent<RectMask>();
    auto texture = picture(4, 4);
    // Half out of the viewport to the right and below; one wholly outside; one inside.
    Image& straddling = widget(viewport.gameObject(), {150, 50}, {100, 100}, {1, 0, 0, 1});
    straddling.setSprite(Sprite::create(texture));
    widget(viewport.gameObject(), {300, 0}, {50, 50}, {0, 1, 0, 1});
    Image& inside = widget(viewport.gameObject(), {10, 10}, {20, 20}, {0, 0, 1, 1});
    // Outside the mask's subtree nothing is cut.
    Image& free = widget(root, {0, 0}, {50, 50}, {1, 1, 1, 1});

    build();
    ASSERT_EQ(geometry.batches().size(), 2u)
        << "picture, then the flat colours (the outside one adds nothing)";
    const UiBatch& picturePart = geometry.batches()[0];
    ASSERT_EQ(picturePart.count, 6u);
    EXPECT_EQ(boundsOf(picturePart), (Rect{{250, 150}, {50, 50}}));
    // The kept part is the sprite's lower-left quarter (v runs down, so v from 0.5 to 1).
    const UiVertex* v = &geometry.vertices()[picturePart.first];
    // Half the width and half the height survive, so the texture range must halve as well; leaving
    // it whole would squeeze the full picture into the remaining part.
    glm::vec2 uvLo(1e9f), uvHi(-1e9f);
    for (int i = 0; i < 6; ++i) {
        uvLo = glm::min(uvLo, v[i].uv);
        uvHi = glm::max(uvHi, v[i].uv);
    }
    EXPECT_EQ(uvLo, glm::vec2(0.f, 0.5f));
    EXPECT_EQ(uvHi, glm::vec2(0.5f, 1.f));
    EXPECT_EQ(geometry.batches()[1].count, 12u) << "the inside widget and the free one";
    // Cutting changes only what is drawn and hit, while the widgets' own rectangles stay as laid
    // out.
    EXPECT_EQ(inside.screenRect(), (Rect{{110, 110}, {20, 20}}));
    EXPECT_EQ(free.screenRect(), (Rect{{0, 0}, {50, 50}}));

    // Touches follow the same cut: the straddling widget is hit inside the mask only.
    EXPECT_EQ(list.raycast({260, 160}), &straddling);
    EXPECT_EQ(list.raycast({260, 140}), &viewport)
        << "below the mask the touch finds the viewport's own area";
    // At x = 320 the point is past the viewport's right edge at 300, and no other widget lies
    // there.
    EXPECT_EQ(list.raycast({320, 120}), nullptr);
}

// The ring covers 50 to 150 in both directions and the viewport ends at 100. The fan's triangles
// meet at (100, 100), right on the viewport's corner, so the cut has to work on slanted triangles
// and not just on upright rectangles.
TEST_F(UiGeometryTest, RadialFillsAreCutToTheMaskToo) {
    GameObject& root = canvas("Canvas", 0);
    Image& viewport = widget(root, {0, 0}, {100, 100}, {0, 0, 0, 0});
    viewport.gameObject().addComponent<RectMask>();
    Image& ring = widget(viewport.gameObject(), {50, 50}, {100, 100}, {1, 1, 1, 1});
    ring.setType(Image::Type::Filled);
    ring.setFillMethod(Image::FillMethod::Radial360);
    ring.setFillAmount(1.f);
    build();
    ASSERT_EQ(geometry.batches().size(), 1u);
    const Rect bounds = boundsOf(geometry.batches()[0]);
    EXPECT_EQ(bounds, (Rect{{50, 50}, {50, 50}})) << "only the quarter inside the viewport";
    // The kept area is that quarter: the triangles' areas add up to 50 x 50.
    float area = 0.f;
    const auto& v = geometry.vertices();
    // The only batch starts at the first vertex, so its count can index the vertices directly.
    // Summing areas catches gaps and overlaps that the bounds alone would miss.
    for (std::uint32_t i = 0; i < geometry.batches()[0].count; i += 3) {
        const glm::vec2 a = v[i + 1].position - v[i].position, b = v[i + 2].position - v[i].position;
        area += std::abs(a.x * b.y - a.y * b.x) * 0.5f;
    }
    EXPECT_NEAR(area, 2500.f, 1.f);
}

// A sliced image becomes a grid of nine parts, six vertices each, numbered from left to right and
// from the bottom row up: 1 is the bottom edge, 4 the centre, 8 the top-right corner.
TEST_F(UiGeometryTest, SlicedImagesKeepTheirCornersAndStretchTheMiddle) {
    GameObject& root = canvas("Canvas", 0);
    Image& panel = widget(root, {0, 0}, {400, 100}, {1, 1, 1, 1});
    panel.setSprite(Sprite::create(picture(64, 64)));
    panel.setType(Image::Type::Sliced);
    // The border is given in sprite pixels: 16 of 64 is a quarter of the texture, whatever the
    // drawn size. The scale of 0.5 only affects the drawn border, 8 units, which leaves 400 - 16 =
    // 384 by 100 - 16 = 84 for the centre.
    panel.setBorder({16, 16, 16, 16});
    panel.setBorderScale(0.5f);
    build();
    ASSERT_EQ(geometry.batches().size(), 1u);
    ASSERT_EQ(geometry.vertices().size(), 9u * 6u);
    struct Part {
        int index;
        Rect rect;
        glm::vec2 uvMin, uvMax;
    };
    // Bottom row first; corners 8 units (16 pixels at half scale), uv 0.25 of the sprite.
    const Part parts[] = {
        {0, {{0, 0}, {8, 8}}, {0.f, 0.75f}, {0.25f, 1.f}},
        {1, {{8, 0}, {384, 8}}, {0.25f, 0.75f}, {0.75f, 1.f}},
        {4, {{8, 8}, {384, 84}}, {0.25f, 0.25f}, {0.75f, 0.75f}},
        {8, {{392, 92}, {8, 8}}, {0.75f, 0.f}, {1.f, 0.25f}},
    };
    for (const Part& p : parts) {
        // Each part owns six consecutive vertices, so part 4 begins at vertex 24.
        const UiVertex* v = &geometry.vertices()[std::size_t(p.index) * 6];
        glm::vec2 lo(1e9f), hi(-1e9f), uvLo(1e9f), uvHi(-1e9f);
        for (int i = 0; i < 6; ++i) {
            lo = glm::min(lo, v[i].position);
            hi = glm::max(hi, v[i].position);
            uvLo = glm::min(uvLo, v[i].uv);
            uvHi = glm::max(uvHi, v[i].uv);
        }
        EXPECT_EQ((Rect{lo, hi - lo}), p.rect) << "part " << p.index;
        EXPECT_EQ(uvLo, p.uvMin) << "part " << p.index;
        EXPECT_EQ(uvHi, p.uvMax) << "part " << p.index;
    }
    // Too small for both borders: they shrink in proportion and nothing turns inside out.
    panel.rectTransform().setSizeDelta({10, 100});
    build();
    for (const UiVertex& v : geometry.vertices())
        EXPECT_LE(v.position.x, 10.f);
}

} // namespace
} // namespace strike
