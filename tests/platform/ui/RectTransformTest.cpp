// RectTransform: screen rectangles resolved through parents up to the Canvas, for a table of
// anchors and pivots on the reference screen and on a wide phone screen; Canvas scaling modes.

#include "tests/platform/ui/UiFixture.h"

#include <gtest/gtest.h>

namespace strike::test {
namespace {

// Compares with a tolerance of 0.01 because canvas scales such as sqrt(1.875 * 1.5) leave rounding
// error in the products.
void expectRect(const Rect& r, glm::vec2 min, glm::vec2 size, const std::string& what) {
    EXPECT_NEAR(r.min.x, min.x, 0.01f) << what;
    EXPECT_NEAR(r.min.y, min.y, 0.01f) << what;
    EXPECT_NEAR(r.size.x, size.x, 0.01f) << what;
    EXPECT_NEAR(r.size.y, size.y, 0.01f) << what;
}

TEST(Canvas, ScaleFactorForEachModeAndScreen) {
    struct Case {
        glm::vec2 screen;
        Canvas::ScaleMode mode;
        float match;
        float scale;
    };
    // Against the 1280x720 reference, 2400x1080 gives ratios of 1.875 for width and 1.5 for
    // height. Match 0 takes the width ratio, 1 the height ratio, and 0.5 their geometric mean.
    // ShrinkToFit takes the smaller ratio, so 640x720 gives min(0.5, 1) = 0.5.
    const Case cases[] = {
        {{1280, 720}, Canvas::ScaleMode::MatchWidthOrHeight, 0.5f, 1.f},
        {{2400, 1080}, Canvas::ScaleMode::MatchWidthOrHeight, 0.5f, 1.6770509f}, // sqrt(1.875 * 1.5)
        {{2400, 1080}, Canvas::ScaleMode::MatchWidthOrHeight, 0.f, 1.875f},
        {{2400, 1080}, Canvas::ScaleMode::MatchWidthOrHeight, 1.f, 1.5f},
        {{2400, 1080}, Canvas::ScaleMode::ShrinkToFit, 0.5f, 1.5f},
        {{640, 720}, Canvas::ScaleMode::ShrinkToFit, 0.5f, 0.5f},
        {{2400, 1080}, Canvas::ScaleMode::ConstantPixelSize, 0.5f, 1.f},
    };
    for (const Case& c : cases) {
        UiRig rig(c.screen);
        rig.canvas.setScaleMode(c.mode);
        rig.canvas.setMatchWidthOrHeight(c.match);
        // Read with no tick in between, so the setters have to take effect at once.
        EXPECT_NEAR(rig.canvas.scaleFactor(), c.scale, 1e-5f) << c.screen.x << "x" << c.screen.y;
        // The canvas size is the screen divided by the scale: at 1.875 a 2400 pixel width is 1280
        // units.
        EXPECT_NEAR(rig.canvas.size().x * c.scale, c.screen.x, 0.01f);
        expectRect(rig.canvas.rectTransform().screenRect(), {0, 0}, c.screen, "canvas covers the screen");
    }
}

TEST(RectTransform, ScreenRectForAnchorsAndPivotsOnTwoScreens) {
    struct Case {
        const char* what;
        glm::vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
        // Expected rectangle in canvas units from the canvas's lower-left corner.
        glm::vec2 min, size;
    };
    const float W = 1280, H = 720;
    // The table is built from the canvas size because that size changes with the screen: 2400x1080
    // at a scale of about 1.677 is roughly 1431x644 units, not 1280x720.
    const auto cases = [&](glm::vec2 canvas) {
        const float w = canvas.x, h = canvas.y;
        // Size is the anchor span times the canvas size plus sizeDelta. The lower-left corner is
        // the anchor point plus anchoredPosition minus pivot times size; between spread anchors,
        // the pivot picks that point. For the stretched case the width is w - 40 and the left edge
        // w / 2 - (w - 40) / 2 = 20.
        return std::vector<Case>{
            {"centred",
             {.5f, .5f},
             {.5f, .5f},
             {.5f, .5f},
             {0, 0},
             {200, 100},
             {w / 2 - 100, h / 2 - 50},
             {200, 100}},
            {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {50, 60}, {10, 20}, {50, 60}},
            {"top-right, pivot top-right",
             {1, 1},
             {1, 1},
             {1, 1},
             {-10, -10},
             {100, 40},
             {w - 110, h - 50},
             {100, 40}},
            {"centre anchor, pivot bottom",
             {.5f, .5f},
             {.5f, .5f},
             {.5f, 0},
             {0, -30},
             {80, 80},
             {w / 2 - 40, h / 2 - 30},
             {80, 80}},
            {"stretched with margins",
             {0, 0},
             {1, 1},
             {.5f, .5f},
             {0, 0},
             {-40, -20},
             {20, 10},
             {w - 40, h - 20}},
            {"bottom strip", {0, 0}, {1, 0}, {.5f, 0}, {0, 5}, {0, 90}, {0, 5}, {w, 90}},
            {"right column, pivot left",
             {.75f, 0},
             {1, 1},
             {0, .5f},
             {10, 0},
             {0, 0},
             {.75f * w + 10, 0},
             {w / 4, h}},
        };
    };
    for (glm::vec2 screen : {glm::vec2(W, H), glm::vec2(2400, 1080)}) {
        UiRig rig(screen);
        const float s = rig.canvas.scaleFactor();
        for (const Case& c : cases(rig.canvas.size())) {
            GameObject& o = rig.engine.scene().createObject(c.what, &rig.canvasObject.transform());
            auto& rt = o.addComponent<RectTransform>();
            rt.setAnchors(c.anchorMin, c.anchorMax);
            rt.setPivot(c.pivot);
            rt.setAnchoredPosition(c.anchoredPosition);
            rt.setSizeDelta(c.sizeDelta);
            // Expected values are in canvas units, so they are multiplied by the scale to get
            // pixels. No offset is needed because the canvas starts at the screen's (0, 0).
            expectRect(rt.screenRect(), c.min * s, c.size * s,
                       std::string(c.what) + " at " + std::to_string(int(screen.x)));
            // Unlike screenRect(), rect() stays in canvas units, so the scale is not applied here.
            EXPECT_NEAR(rt.rect().size.x, c.size.x, 0.01f) << c.what;
        }
    }
}

TEST(RectTransform, NestedRectsFollowTheirParentsAndHonourLocalScaleAboutThePivot) {
    UiRig rig;
    GameObject& panel = rig.box("Panel", {100, 100}, {400, 200});
    GameObject& button = rig.engine.scene().createObject("Button", &panel.transform());
    auto& rt = button.addComponent<RectTransform>();
    rt.setAnchors({1, 1}, {1, 1}); // top-right corner of the panel
    rt.setPivot({.5f, .5f});
    rt.setAnchoredPosition({-50, -50});
    rt.setSizeDelta({60, 40});
    // The panel's top-right corner is (500, 300), which puts the button's centre at (450, 250);
    // taking off half of 60x40 gives (420, 230).
    expectRect(rt.screenRect(), {420, 230}, {60, 40}, "inside the panel");

    // A plain object between the two is skipped by the layout.
    GameObject& group = rig.engine.scene().createObject("Group", &panel.transform());
    button.transform().setParent(&group.transform(), false);
    expectRect(rt.screenRect(), {420, 230}, {60, 40}, "through a plain object");

    // The centre pivot stays at (450, 250) while the size becomes 120x20, so the corner moves to
    // (390, 240).
    button.transform().setLocalScale({2, 0.5f, 1});
    expectRect(rt.screenRect(), {390, 240}, {120, 20}, "scaled about its pivot");
    // Scales multiply down the chain: the button's width is 60 * 2 * 0.5 = 60 and its height 40 *
    // 0.5 * 0.5 = 10. Its centre was (350, 150) from the panel's pivot and is now (175, 75) from
    // it.
    panel.transform().setLocalScale({0.5f, 0.5f, 1});
    // The panel shrinks about its own bottom-left pivot (100, 100); the button centre moves in.
    expectRect(rt.screenRect(), {100 + 175 - 30, 100 + 75 - 5}, {60, 10}, "inside a scaled panel");
    // Local coordinates are measured from the pivot, which is now at (275, 175) on screen, so that
    // point maps to 0.
    EXPECT_NEAR(rt.screenToLocal({275, 175}).x, 0.f, 1e-4f);
    // Thirty pixels to the right are divided by the combined x scale of 0.5 * 2 = 1, giving 30
    // local units.
    EXPECT_NEAR(rt.screenToLocal({305, 175}).x, 30.f / (0.5f * 2.f), 1e-4f);
}

TEST(RectTransform, RectFollowsTheScreenWhenTheWindowResizes) {
    UiRig rig;
    GameObject& bar = rig.box("Bar", {0, 0}, {0, 50});
    auto& rt = *bar.getComponent<RectTransform>();
    // Anchoring to both ends of the top edge makes the width delta of 0 mean full width. With the
    // pivot at the top left, the 50-high bar hangs down from 720 to 670.
    rt.setAnchors({0, 1}, {1, 1});
    rt.setPivot({0, 1});
    expectRect(rt.screenRect(), {0, 670}, {1280, 50}, "before");
    // Twice the reference in both directions gives a scale of 2, so the bar is 100 pixels high and
    // starts at 1440 - 100 = 1340.
    rig.script.resize({2560, 1440});
    rig.tick();
    expectRect(rt.screenRect(), {0, 1340}, {2560, 100}, "after");
}

} // namespace
} // namespace strike::test
