/*
 * Builds a list whose items are all made at once and sit in slots found in the content, and gives
 * objects a look of depth while a list scrolls. The view collects its slots when it is created;
 * ForceRefresh then fills the gaps in the item map by data index and raises the update event for
 * the items in it. The depth component works on its own: SetSize derives two ratios from a height,
 * and ChangeSize, which also listens to the scroll rect, applies them.
 */
#include "ui/lists/XDepthView.h"

#include "engine/render/Screen.h"
#include "engine/scene/Guarded.h"

using namespace Engine;

namespace XGUI {

void XDepthView::OnCreate() {
    XView::OnCreate();
    if (!m_ScrollRect) m_ScrollRect = GetComponent<XScrollRect>();
    m_Content = m_ScrollRect ? m_ScrollRect->content : nullptr;
    // An empty name is contained in every child's name, so without this test every child would
    // become a slot.
    if (!m_Template_ParentName.empty() && m_Content)
        for (const Ref<Transform>& child : m_Content->GetChildren())
            if (child->name().find(m_Template_ParentName) != std::string::npos) templateParents()->Add(child);
    if (m_Template && m_Template->activeSelf()) m_Template->SetActive(false);
}

void XDepthView::OnStart() {
    XView::OnStart();
}

Ref<List<Ref<Transform>>> XDepthView::templateParents() const {
    if (!m_TemplateParents) m_TemplateParents = New<List<Ref<Transform>>>();
    return m_TemplateParents;
}

void XDepthView::ForceRefresh() {
    // Listeners run below could drop the last reference to this view; holding one keeps the object
    // alive until the method returns.
    const Ref self(this);
    if (!m_ListItems) m_ListItems = New<Map<int, Ref<XListView::ListItemRenderer>>>();
    if (m_ListItems->Count() < m_DataCount)
        for (int i = 0; i < m_DataCount && !IsDestroyed(); ++i)
            if (!m_ListItems->Find(i)) CreateItem(i);
    for (const Ref<XListView::ListItemRenderer>& item : m_ListItems->Values()) {
        if (IsDestroyed()) return;
        RaiseGuarded(this, "onUpdateRendererLua", m_OnUpdateRendererLua, item->instanceID());
    }
}

void XDepthView::CreateItem(int index) {
    const Ref<List<Ref<Transform>>> slots = templateParents();
    const Ref<Transform> parent = index < slots->Count() ? (*slots)[index] : m_Content;
    const Ref<SceneObject> object = m_Template->Instantiate(parent);
    const Ref<XListView::ListItemRenderer> item = New<XListView::ListItemRenderer>();
    item->SetData(index, object);
    // The item is in the map before its creation listeners run, so a listener can already look it
    // up or scroll to it.
    m_ListItems->Set(index, item);
    object->transform()->set_anchoredPosition(Vector2::zero());
    const Vector3 placed = object->transform()->localPosition();
    object->transform()->set_localPosition(Vector3(placed.x, placed.y, 0));
    if (!object->activeSelf()) object->SetActive(true);
    RaiseGuarded(this, "onCreateRenderer", m_OnCreateRenderer, item);
}

Vector2 XDepthView::PositionOf(int index) const {
    const Ref<XListView::ListItemRenderer>* item = m_ListItems ? m_ListItems->Find(index) : nullptr;
    if (!item || !*item) return Vector2::zero();
    const Vector3 slot = (*item)->transform()->parent()->localPosition();
    const float height = m_ScrollRect->transform()->rect().height;
    // A slot below the content's origin has a negative y: at -500 in a scroll rect 600 high, the
    // result is -(300 - 500) = 200, which brings the slot to the middle.
    return Vector2(slot.x, -(height * 0.5f + slot.y));
}

void XDepthView::ScrollToIndex(int index, float smoothTime) {
    if (m_ScrollRect) m_ScrollRect->ScrollToPosition(PositionOf(index), smoothTime);
}

void XDepthView::ClearAll() {
    m_TemplateParents = nullptr;
    if (!m_ListItems) return;
    for (const Ref<XListView::ListItemRenderer>& item : m_ListItems->Values()) item->Destroy();
    m_ListItems->Clear();
}

void XDepthView::OnDestroy() {
    const Ref self(this);
    ClearAll();
    m_OnCreateRenderer.Clear();
    m_OnUpdateRendererLua.Clear();
    XView::OnDestroy();
}

void XDepthSize::OnCreate() {
    rect = transform();
    // ChangeSize computes y from this starting value, so it must be taken before SetSize, which
    // already moves the object.
    item_Y = rect->localPosition().y;
    SetSize();
    if (m_ScrollRect) m_ScrollRect->onValueChanged.Add(this, &XDepthSize::ChangeSize);
}

void XDepthSize::OnDestroy() {
    if (m_ScrollRect) m_ScrollRect->onValueChanged.Remove(this, &XDepthSize::ChangeSize);
}

template <class T> void XDepthSize::Change(T& field, T value) {
    if (field == value) return;
    field = value;
    SetSize();
}

void XDepthSize::set_target(const Ref<Transform>& target) {
    Change(m_Target, target);
}
void XDepthSize::set_mrhpa(float value) {
    Change(m_Mrhpa, value);
}
void XDepthSize::set_multiple(float value) {
    Change(m_Multiple, value);
}
void XDepthSize::set_offsetX(float value) {
    Change(m_OffsetX, value);
}
void XDepthSize::set_squareRatio(float value) {
    Change(square_Ratio, value);
}

void XDepthSize::SetSize() {
    const float height = m_Target ? m_Target->rect().height : float(Screen::height());
    // A target without height has no depth to show; the ratios then leave the object as it is.
    multiple_Ratio = height != 0 ? (m_Mrhpa - m_Multiple) / height : 0;
    offsetX_Ratio = height != 0 ? m_OffsetX / height : 0;
    ChangeSize(Vector2::zero());
}

void XDepthSize::ChangeSize(Vector2 /*normalizedPosition*/) {
    if (!m_ScrollRect || !m_Target || !rect) return;
    const float v = m_ScrollRect->verticalNormalizedPosition();
    const float a = m_Target->InverseTransformPoint(rect->position()).y;
    // With scales 1 and 0.5 over a target 1000 high, multiple_Ratio is 0.0005, so at a = 1000 the
    // scale is 1 - 0.5 = 0.5.
    const float scale = m_Mrhpa - a * multiple_Ratio;
    rect->set_localScale(Vector3(scale, scale, scale));
    // The y starts from item_Y, not from the current position, so that scroll travel does not pile
    // up from one event to the next.
    rect->set_localPosition(Vector3(a * offsetX_Ratio, item_Y - v * square_Ratio, rect->localPosition().z));
}

} // namespace XGUI
