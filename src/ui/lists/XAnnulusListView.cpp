/*
 * Bends a list's shown items along an arc and bounds the content's size and travel to suit. The
 * base list chooses and places the items; the hooks in the header then run the offset pass, which
 * rewrites the anchored coordinate across the list and leaves the one along it. Each pass computes
 * that coordinate from sizes and screen positions, not from its last value, so that repeated
 * passes do not add up.
 */
#include "ui/lists/XAnnulusListView.h"

#include "engine/ui/canvas/RectGeometry.h"
#include "ui/XGUIManager.h"

using namespace Engine;

namespace XGUI {

void XAnnulusListView::UpdateItemsAnnulusOffset() {
    if (m_ListLayout == ListLayout::Vertical)
        CalculateItemsAnnulusOffset(1);
    else if (m_ListLayout == ListLayout::Horizontal)
        CalculateItemsAnnulusOffset(0);
}

void XAnnulusListView::CalculateItemsAnnulusOffset(int direction) {
    // The arc is decoration: whatever goes wrong here leaves the items where the list put them.
    try {
        // The axis at right angles to the list: for a column, direction is 1 (y) and across is 0
        // (x).
        const int across = 1 - direction;
        const Ref<Camera> camera = XGUIManager::Instance()->camera3d;
        const Vector2 view = m_Viewport->rect().size();
        const Vector2 screen = RectGeometry::WorldToScreenPoint(camera, m_Viewport->position());
        const float centre = screen[direction] - view[direction] / 2;
        // With a view 200 wide, radianRate 1 and centre 400, an item at screen y 600 is pushed 200
        // * 200 / 400 = 100.
        const float amplitude = view[across] * radianRate;
        const float contentSize = m_Content->rect().size()[across];
        for (const Ref<ListItemRenderer>& renderer : listItems()->Values()) {
            const Ref<Transform> item = renderer->transform();
            const float point = std::abs(RectGeometry::WorldToScreenPoint(camera, item->position())[direction]);
            // A centre line on the screen's edge would divide by 0.
            const float push = centre == 0 ? 0 : amplitude * std::abs(point - centre) / centre;
            Vector2 anchored = item->anchoredPosition();
            anchored[across] = contentSize - item->rect().size()[across] - push;
            item->set_anchoredPosition(anchored);
        }
    } catch (const std::exception&) {
    }
}

bool XAnnulusListView::LockContentPos() {
    if (!m_ScrollRect || m_ScrollRect->movementType != ScrollMovement::Unrestricted) return false;
    // With content 1000 high and a viewport of 400, the anchored y stays within -200 to 800.
    const float half = m_Viewport->rect().height / 2;
    const float height = m_Content->rect().height;
    Vector2 anchored = m_Content->anchoredPosition();
    // Content already resting on a bound is not beyond it, so that its items still follow.
    if (anchored.y > height - half)
        anchored.y = height - half;
    else if (anchored.y < -half)
        anchored.y = -half;
    else
        return false;
    m_Content->set_anchoredPosition(anchored);
    return true;
}

void XAnnulusListView::CalculateContentSize() {
    if (m_ListLayout == ListLayout::Custom || !m_AnchorsAutoChange || !m_Content || m_DataCount <= 0) return;
    const Vector2 view = m_Viewport ? m_Viewport->rect().size() : Vector2();
    const int n = m_DataCount;
    switch (m_ListLayout) {
    case ListLayout::Horizontal: ApplyContentSize({Span(n, m_ItemSize.x, m_Spacing.x), view.y}); break;
    case ListLayout::Vertical: ApplyContentSize({view.x, Span(n, m_ItemSize.y, m_Spacing.y)}); break;
    default: ApplyContentSize(GridContentSize()); break;
    }
}

} // namespace XGUI
