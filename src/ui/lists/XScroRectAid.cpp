/*
 * Scales a child of each shown list item by the item's horizontal distance from the middle of the
 * view. Every frame OnUpdate measures the items, picks a goal for each and moves its scale part of
 * the way there; with IsOverlay on, BringToFront then reorders the siblings around the middle
 * item.
 */
#include "ui/lists/XScroRectAid.h"

#include "ui/lists/XListView.h"

#include <cmath>

using namespace Engine;
using XGUI::XListView;

namespace {
/// Within this distance of the middle, in the view's units, an item counts as the middle one.
constexpr float kCentreBand = 10;
// Applied once a frame, whatever the frame's length: after 10 frames about a tenth of the original
// difference is left.
constexpr float kBlend = 0.2f;
} // namespace

void XScroRectAid::OnCreate() {
    m_XListView = GetComponent<XListView>();
    m_XScrollRect = GetComponent<XGUI::XScrollRect>();
    if (m_XScrollRect) m_XScrollRect->checkScrollValid = true;
}

void XScroRectAid::OnBeginDrag(const Ref<PointerEvent>& /*event*/) {
    onBeginDragHandler();
}

void XScroRectAid::OnEndDrag(const Ref<PointerEvent>& /*event*/) {
    onEndDragHandler();
}

void XScroRectAid::OnDestroy() {
    onBeginDragHandler = nullptr;
    onEndDragHandler = nullptr;
}

void XScroRectAid::OnUpdate() {
    if (!m_XListView) return;
    const Ref<Transform> view = m_XListView->viewRect();
    const Ref<Map<int, Ref<XListView::ListItemRenderer>>> items = m_XListView->listItems();
    if (!view || !items) return;
    const float half = view->rect().width * 0.5f;
    for (const Ref<XListView::ListItemRenderer>& renderer : items->Values()) {
        const Ref<Transform> item = renderer ? renderer->transform() : nullptr;
        if (!item) continue;
        const Rect own = item->rect();
        const Vector3 centre =
            view->InverseTransformPoint(item->TransformPoint(Vector3(own.width / 2, own.height / 2, 0)));
        const float distance = std::abs(centre.x - half);
        const bool isMiddle = distance < kCentreBand;
        float goal = 1;
        if (isMiddle)
            goal = mulriple;
        else if (IsBuffer && half != 0)
            goal = mulriple - distance * (mulriple - 1) / half - 0.1f;
        if (const Ref<Transform> scaled = item->Find(Target)) {
            const Vector3 now = scaled->localScale();
            scaled->set_localScale(now + (Vector3(goal, goal, goal) - now) * kBlend);
        }
        if (isMiddle && IsOverlay) BringToFront(renderer->index(), item);
    }
}

// Stacks the neighbours on both sides below the item, nearer ones above farther ones. For items 0
// to 4 with 2 in the middle, the sibling order ends as 0, 1, 4, 3, 2. Each walk stops at the first
// index that is not shown.
void XScroRectAid::BringToFront(int index, const Ref<Transform>& item) {
    item->SetAsLastSibling();
    const int top = item->GetSiblingIndex();
    const Ref<Map<int, Ref<XListView::ListItemRenderer>>> items = m_XListView->listItems();
    for (const int direction : {-1, 1}) {
        int below = top;
        for (int k = index + direction;; k += direction) {
            const Ref<XListView::ListItemRenderer>* next = items->Find(k);
            if (!next || !*next) break;
            (*next)->transform()->SetSiblingIndex(below - 1);
            // Read back, because moving a sibling from lower down shifts the others.
            below = (*next)->transform()->GetSiblingIndex();
        }
    }
}
