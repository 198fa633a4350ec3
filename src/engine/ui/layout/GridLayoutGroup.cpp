/*
 * Lays children out in equal cells. CountCells settles the number of columns and rows,
 * MeasureChildren turns such counts into sizes, and Arrange gives each child its cell by its
 * index. Flexible grids derive the count along the start axis from the current inner size, so
 * their result changes with the rectangle.
 */
#include "engine/ui/layout/GridLayoutGroup.h"

namespace Engine {
namespace {

// Rounds up: 7 children at 3 to a line need 3 lines. `perLine` must be at least 1.
int LinesFor(int count, int perLine) {
    return (count + perLine - 1) / perLine;
}

} // namespace

float GridLayoutGroup::Span(int axis, int cells) const {
    // There is no gap after the last cell: 3 cells of 100 with spacing 10 take 320. Zero cells are
    // handled apart, or the result would be minus the spacing.
    return cells == 0 ? 0 : float(cells) * (m_CellSize[axis] + m_Spacing[axis]) - m_Spacing[axis];
}

std::array<int, 2> GridLayoutGroup::CountCells() const {
    const int count = static_cast<int>(children().size());
    if (count == 0) return {0, 0};
    const int startAxis = m_StartAxis == RectAxis::Horizontal ? 0 : 1;

    int limitedAxis = m_Constraint == GridConstraint::FixedColumnCount ? 0 : 1;
    int limit = constraintCount();
    if (m_Constraint == GridConstraint::Flexible) {
        limitedAxis = startAxis;
        const float step = m_CellSize[startAxis] + m_Spacing[startAxis];
        // One spacing is added because the last cell has none: 320 + 10 over a step of 110 gives
        // 3. The small addend absorbs rounding errors, and a step that is not positive puts all
        // children on one line.
        limit = step > 0 ? Math::FloorToInt((InnerSize(startAxis) + m_Spacing[startAxis] + 0.001f) / step) : count;
    }
    limit = std::clamp(limit, 1, count);

    std::array<int, 2> cells{};
    // A limit across the start axis is first turned into a line length: 5 children in 2 columns,
    // filled by column, get 3 rows and then 2 columns.
    cells[startAxis] = limitedAxis == startAxis ? limit : LinesFor(count, limit);
    cells[1 - startAxis] = LinesFor(count, cells[startAxis]);
    return cells;
}

LayoutGroup::Need GridLayoutGroup::MeasureChildren(int axis) {
    if (m_Constraint == GridConstraint::Flexible && (axis == 0) == (m_StartAxis == RectAxis::Horizontal)) {
        // It takes any room along this axis, and left to itself would be square.
        const int side = Math::CeilToInt(std::sqrt(float(children().size())));
        return {Span(axis, std::min(side, 1)), Span(axis, side), 0};
    }
    const bool isFixed = m_Constraint == (axis == 0 ? GridConstraint::FixedColumnCount : GridConstraint::FixedRowCount);
    const float span = Span(axis, isFixed ? constraintCount() : CountCells()[axis]);
    return {span, span, 0};
}

void GridLayoutGroup::Arrange(int axis) {
    // Which cell a child gets may depend on the height, so the first pass only settles the widths.
    const std::array<int, 2> cells = CountCells();
    const int startAxis = m_StartAxis == RectAxis::Horizontal ? 0 : 1;
    const int corner = static_cast<int>(m_StartCorner);
    const std::vector<Ref<Transform>> placed = children();
    for (int on = 0; on <= axis; ++on) {
        const float start = AlignedStart(on, Span(on, cells[on]));
        // Bit 0 of the corner means right and bit 1 means lower, so the order of GridCorner
        // matters. A reversed axis mirrors the cell: with 3 columns, the first child goes to
        // column 2.
        const bool isReversed = corner >> on & 1;
        for (int i = 0; i < std::ssize(placed); ++i) {
            int cell = on == startAxis ? i % cells[startAxis] : i / cells[startAxis];
            if (isReversed) cell = cells[on] - 1 - cell;
            Place(*placed[i], on, start + float(cell) * (m_CellSize[on] + m_Spacing[on]), m_CellSize[on]);
        }
    }
}

} // namespace Engine
