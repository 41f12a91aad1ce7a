#pragma once
// GridLayout: places the active children of its object in cells of one size, row by row (or
// column by column), so a builder or a screen that copies buttons from a template never sets
// their positions by hand. A row is a grid with one row, a list one with one column. Children
// are laid out in lateUpdate every frame (copies made during the frame are in place before it is
// drawn) and by layoutNow(); a child's anchors are set to the top-left corner and its size to
// the cell, its pivot is kept. Inactive children take no cell.
//
// With fitWidth / fitHeight the object's own rectangle takes the grid's size along that axis,
// so the content of a ScrollView grows with what it holds.

#include "platform/core/Component.h"

#include <glm/vec2.hpp>

namespace strike {

class RectTransform;

class GridLayout : public Component {
public:
    enum class Constraint {
        Flexible,         // as many columns as fit the width
        FixedColumnCount, // constraintCount columns
        FixedRowCount,    // constraintCount rows
    };
    enum class StartAxis { Horizontal, Vertical }; // fill rows first, or columns first

    struct Padding {
        float left = 0.f, right = 0.f, top = 0.f, bottom = 0.f;
    };

    GridLayout() = default;
    GridLayout(const GridLayout& other) = default;

    // Canvas units. Negative values read as 0.
    glm::vec2 cellSize{100.f, 100.f};
    glm::vec2 spacing{0.f, 0.f};
    Padding padding;
    Constraint constraint = Constraint::Flexible;
    // At least 1.
    int constraintCount = 1;
    StartAxis startAxis = StartAxis::Horizontal;
    // Where the block of cells sits in the free space when it is smaller than the rectangle:
    // fractions from the left and from the top ((0, 0) top-left, (0.5, 0.5) centred).
    glm::vec2 childAlignment{0.f, 0.f};
    bool fitWidth = false;
    bool fitHeight = false;

    // Places the children now.
    void layoutNow();
    // Columns and rows the current active children take, and the size of that block with padding.
    glm::ivec2 gridSize() const;
    glm::vec2 preferredSize() const;

protected:
    void awake() override;
    void lateUpdate() override { layoutNow(); }

private:
    int activeChildCount() const;
    void fit(RectTransform& self, glm::vec2 preferred);
};

} // namespace strike
