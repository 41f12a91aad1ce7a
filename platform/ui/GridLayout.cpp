/*
 * Computes a grid from the number of active children and writes anchors, size and position into
 * each of them. layoutNow() takes the grid from gridSize(), lets fit() resize the object's own
 * rectangle, and only then reads that rectangle to align the block. Counting and placing both go
 * by activeSelf(), so the running index matches the grid.
 */
#include "platform/ui/GridLayout.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <glm/vec2.hpp>

namespace strike {

namespace {

glm::vec2 nonNegative(glm::vec2 v) { return glm::max(v, glm::vec2(0.f)); }

// Division rounded up, for b of at least 1: 7 children in 3 columns give (7 + 2) / 3 = 3 rows.
int ceilDiv(int a, int b) { return (a + b - 1) / b; }

} // namespace

void GridLayout::awake() { RectTransform::ensure(gameObject()); }

int GridLayout::activeChildCount() const {
    int n = 0;
    for (const Transform* child : transform().children())
        n += child->gameObject().activeSelf() ? 1 : 0;
    return n;
}

glm::ivec2 GridLayout::gridSize() const {
    const int n = activeChildCount();
    if (n == 0) return {0, 0};
    const int fixed = std::max(constraintCount, 1);
    int columns = 1;
    switch (constraint) {
    case Constraint::FixedColumnCount:
        columns = fixed;
        break;
    case Constraint::FixedRowCount:
        columns = ceilDiv(n, fixed);
        break;
    case Constraint::Flexible: {
        const float width = RectTransform::ensure(gameObject()).rect().width() - padding.left - padding.right;
        const glm::vec2 cell = nonNegative(cellSize), gap = nonNegative(spacing);
        const float step = cell.x + gap.x;
        // A row has one gap fewer than cells, so one gap is added to the width before dividing:
        // width 320, cell 100 and gap 10 give 330 / 110 = 3 columns. A step of 0 would divide by
        // zero, so all children share one row.
        columns = step > 0.f ? std::max(1, int(std::floor((width + gap.x) / step))) : n;
        break;
    }
    }
    columns = std::min(columns, n);
    int rows = ceilDiv(n, columns);
    // Keeps the requested rows even if the columns could hold the children in fewer: 4 children in
    // 3 rows need 2 columns, from which the line above would get 2 rows.
    if (constraint == Constraint::FixedRowCount) rows = std::min(fixed, n);
    return {columns, rows};
}

glm::vec2 GridLayout::preferredSize() const {
    const glm::ivec2 grid = gridSize();
    const glm::vec2 cell = nonNegative(cellSize), gap = nonNegative(spacing);
    glm::vec2 block(0.f);
    // An empty grid skips this, as grid - 1 would subtract a gap; only the padding is left.
    if (grid.x > 0) block = glm::vec2(grid) * cell + glm::vec2(grid - 1) * gap;
    return block + glm::vec2(padding.left + padding.right, padding.top + padding.bottom);
}

void GridLayout::fit(RectTransform& self, glm::vec2 preferred) {
    if (!fitWidth && !fitHeight) return;
    // The anchor box the size delta adds to: the parent's rectangle between the anchors.
    glm::vec2 anchorBox(0.f);
    if (const RectTransform* parent = self.parentRect())
        anchorBox = parent->rect().size * (self.anchorMax() - self.anchorMin());
    glm::vec2 delta = self.sizeDelta();
    // The delta is what the anchors do not already give: for 300 preferred in a 400 wide parent
    // with anchors 0 to 1, it is -100.
    if (fitWidth) delta.x = preferred.x - anchorBox.x;
    if (fitHeight) delta.y = preferred.y - anchorBox.y;
    if (delta != self.sizeDelta()) self.setSizeDelta(delta);
}

void GridLayout::layoutNow() {
    RectTransform& self = RectTransform::ensure(gameObject());
    const glm::ivec2 grid = gridSize();
    // Comes before the return, so a grid without children still shrinks to its padding.
    fit(self, preferredSize());
    if (grid.x == 0) return;
    const glm::vec2 cell = nonNegative(cellSize), gap = nonNegative(spacing);
    const Rect area = self.rect();
    const glm::vec2 used = preferredSize();
    const glm::vec2 alignment = glm::clamp(childAlignment, glm::vec2(0.f), glm::vec2(1.f));
    // A block larger than the area has no slack and starts at the top left; 100 spare units at
    // alignment 0.5 shift it by 50.
    const glm::vec2 slack = glm::max(area.size - used, glm::vec2(0.f)) * alignment;
    // Cell offsets from the top-left corner of this rectangle (x right, y down).
    const glm::vec2 origin{padding.left + slack.x, padding.top + slack.y};
    int index = 0;
    for (Transform* child : transform().children()) {
        GameObject& object = child->gameObject();
        if (!object.activeSelf()) continue;
        const int column = startAxis == StartAxis::Horizontal ? index % grid.x : index / grid.y;
        const int row = startAxis == StartAxis::Horizontal ? index / grid.x : index % grid.y;
        ++index;
        RectTransform& rt = RectTransform::ensure(object);
        const glm::vec2 topLeft = origin + glm::vec2(column, row) * (cell + gap);
        const glm::vec2 pivot = rt.pivot();
        rt.setAnchors({0.f, 1.f}, {0.f, 1.f});
        rt.setSizeDelta(cell);
        // The position leads from the top-left anchor to the child's pivot, with y up, hence the
        // minus: a 100x40 cell at the corner with a centred pivot gets (50, -20).
        rt.setAnchoredPosition({topLeft.x + pivot.x * cell.x, -(topLeft.y + (1.f - pivot.y) * cell.y)});
    }
}

} // namespace strike
