#pragma once

#include "engine/ui/layout/LayoutGroup.h"

namespace Engine {

enum class GridCorner { UpperLeft, UpperRight, LowerLeft, LowerRight };
enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

/// Puts the children into cells of one size.
class GridLayoutGroup : public LayoutGroup {
public:
    Vector2 cellSize() const { return m_CellSize; }
    void set_cellSize(Vector2 size) { Store(m_CellSize, size); }
    Vector2 spacing() const { return m_Spacing; }
    void set_spacing(Vector2 spacing) { Store(m_Spacing, spacing); }
    GridCorner startCorner() const { return m_StartCorner; }
    void set_startCorner(GridCorner corner) { Store(m_StartCorner, corner); }
    /// Horizontal fills row by row, vertical column by column.
    RectAxis startAxis() const { return m_StartAxis; }
    void set_startAxis(RectAxis axis) { Store(m_StartAxis, axis); }
    /// A flexible grid has as many cells along its start axis as fit.
    GridConstraint constraint() const { return m_Constraint; }
    void set_constraint(GridConstraint constraint) { Store(m_Constraint, constraint); }
    /// At least 1.
    int constraintCount() const { return std::max(m_ConstraintCount, 1); }
    void set_constraintCount(int count) { Store(m_ConstraintCount, count); }

protected:
    Need MeasureChildren(int axis) override;
    void Arrange(int axis) override;

private:
    /// The columns and rows that the children occupy.
    std::array<int, 2> CountCells() const;
    float Span(int axis, int cells) const;

    STORED SCRIPT_NAME("cellSize") Vector2 m_CellSize = {100, 100};
    STORED SCRIPT_NAME("spacing") Vector2 m_Spacing;
    STORED SCRIPT_NAME("startCorner") GridCorner m_StartCorner = GridCorner::UpperLeft;
    STORED SCRIPT_NAME("startAxis") RectAxis m_StartAxis = RectAxis::Horizontal;
    STORED SCRIPT_NAME("constraint") GridConstraint m_Constraint = GridConstraint::Flexible;
    STORED SCRIPT_NAME("constraintCount") int m_ConstraintCount = 2;
};

} // namespace Engine
