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
    if (scrollRect) scrollRect->onValueChanged.Add(this, &XFlexView::OnScrolled);
    CalcRect();
    m_Recalculate = true;
    if (const Ref<Transform> content = Content()) m_CurScrollPos = content->anchoredPosition();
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
    if (m_ContentRenderer) return;
    m_ContentRenderer = New<FlexItemRenderer>();
    m_ContentRenderer->SetData(-1, m_Template);
    onCreateRenderer(m_ContentRenderer);
}

void XFlexView::ForceRefresh() {
    if (totalCount <= 0) return;
    CalcContentSize();
    m_Recalculate = true;
}

void XFlexView::CalcContentSize() {
    const Ref self(this);
    m_ItemRects.clear();
    m_ChildPool.clear();
    for (std::size_t i = 0; i < m_ChildAllPool.size(); ++i) {
        const Ref<FlexItemRenderer> item = m_ChildAllPool[i];
        item->m_Transform->set_localPosition(Vector3(kParked, kParked, 0));
        m_ChildPool.push_back(item);
        if (int(i) >= totalCount) item->m_SceneObject->SetActive(false);
    }

    const Ref<SceneObject> measuring = m_Template;
    const Ref<Transform> content = Content();
    const float x = content ? content->sizeDelta().x : 0;
    float y = 0;
    measuring->SetActive(true);
    for (int i = 0; i < totalCount; ++i) {
        onRefreshRendererLua(measuring->instanceId(), i);
        const Vector2 size = measuring->transform()->sizeDelta();
        m_ItemRects.push_back({.size = size, .pos = Vector2(x, -y), .index = i});
        y += size.y + rowSpace;
    }
    if (content) content->set_sizeDelta(Vector2(x, y));
    measuring->SetActive(false);
}

void XFlexView::OnScrolled(Vector2 normalizedPosition) {
    if (normalizedPosition.y != 0 && normalizedPosition.y != 1 && totalCount > 0) m_Recalculate = true;
}

void XFlexView::OnUpdate() {
    if (!m_Template || !m_Recalculate) return;
    m_Recalculate = false;
    VisibilityPass();
}

void XFlexView::VisibilityPass() {
    const Ref<Transform> content = Content();
    if (!content) return;
    const Ref self(this);
    const float contentY = content->anchoredPosition().y;
    const float moved = contentY - m_CurScrollPos.y;
    m_CurScrollPos = content->anchoredPosition();
    // Items beyond the measured ones have no place yet; they wait for the next ForceRefresh.
    const int count = std::min(totalCount, int(m_ItemRects.size()));
    for (int step = 0; step < count && !IsDestroyed(); ++step) {
        const int i = moved >= 0 ? step : count - 1 - step;
        if (i >= int(m_ItemRects.size())) continue;
        ItemRect& item = m_ItemRects[std::size_t(i)];
        const float top = contentY + item.pos.y;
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
        if (!m_ChildPool.empty()) {
            render = m_ChildPool.front();
            m_ChildPool.erase(m_ChildPool.begin());
        } else {
            render = New<FlexItemRenderer>();
            render->SetData(index, m_Template->Instantiate(Content()));
            m_ChildAllPool.push_back(render);
            isNew = true;
        }
        item.visible = true;
        item.render = render;
        render->m_SceneObject->SetActive(true);
        render->SetPos(item.pos.x, item.pos.y, index);
    }
    if (isNew) onCreateRenderer(render);
    onUpdateRendererLua(render->m_InstanceID);
}

void XFlexView::Recycle(ItemRect& item) {
    item.visible = false;
    const Ref<FlexItemRenderer> render = std::exchange(item.render, nullptr);
    if (!render) return;
    render->m_SceneObject->SetActive(false);
    m_ChildPool.push_back(render);
    onRecycleRendererLua(render->m_InstanceID);
}

void XFlexView::ScrollToIndex(int index, float smoothTime, float offsetX, float offsetY) {
    if (!scrollRect || index < 0 || index >= int(m_ItemRects.size())) return;
    const Vector2 pos = m_ItemRects[std::size_t(index)].pos;
    scrollRect->ScrollToPosition(Vector2(offsetX, std::abs(pos.y) + offsetY), smoothTime);
}

Vector2 XFlexView::GetPreferredSize(const Ref<FlexItemRenderer>& item) {
    const Ref<Transform> rect = item->transform();
    Layout::RebuildNow(rect);
    if (!item->m_HasLookedForFitter) {
        item->m_HasLookedForFitter = true;
        item->m_ContentSizeFitter = item->m_SceneObject->GetComponent<SizeFitter>();
    }
    const Ref<SizeFitter> fitter = item->m_ContentSizeFitter;
    const auto sizeOn = [&](RectAxis axis, FitMode fit) {
        return fit == FitMode::MinSize ? Layout::GetMinSize(rect, axis) : Layout::GetPreferredSize(rect, axis);
    };
    return Vector2(sizeOn(RectAxis::Horizontal, fitter ? fitter->horizontalFit() : FitMode::Unconstrained),
                   sizeOn(RectAxis::Vertical, fitter ? fitter->verticalFit() : FitMode::Unconstrained));
}

void XFlexView::ClearEvent() {
    XView::ClearEvent();
    onCreateRenderer.Clear();
    onUpdateRendererLua.Clear();
    onRecycleRendererLua.Clear();
    onRefreshRendererLua.Clear();
    onDestroy.Clear();
    onCompleteLua.Clear();
}

void XFlexView::OnDestroy() {
    const Ref self(this);
    ClearEvent();
    m_ItemRects.clear();
    XView::OnDestroy();
}

} // namespace XGUI
