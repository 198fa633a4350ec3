/*
 * Centres a list on one item after a drag, judged by where the content is heading. Without
 * isInertia this happens on release; with it, OnEndDrag only marks the drag, and OnScroll waits
 * until the coasting has nearly stopped. Both ways end in Recenter, which picks the item and
 * scrolls to it.
 */
#include "ui/lists/XListViewCenter.h"

#include "engine/input/Input.h"

#include <limits>

using namespace Engine;

namespace XGUI {
namespace {

/// A change of the position below this means that the coasting has nearly stopped.
constexpr float kSettled = 0.0005f;
/// Where the content is heading: this many seconds of its velocity ahead.
constexpr float kLookAhead = 0.1f;
constexpr float kCentringTime = 0.1f;

// Zero does not count, because an axis that does not scroll changes by 0 each time and would end
// the wait at once. A change of 0.0003 settles, one of 0.002 does not.
bool Settles(float change) {
    return change != 0 && std::abs(change) < kSettled;
}

} // namespace

void XListViewCenter::OnCreate() {
    Behaviour::OnCreate();
    m_XListView = GetComponent<XListView>();
    m_XScrollRect = GetComponent<XScrollRect>();
    if (!m_XScrollRect) return;
    // Copied only here, so a later change of isInertia does not reach the scroll rect.
    m_XScrollRect->checkScrollValid = isInertia;
    m_XScrollRect->onValueChanged.Add(this, &XListViewCenter::OnScroll);
}

void XListViewCenter::OnDestroy() {
    if (m_XScrollRect) m_XScrollRect->onValueChanged.Remove(this, &XListViewCenter::OnScroll);
    OnCenterCallBack.Clear();
    onFinish.Clear();
    Behaviour::OnDestroy();
}

void XListViewCenter::OnBeginDrag(const Ref<PointerEvent>& /*event*/) {
    m_IsBeginDrag = true;
}

void XListViewCenter::OnEndDrag(const Ref<PointerEvent>& /*event*/) {
    if (isInertia) {
        m_isInertiaDrag = true;
    } else if (m_IsBeginDrag) {
        Recenter();
        m_IsBeginDrag = false;
    }
}

void XListViewCenter::OnScroll(Vector2 position) {
    HorizontalScrollValue = Input::GetAxis("Mouse X");
    if (m_isInertiaDrag && isInertia &&
        (Settles(position.y - m_scrollVect.y) || Settles(position.x - m_scrollVect.x))) {
        m_isInertiaDrag = false;
        Recenter();
    }
    m_scrollVect = position;
}

void XListViewCenter::Recenter() {
    if (!m_XScrollRect || !m_XListView || !m_XListView->viewRect()) return;
    const Vector2 half = m_XListView->viewRect()->rect().size() / 2;
    const Vector2 offset = m_XListView->scrollOffset();
    // Must be read before StopMovement below. A velocity of -300 in x moves the reference 30
    // further along the list.
    const Vector2 reference = Vector2{-offset.x, offset.y} - m_XScrollRect->velocity * kLookAhead;
    const float across = HorizontalScrollValue > 0 ? 1 - m_Crossvalue : m_Crossvalue;
    int winner = -1;
    float nearest = std::numeric_limits<float>::infinity();
    for (const Ref<XListView::ListItemRenderer>& item : m_XListView->listItems()->Values()) {
        const Vector2 size = item->transform()->rect().size();
        const Vector3 local = item->transform()->localPosition();
        // Zero means centred: in a view 400 wide with the reference at 500, an item 100 wide at
        // 650 and across at 0.5 gives 50 + 650 - 500 - 200 = 0.
        const Vector2 distance =
            Vector2{across * size.x + local.x - reference.x, std::abs(local.y - size.y / 2 - reference.y)} - half;
        if (distance.sqrMagnitude() < nearest) {
            nearest = distance.sqrMagnitude();
            winner = item->index();
        }
    }
    m_XScrollRect->StopMovement();
    ScrollToIndex(winner, kCentringTime);
}

// The callback runs as soon as the scroll is requested, not after smoothTime.
void XListViewCenter::ScrollToIndex(int index, float smoothTime) {
    m_ToIndex = index;
    if (m_XListView) m_XListView->ScrollToIndex(index, smoothTime, true, 0, 0);
    OnCenterCallBack(index);
}

} // namespace XGUI
