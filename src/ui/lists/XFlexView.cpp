/*
 * Keeps a scrolling list of items of unequal height while giving objects just to those in view.
 * ForceRefresh has listeners fill the template once per item and records each size and place in
 * ItemRects. It then sets m_Recalculate, as scrolling does, and the next OnUpdate runs a pass that
 * takes objects from childPool for items coming into view and returns those of items leaving it.
 * childAllPool refers to each copy made, pooled or in use, so that a new measurement can take them
 * all back.
 */
#include "ui/lists/XFlexView.h"

#include "engine/ui/layout/Layout.h"
#include "engine/ui/layout/SizeFitter.h"
#include "ui/lists/XScrollRect.h"

#include <cmath>

using namespace Engine;

namespace XGUI {

namespace {
constexpr float kParked = -9999;
}

void FlexItemRenderer::SetData(int index, const Ref<SceneObject>& sceneObject) {
    m_Index = index;
    m_SceneObject = sceneObject;
    m_Transform = sceneObject->transform();
    m_InstanceID = sceneObject->instanceId();
}

void FlexItemRenderer::SetPos(float x, float y, int index) {
    m_Index = index;
    offset = Vector2(x, y);
    m_Transform->set_localPosition(Vector3(x, y, 0));
}

void FlexItemRenderer::Destroy() {
    if (m_SceneObject) m_SceneObject->Destroy();
}

void XFlexView::OnCreate() {
    XView::OnCreate();
    if (!scrollRect) scrollRect = GetComponent<XScrollRect>();
    if (scrollRect) scrollRect->onValueChanged.Add(this, &XFlexView::ScrollCallback);
    CalcRect();
    m_Recalculate = true;
    if (const Ref<Transform> content = Content()) curScrollPos = content->anchoredPosition();
}

Ref<Transform> XFlexView::Content() const {
    return scrollRect ? scrollRect->content : nullptr;
}

void XFlexView::CalcRect() {
    m_ViewSize = transform()->sizeDelta();
}

void XFlexView::Init() {
    if (!m_Template) return;
    m_Template->SetActive(false);
    if (contentRenderer) return;
    contentRenderer = New<FlexItemRenderer>();
    contentRenderer->SetData(-1, m_Template);
    m_OnCreateRenderer(contentRenderer);
}

void XFlexView::ForceRefresh() {
    if (totalCount <= 0) return;
    CalcContentSize();
    m_Recalculate = true;
}

void XFlexView::CalcContentSize() {
    const Ref self(this);
    // The rectangles held which object each item showed; with them gone, all objects go back to
    // the pool, without a recycle event.
    ItemRects.clear();
    childPool.clear();
    for (std::size_t i = 0; i < childAllPool.size(); ++i) {
        const Ref<FlexItemRenderer> item = childAllPool[i];
        item->m_Transform->set_localPosition(Vector3(kParked, kParked, 0));
        childPool.push_back(item);
        // Parked objects within the new count stay active for the coming pass; surplus ones are
        // switched off, and Show activates them if they are needed later.
        if (int(i) >= totalCount) item->m_SceneObject->SetActive(false);
    }

    const Ref<SceneObject> measuring = m_Template;
    const Ref<Transform> content = Content();
    const float x = content ? content->sizeDelta().x : 0;
    float y = 0;
    measuring->SetActive(true);
    for (int i = 0; i < totalCount; ++i) {
        m_OnRefreshRendererLua(measuring->instanceId(), i);
        const Vector2 size = measuring->transform()->sizeDelta();
        // Heights 100 and 60 with a gap of 10 give y = 0 and -110, and a content height of 180.
        ItemRects.push_back({.size = size, .pos = Vector2(x, -y), .index = i});
        y += size.y + rowSpace;
    }
    if (content) content->set_sizeDelta(Vector2(x, y));
    measuring->SetActive(false);
}

void XFlexView::ScrollCallback(Vector2 normalizedPosition) {
    if (normalizedPosition.y != 0 && normalizedPosition.y != 1 && totalCount > 0) m_Recalculate = true;
}

void XFlexView::OnUpdate() {
    if (!m_Template || !m_Recalculate) return;
    // Cleared before the pass, so that a request made by a listener during the pass survives for
    // the next update.
    m_Recalculate = false;
    VisibilityPass();
}

void XFlexView::VisibilityPass() {
    const Ref<Transform> content = Content();
    if (!content) return;
    const Ref self(this);
    const float contentY = content->anchoredPosition().y;
    const float moved = contentY - curScrollPos.y;
    curScrollPos = content->anchoredPosition();
    // Items beyond the measured ones have no place yet; they wait for the next ForceRefresh.
    const int count = std::min(totalCount, int(ItemRects.size()));
    for (int step = 0; step < count && !IsDestroyed(); ++step) {
        // When the content moves up, items leave at the top and enter at the bottom; going from
        // first to last recycles the leaving ones first, so that the entering ones can reuse their
        // objects. Moving down reverses this.
        const int i = moved >= 0 ? step : count - 1 - step;
        // A listener may have measured fewer items since the loop's bound was taken.
        if (i >= int(ItemRects.size())) continue;
        ItemRect& item = ItemRects[std::size_t(i)];
        const float top = contentY + item.pos.y;
        // In a view 500 high, an item 100 high counts as in view while its top lies from -500 to
        // 100. With pos.y at -300 it is recycled once contentY passes 400.
        if (top <= item.size.y && top >= -m_ViewSize.y)
            Show(item, i);
        else if (item.visible)
            Recycle(item);
    }
}

void XFlexView::Show(ItemRect& item, int index) {
    // Listeners may measure the items again, so `item` is not used once they have run.
    Ref<FlexItemRenderer> render = item.render;
    bool isNew = false;
    if (!render) {
        if (!childPool.empty()) {
            render = childPool.front();
            childPool.erase(childPool.begin());
        } else {
            render = New<FlexItemRenderer>();
            render->SetData(index, m_Template->Instantiate(Content()));
            childAllPool.push_back(render);
            isNew = true;
        }
        item.visible = true;
        item.render = render;
        render->m_SceneObject->SetActive(true);
        render->SetPos(item.pos.x, item.pos.y, index);
    }
    if (isNew) m_OnCreateRenderer(render);
    m_OnUpdateRendererLua(render->m_InstanceID);
}

void XFlexView::Recycle(ItemRect& item) {
    item.visible = false;
    // The item forgets its object before the event, and the object is pooled by then, so a
    // listener sees the finished state.
    const Ref<FlexItemRenderer> render = std::exchange(item.render, nullptr);
    if (!render) return;
    render->m_SceneObject->SetActive(false);
    childPool.push_back(render);
    m_OnRecycleRendererLua(render->m_InstanceID);
}

void XFlexView::ScrollToIndex(int index, float smoothTime, float offsetX, float offsetY) {
    if (!scrollRect || index < 0 || index >= int(ItemRects.size())) return;
    const Vector2 pos = ItemRects[std::size_t(index)].pos;
    // Places down the content are negative, scroll distances positive: an item at -110 with
    // offsetY 20 scrolls to 130.
    scrollRect->ScrollToPosition(Vector2(offsetX, std::abs(pos.y) + offsetY), smoothTime);
}

Vector2 XFlexView::GetPreferredSize(const Ref<FlexItemRenderer>& item) {
    const Ref<Transform> rect = item->transform();
    Layout::RebuildNow(rect);
    // The flag, not the pointer, records the search, so that an item without a fitter is not
    // searched again at each call.
    if (!item->m_HasLookedForFitter) {
        item->m_HasLookedForFitter = true;
        item->contentSizeFitter = item->m_SceneObject->GetComponent<SizeFitter>();
    }
    const Ref<SizeFitter> fitter = item->contentSizeFitter;
    const auto sizeOn = [&](RectAxis axis, FitMode fit) {
        return fit == FitMode::MinSize ? Layout::GetMinSize(rect, axis) : Layout::GetPreferredSize(rect, axis);
    };
    return Vector2(sizeOn(RectAxis::Horizontal, fitter ? fitter->horizontalFit() : FitMode::Unconstrained),
                   sizeOn(RectAxis::Vertical, fitter ? fitter->verticalFit() : FitMode::Unconstrained));
}

void XFlexView::ClearEvent() {
    XView::ClearEvent();
    m_OnCreateRenderer.Clear();
    m_OnUpdateRendererLua.Clear();
    m_OnRecycleRendererLua.Clear();
    m_OnRefreshRendererLua.Clear();
    onDestroy.Clear();
    m_OnCompleteLua.Clear();
}

void XFlexView::OnDestroy() {
    const Ref self(this);
    ClearEvent();
    ItemRects.clear();
    XView::OnDestroy();
}

} // namespace XGUI
