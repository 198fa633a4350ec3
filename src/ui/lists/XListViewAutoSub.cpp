/*
 * Snaps a list to a whole cell after a drag. A slow release snaps at once in OnEndDrag; after a
 * fast one, OnScroll tries again with each scroll event until the speed has fallen to endVelocity.
 * Both drag flags must be set for that, and AutoSub clears them, so one drag leads to at most one
 * snap.
 */
#include "ui/lists/XListViewAutoSub.h"

#include <cmath>

using namespace Engine;

namespace {

/// Snapping waits while the position is this near either end.
constexpr float kEdge = 0.05f;
/// The velocity is compared in tenths.
constexpr float kVelocityScale = 0.1f;

} // namespace

void XListViewAutoSub::OnCreate() {
    Behaviour::OnCreate();
    m_XListView = GetComponent<XGUI::XListView>();
    m_XScrollRect = GetComponent<XGUI::XScrollRect>();
    if (m_XScrollRect) m_XScrollRect->onValueChanged.Add(this, &XListViewAutoSub::OnScroll);
}

void XListViewAutoSub::OnDestroy() {
    if (m_XScrollRect) m_XScrollRect->onValueChanged.Remove(this, &XListViewAutoSub::OnScroll);
    onFinishCallBack.Clear();
    Behaviour::OnDestroy();
}

// With endVelocity 10, a velocity of -80 gives 8 and may snap, while 150 gives 15 and has to slow
// down first.
float XListViewAutoSub::Speed() const {
    return m_XScrollRect ? std::abs(m_XScrollRect->velocity[Axis()] * kVelocityScale) : 0;
}

float XListViewAutoSub::Position() const {
    return m_XScrollRect ? m_XScrollRect->normalizedPosition()[Axis()] : 0;
}

void XListViewAutoSub::OnBeginDrag(const Ref<PointerEvent>& /*event*/) {
    m_IsBeginDrag = true;
    m_IsEndDrag = false;
}

void XListViewAutoSub::OnEndDrag(const Ref<PointerEvent>& /*event*/) {
    m_IsEndDrag = true;
    const float position = Position();
    if (m_IsBeginDrag && sceneObject()->activeSelf() && position > 0 && position < 1 && Speed() <= endVelocity)
        AutoSub();
}

void XListViewAutoSub::OnScroll(Vector2 /*normalizedPosition*/) {
    if (m_IsBeginDrag && m_IsEndDrag && CheckCanSub()) AutoSub();
}

bool XListViewAutoSub::CheckCanSub() {
    if (!sceneObject()->activeSelf() || Speed() > endVelocity) return false;
    const float position = Position();
    // Clearing the flags gives up the snap for this drag. When the scroll is merely too fast they
    // stay set, so a later event can try again.
    if (position < kEdge || position > 1 - kEdge) {
        m_IsBeginDrag = m_IsEndDrag = false;
        return false;
    }
    return true;
}

void XListViewAutoSub::AutoSub() {
    // Cleared first, so that scroll events caused by the snap itself do not start another.
    m_IsBeginDrag = m_IsEndDrag = false;
    if (m_XScrollRect) m_XScrollRect->StopMovement();
    ScrollToIndex(GetIndex());
}

int XListViewAutoSub::GetIndex() const {
    if (!m_XListView || !m_XListView->content() || !m_XListView->templateObject()) return 0;
    const int axis = Axis();
    const float spacing = axis == 0 ? m_XListView->horizontalSpacing() : m_XListView->verticalSpacing();
    const float cell = std::abs(m_XListView->templateObject()->transform()->sizeDelta()[axis]) + spacing;
    // The default rounding goes to the even neighbour.
    const double cells = std::nearbyint(std::abs(m_XListView->content()->anchoredPosition()[axis]) / double(cell));
    // With cells of 100, a spacing of 10 and the content at -270, 2.45 cells round to 2, or index
    // 6 in a grid of three per line. A cell size of zero gives no finite number and so index 0.
    int index = std::isfinite(cells) && std::abs(cells) < 1e9 ? int(cells) : 0;
    if (m_XListView->layout() == XGUI::XListView::ListLayout::Grid) index *= m_XListView->GridConstraintCount();
    return index;
}

void XListViewAutoSub::ScrollToIndex(int index) {
    m_ToIndex = index;
    if (m_XListView) m_XListView->ScrollToIndex(index, smoothTime, isCenter, 0, 0);
    onFinishCallBack(index);
}
