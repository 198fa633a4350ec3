/*
 * Places the loader's items in a grid of fixed columns and shifts a partial last row to the
 * middle. A recalculation parks the items, runs the creation pass, places what is there and then
 * tells the script listeners, so that they read the new contentHeight.
 */
#include "ui/lists/XCenterLayoutLoader.h"

#include "engine/scene/Guarded.h"

#include <cmath>

using namespace Engine;

namespace XGUI {

void XCenterLayoutLoader::set_columnCount(int count) {
    if (count == m_columnCount) return;
    m_columnCount = count;
    ForceRefresh();
}

void XCenterLayoutLoader::RecalculateView() {
    ParkItems();
    // A pass that returns false, or that ends with this loader destroyed, gets neither placement
    // nor event.
    if (!CreationPass() || IsDestroyed()) return;
    PlaceItems();
    RaiseGuarded(this, "onLayoutCompleteLua", m_OnLayoutCompleteLua);
}

void XCenterLayoutLoader::PlaceItems() {
    const Vector2 templateSize = m_Template->transform()->rect().size();
    if (templateSize.x > 0) m_ItemSize.x = templateSize.x;
    if (templateSize.y > 0) m_ItemSize.y = templateSize.y;
    // A count below one would leave the rows undefined; such a loader lays its items out in one column.
    const int columns = std::max(m_columnCount, 1);
    // Rounds up: 12 items in 5 columns take (12 + 4) / 5 = 3 rows.
    const int rows = (m_DataCount + columns - 1) / columns;
    if (m_ItemSize.y != 0) m_contentHeight = m_ItemSize.y * float(rows);

    const int lastRow = m_DataCount % columns;
    // With 12 items in 5 columns the last row holds 2, so items 10 and 11 move right by (5 - 2) *
    // 0.5 = 1.5 item widths.
    const float lastRowShift = float(columns - lastRow) * 0.5f * m_ItemSize.x;
    const Ref<List<Ref<LayoutItemRenderer>>> shown = listItems();
    for (int i = 0; i < shown->Count(); ++i) {
        const Ref<Transform> rect = (*shown)[i]->transform();
        rect->set_anchorMin(Vector2(0, 1));
        rect->set_anchorMax(Vector2(0, 1));
        rect->set_anchoredPosition(Vector2::zero());
        const bool inLastRow = lastRow != 0 && m_DataCount - i <= lastRow;
        const float x = m_ItemSize.x * float(i % columns) + (inLastRow ? lastRowShift : 0);
        rect->set_localPosition(Vector3(x, -m_ItemSize.y * float(i / columns), 0));
    }
}

} // namespace XGUI
