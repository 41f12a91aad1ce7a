// A vertical list longer than its viewport: a finger drags it, the wheel scrolls it, a flick
// glides and stops at the end, the content never leaves the viewport, a drag that starts on a
// button scrolls instead of clicking, and what lies outside the viewport takes no touches.

#include "UiFixture.h"

#include "platform/ui/Button.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/ScrollView.h"

#include <gtest/gtest.h>

namespace strike::test {
namespace {

// A 300x400 viewport at (100, 100) holding ten 100-high buttons: 600 units to travel.
struct ListRig : UiRig {
    GameObject& viewport;
    ScrollView& scroll;
    RectTransform* content = nullptr;
    std::vector<Button*> items;
    int clicks = 0;

    ListRig()
        : viewport(box("Viewport", {100, 100}, {300, 400})), scroll(viewport.addComponent<ScrollView>()) {
        viewport.addComponent<RectMask>();
        GameObject& list = engine.scene().createObject("Content", &viewport.transform());
        auto& rt = list.addComponent<RectTransform>();
        rt.setAnchors({0, 1}, {1, 1});
        rt.setPivot({0.5f, 1.f});
        rt.setSizeDelta({0, 0});
        GridLayout& grid = list.addComponent<GridLayout>();
        grid.cellSize = {300, 100};
        grid.constraint = GridLayout::Constraint::FixedColumnCount;
        grid.fitHeight = true;
        for (int i = 0; i < 10; ++i) {
            GameObject& item = box("Item" + std::to_string(i), {0, 0}, {1, 1}, &list.transform());
            Button& b = item.addComponent<Button>();
            b.onClick().addListener([this] { ++clicks; });
            items.push_back(&b);
        }
        content = &rt;
        scroll.content = &rt;
        tick();
    }
    float offset() const { return content->anchoredPosition().y; }
    void drag(glm::vec2 from, glm::vec2 by, int steps) {
        script.press(0, from);
        tick();
        for (int i = 1; i <= steps; ++i) {
            script.moveTo(0, from + by * (float(i) / float(steps)));
            tick();
        }
    }
};

TEST(ScrollView, FingerDragMovesTheListAndEndsAtItsEdges) {
    ListRig rig;
    EXPECT_EQ(rig.offset(), 0.f);
    EXPECT_EQ(rig.scroll.normalizedPosition().y, 0.f);
    rig.scroll.inertia = false;
    rig.drag({250, 200}, {0, 150}, 5);
    rig.script.release(0);
    rig.tick(2);
    EXPECT_EQ(rig.offset(), 150.f) << "up by the finger's travel (one canvas unit a pixel here)";
    EXPECT_FLOAT_EQ(rig.scroll.normalizedPosition().y, 150.f / 600.f);
    EXPECT_EQ(rig.clicks, 0) << "the drag started on a button and took the press over";

    // Far past the end, and back past the start: the list stops at its edges.
    rig.drag({250, 120}, {0, 900}, 6);
    rig.script.release(0);
    rig.tick(2);
    EXPECT_EQ(rig.offset(), 600.f);
    rig.drag({250, 480}, {0, -900}, 6);
    rig.script.release(0);
    rig.tick(2);
    EXPECT_EQ(rig.offset(), 0.f);

    // A tap still clicks.
    rig.script.tap(0, {250, 450});
    rig.tick(2);
    EXPECT_EQ(rig.clicks, 1);
}

TEST(ScrollView, FlickGlidesSlowerAndSlowerAndStops) {
    ListRig rig;
    rig.drag({250, 150}, {0, 120}, 4); // 30 pixels a frame
    rig.script.release(0);
    rig.tick();
    const float released = rig.offset();
    float previousStep = 1e9f;
    int frames = 0;
    while (rig.scroll.velocity() != glm::vec2(0.f) && frames < 1200) {
        const float before = rig.offset();
        rig.tick();
        const float step = rig.offset() - before;
        EXPECT_GE(step, 0.f);
        EXPECT_LE(step, previousStep + 1e-3f) << "the glide only slows";
        previousStep = step;
        ++frames;
    }
    EXPECT_GT(rig.offset(), released + 50.f) << "it glided on after the finger let go";
    EXPECT_LE(rig.offset(), 600.f);
    EXPECT_LT(frames, 1200) << "and it stopped";
}

TEST(ScrollView, WheelScrollsOnlyWithThePointerOverTheViewport) {
    ListRig rig;
    struct Step {
        glm::vec2 pointer;
        float notches;
        float offset;
    };
    const Step steps[] = {
        {{250, 300}, -2.f, 120.f}, // wheel down: further down the list
        {{250, 300}, 1.f, 60.f},   // wheel up: back toward the top
        {{700, 300}, -3.f, 60.f},  // elsewhere on the screen: nothing
        {{250, 300}, 5.f, 0.f},    // past the top: stops there
    };
    for (const Step& s : steps) {
        rig.script.moveMouse(s.pointer);
        rig.script.scroll(s.notches);
        rig.tick();
        EXPECT_EQ(rig.offset(), s.offset) << s.notches;
    }
}

TEST(ScrollView, ItemsOutsideTheViewportTakeNoTouches) {
    ListRig rig;
    // Item 4 lies below the viewport's bottom edge (y 100) until the list moves.
    const glm::vec2 below = rig.items[4]->gameObject().getComponent<RectTransform>()->screenRect().center();
    ASSERT_LT(below.y, 100.f);
    rig.script.tap(0, below);
    rig.tick(2);
    EXPECT_EQ(rig.clicks, 0);
    rig.scroll.setNormalizedPosition({0.f, 1.f});
    rig.tick();
    EXPECT_EQ(rig.offset(), 600.f);
    const glm::vec2 shown = rig.items[9]->gameObject().getComponent<RectTransform>()->screenRect().center();
    rig.script.tap(0, shown);
    rig.tick(2);
    EXPECT_EQ(rig.clicks, 1);
}

} // namespace
} // namespace strike::test
