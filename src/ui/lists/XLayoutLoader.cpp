/*
 * Builds a set of items from one template in passes: each pass parks everything shown and then
 * shows items 0 to count - 1 again, from the pool where an index has served before and as new
 * copies otherwise. A new count, a finished load or a call of ForceRefresh asks for a pass, which
 * runs at once or is left to OnUpdate through m_Recalculate. Handlers run in the middle of a pass,
 * so it has to survive the loader being destroyed under it.
 */
#include "ui/lists/XLayoutLoader.h"

#include "engine/scene/Guarded.h"
#include "engine/ui/layout/LayoutElement.h"

using namespace Engine;

namespace XGUI {

Ref<LayoutElement> XLayoutLoader::LayoutItemRenderer::layoutElement() const {
    if (!m_LayoutElement) {
        m_LayoutElement = m_SceneObject->GetComponent<LayoutElement>();
        if (!m_LayoutElement) m_LayoutElement = m_SceneObject->AddComponent<LayoutElement>();
    }
    return m_LayoutElement;
}

Ref<List<Ref<XLayoutLoader::LayoutItemRenderer>>> XLayoutLoader::listItems() const {
    if (!m_ListItems) m_ListItems = New<List<Ref<LayoutItemRenderer>>>();
    return m_ListItems;
}

Ref<Map<int, Ref<XLayoutLoader::LayoutItemRenderer>>> XLayoutLoader::recyclePool() const {
    if (!m_RecyclePool) m_RecyclePool = New<Map<int, Ref<LayoutItemRenderer>>>();
    return m_RecyclePool;
}

void XLayoutLoader::set_dataCount(int count) {
    if (count == m_DataCount) return;
    m_DataCount = count;
    ForceRefresh();
}

void XLayoutLoader::StartLoad() {
    if (m_Template) m_Template->SetActive(false);
    LoadTemplate();
}

void XLayoutLoader::ForceRefresh() {
    // Requests within one frame merge into one pass: a count set to 5 and then to 3 builds 3 items
    // once.
    if (isNextFrameCreate)
        m_Recalculate = true;
    else
        RecalculateView();
}

void XLayoutLoader::OnLoadComplete() {
    // The finished load stays, so that StartLoad loads no more.
    ForceRefresh();
}

void XLayoutLoader::OnUpdate() {
    // The request stays pending while there is no template, and runs in the first update that
    // finds one.
    if (!m_Template || !m_Recalculate) return;
    // Lowered before the pass, so a request made by a handler during it is kept for the next
    // frame.
    m_Recalculate = false;
    RecalculateView();
}

void XLayoutLoader::RecalculateView() {
    ParkItems();
    CreationPass();
}

void XLayoutLoader::Recycle() {
    ParkItems();
}

void XLayoutLoader::ParkItems() {
    const Ref<List<Ref<LayoutItemRenderer>>> shown = listItems();
    const Ref<Map<int, Ref<LayoutItemRenderer>>> pool = recyclePool();
    for (int i = 0; i < shown->Count(); ++i) {
        const Ref<LayoutItemRenderer> item = (*shown)[i];
        // Parked items stay active under the content, so a layout group would otherwise go on
        // giving them room.
        item->layoutElement()->set_ignoreLayout(true);
        item->m_Transform->set_localPosition(Vector3(kParkedPosition, kParkedPosition, 0));
        // The list is filled from index 0 upwards, so the position here is the item's index. Going
        // from 5 items to 3 parks all five, and 3 and 4 then stay parked.
        pool->Set(i, item);
    }
    shown->Clear();
}

bool XLayoutLoader::CreationPass() {
    if (m_DataCount <= 0 || !m_Template) return false;
    // Holds the loader alive until the pass ends, whatever the handlers release.
    const Ref self(this);
    const Ref<List<Ref<LayoutItemRenderer>>> shown = listItems();
    for (int i = 0; i < m_DataCount && !IsDestroyed(); ++i) {
        const Ref<LayoutItemRenderer> item = ItemFor(i);
        item->layoutElement()->set_ignoreLayout(false);
        if (!item->m_SceneObject->activeSelf()) item->m_SceneObject->SetActive(true);
        // The item joins the shown list only after this event, so handlers can't find it there
        // yet.
        RaiseGuarded(this, "onUpdateRendererLua", m_OnUpdateRendererLua, item->m_InstanceID);
        AdjustAnchors(item);
        shown->Add(item);
    }
    RaiseGuarded(this, "onCompleteLua", m_OnCompleteLua);
    return true;
}

Ref<XLayoutLoader::LayoutItemRenderer> XLayoutLoader::ItemFor(int index) {
    if (const Ref<LayoutItemRenderer>* parked = recyclePool()->Find(index)) return *parked;
    const Ref<SceneObject> object = m_Template->Instantiate(content ? content : transform());
    const Ref<LayoutItemRenderer> item = New<LayoutItemRenderer>();
    item->m_Index = index;
    item->m_SceneObject = object;
    item->m_Transform = object->transform();
    item->m_InstanceID = object->instanceId();
    RaiseGuarded(this, "onCreateRenderer", m_OnCreateRenderer, item);
    return item;
}

void XLayoutLoader::ClearAll() {
    // Items that were never parked are only in the shown list, so both collections have to be
    // walked.
    for (const auto& [index, item] : *recyclePool())
        if (item->m_SceneObject) item->m_SceneObject->Destroy();
    const Ref<List<Ref<LayoutItemRenderer>>> shown = listItems();
    for (int i = 0; i < shown->Count(); ++i)
        if ((*shown)[i]->m_SceneObject) (*shown)[i]->m_SceneObject->Destroy();
    m_RecyclePool->Clear();
    shown->Clear();
}

void XLayoutLoader::ClearEvent() {
    XLoader::ClearEvent();
    m_OnCreateRenderer.Clear();
    m_OnUpdateRendererLua.Clear();
    m_OnCompleteLua.Clear();
    onDestroy.Clear();
    UpdateContentSize = nullptr;
}

void XLayoutLoader::OnDestroy() {
    const Ref self(this);
    // Dropped before the items are destroyed, so these handlers hear nothing of the teardown.
    ClearEvent();
    ClearAll();
    XLoader::OnDestroy();
}

} // namespace XGUI
