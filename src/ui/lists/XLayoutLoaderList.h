#pragma once

#include "ui/lists/XLayoutLoader.h"

/// A layout loader that lays its items out in a grid by itself, and sizes its content to them; in a row or a column it
/// leaves that to a layout group on the content. The content is its child "Content", made when missing.
class XLayoutLoaderList : public XGUI::XLayoutLoader {
public:
    enum class ListLayout { Horizontal, Vertical, Grid };
    /// With RowCount the grid has rows of the given count, filled from the left; with ColumnCount columns of it,
    /// filled from the top.
    enum class GridConstraint { ColumnCount, RowCount };

    Engine::Vector2 Spacing() const { return m_Spacing; }
    void set_Spacing(Engine::Vector2 spacing) { m_Spacing = spacing; }
    /// A new value recalculates, as ForceRefresh does.
    float horizontalSpacing() const { return m_Spacing.x; }
    void set_horizontalSpacing(float spacing);
    float verticalSpacing() const { return m_Spacing.y; }
    void set_verticalSpacing(float spacing);

    void OnDestroy() override;

protected:
    void RecalculateView() override;
    void AdjustAnchors(const Ref<LayoutItemRenderer>& item) override;

private:
    void OnCreate() override;
    void PlaceInGrid();

    STORED Engine::Vector2 m_Spacing;
    STORED GridConstraint m_GridConstraint = GridConstraint::RowCount;
    STORED int m_GridConstraintCount = 2;
    STORED ListLayout m_ListLayout = ListLayout::Vertical;
    STORED Engine::Vector3 m_ChildScale = Engine::Vector3::one();
};
