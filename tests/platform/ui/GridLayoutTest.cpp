// The grid places copied children in cells without hand-set positions: rows, columns, a single
// row, alignment of a small block, inactive children skipped, and content that fits its cells.

#include "UiFixture.h"

#include "platform/ui/GridLayout.h"

#include <gtest/gtest.h>

namespace strike::test {
namespace {

// Screen rectangles of the children, in child order.
std::vector<Rect> cells(GameObject& parent) {
    std::vector<Rect> out;
    // Inactive children are left out, so an index into the result counts active children only and
    // can differ from the child index. Each active child must have a RectTransform, because the
    // pointer is dereferenced unchecked.
    for (Transform* child : parent.transform().children())
        if (child->gameObject().activeSelf())
            out.push_back(child->gameObject().getComponent<RectTransform>()->screenRect());
    return out;
}

TEST(GridLayout, PlacesChildrenRowByRowInCellsOfOneSize) {
    struct Case {
        const char* what;
        GridLayout::Constraint constraint;
        int count;
        int children;
        std::vector<glm::vec2> corners; // bottom-left corners in screen pixels
    };
    // A 400x300 panel at (100, 100); cells 100x50 with 10 spacing and 20 padding all round.
    const Case cases[] = {
        {"three columns",
         GridLayout::Constraint::FixedColumnCount,
         3,
         4,
         {{120, 330}, {230, 330}, {340, 330}, {120, 270}}},
        {"one row",
         GridLayout::Constraint::FixedRowCount,
         1,
         4,
         {{120, 330}, {230, 330}, {340, 330}, {450, 330}}},
        {"as many as fit the width",
         GridLayout::Constraint::Flexible,
         1,
         4,
         {{120, 330}, {230, 330}, {340, 330}, {120, 270}}},
    };
    // Each case gets its own rig, so children and settings from one case cannot shift the cells of
    // the next.
    for (const Case& c : cases) {
        UiRig rig;
        GameObject& panel = rig.box("Panel", {100, 100}, {400, 300});
        GridLayout& grid = panel.addComponent<GridLayout>();
        grid.cellSize = {100, 50};
        grid.spacing = {10, 10};
        grid.padding = {20, 20, 20, 20};
        grid.constraint = c.constraint;
        // The Flexible case passes a count of 1 yet expects three columns, so there the width
        // decides: 400 less 40 of padding leaves 360, three cells with gaps take 320, and four
        // would need 430.
        grid.constraintCount = c.count;
        for (int i = 0; i < c.children; ++i)
            rig.box("Item", {0, 0}, {5, 5}, &panel.transform());
        rig.tick();
        const std::vector<Rect> placed = cells(panel);
        // Stops the test on a wrong count, since the loop below indexes corners by the position in
        // placed.
        ASSERT_EQ(placed.size(), c.corners.size()) << c.what;
        for (std::size_t i = 0; i < placed.size(); ++i) {
            // Cells fill from the top left while y grows upward. The first corner is x 100 + 20 =
            // 120 and y 400 - 20 - 50 = 330; the next column adds 110 and the next row subtracts
            // 60. With one fixed row the fourth cell starts at 450 and runs past the panel's right
            // edge at 500 instead of wrapping.
            EXPECT_EQ(placed[i].min, c.corners[i]) << c.what << ", child " << i;
            // The items were made 5x5, so this holds only if the grid overwrites their own size.
            EXPECT_EQ(placed[i].size, glm::vec2(100, 50)) << c.what;
        }
    }
}

TEST(GridLayout, CopiesTakeCellsInOrderAndInactiveOnesTakeNone) {
    UiRig rig;
    GameObject& panel = rig.box("Panel", {0, 0}, {300, 100});
    GridLayout& grid = panel.addComponent<GridLayout>();
    grid.cellSize = {100, 100};
    grid.constraint = GridLayout::Constraint::FixedRowCount;
    // The template is not parented to the panel, so only its copies take cells.
    GameObject& templateItem = rig.box("Template", {0, 0}, {10, 10});
    for (int i = 0; i < 3; ++i)
        rig.engine.scene().instantiate(templateItem, &panel.transform());
    // Switched off before the tick, so the layout first runs with two active copies. The third
    // copy then takes the cell at x 100 rather than 200.
    panel.transform().child(1)->gameObject().setActive(false);
    rig.tick();
    const std::vector<Rect> placed = cells(panel);
    ASSERT_EQ(placed.size(), 2u);
    EXPECT_EQ(placed[0].min, glm::vec2(0, 0));
    EXPECT_EQ(placed[1].min, glm::vec2(100, 0)) << "the inactive copy leaves no gap";
}

TEST(GridLayout, SmallBlockFollowsTheAlignmentAndFittedContentGrowsWithIt) {
    UiRig rig;
    GameObject& panel = rig.box("Panel", {0, 0}, {400, 200});
    GridLayout& grid = panel.addComponent<GridLayout>();
    grid.cellSize = {100, 100};
    grid.constraint = GridLayout::Constraint::FixedRowCount;
    // Alignment shares out the space left over: the two cells form a 200x100 block in a 400x200
    // panel, leaving (200, 100), and half of that puts the first corner at (100, 50).
    grid.childAlignment = {0.5f, 0.5f};
    rig.box("A", {0, 0}, {1, 1}, &panel.transform());
    rig.box("B", {0, 0}, {1, 1}, &panel.transform());
    rig.tick();
    EXPECT_EQ(cells(panel)[0].min, glm::vec2(100, 50)) << "two cells centred in the panel";

    // A list that fits its height: the rectangle grows as items come.
    GameObject& list = rig.box("List", {500, 0}, {200, 10});
    GridLayout& column = list.addComponent<GridLayout>();
    column.cellSize = {200, 60};
    column.spacing = {0, 5};
    column.constraint = GridLayout::Constraint::FixedColumnCount;
    column.fitHeight = true;
    for (int i = 0; i < 5; ++i)
        rig.box("Row", {0, 0}, {1, 1}, &list.transform());
    rig.tick();
    // Spacing counts only between rows, so five rows have four gaps: 300 + 20 = 320, up from the
    // initial height of 10. The width stays at 200 because only fitHeight is set.
    EXPECT_EQ(list.getComponent<RectTransform>()->rect().size, glm::vec2(200, 5 * 60 + 4 * 5));
}

} // namespace
} // namespace strike::test
