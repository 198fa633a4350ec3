/*
 * Stacks tabs made from a template and opens a child list beneath one of them. RecalculateView
 * builds the tabs once and records their places, which the opening and closing moves later read.
 * OpenExpanded slides the tabs below the chosen one down, and the first to arrive triggers
 * Refresh, which puts the child list into the gap. CloseExpanded moves the list out of the way and
 * sends the tabs back.
 */
#include "ui/lists/XTabListView.h"

#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"

using namespace Engine;

namespace XGUI {

namespace {
constexpr float kMoveSeconds = 0.2f;
constexpr Vector2 kParked = {5000, -5000};
} // namespace

void XTabListView::XTabItemRenderer::MoveAnim(Vector2 targetPos, const Callback<void()>& action) {
    const Ref<Transform> rect = transform();
    // An earlier move still running would pull the same tab towards another target.
    Tweens::Kill(rect, false);
    TweenShortcuts::TweenAnchoredPosition(*rect, targetPos, kMoveSeconds)->OnComplete(action);
}

Ref<List<Vector2>> XTabListView::PositionList(Ref<List<Vector2>>& list) {
    // Stored through the reference, so the caller's list exists from the first use on.
    if (!list) list = New<List<Vector2>>();
    return list;
}

void XTabListView::OnStart() {
    XView::OnStart();
    listVSpaceing = 0;
    if (m_childList) {
        listVSpaceing = m_childList->verticalSpacing();
        // The full size is kept because OpenExpanded shrinks the rectangle for short lists and
        // later needs it back.
        if (m_listViewRect) m_orginSizeData = m_listViewRect->sizeDelta();
    }
    if (m_templateItem) m_templateItem->SetActive(false);
}

void XTabListView::OnUpdate() {
    // The flag is cleared first, so a request made by a callback during the rebuild is kept for
    // the next update.
    if (std::exchange(m_Recalculate, false)) RecalculateView();
}

void XTabListView::RecalculateView() {
    // The callbacks may destroy this view, so it is kept alive here and the loops test IsDestroyed
    // before each step.
    const Ref self(this);
    // Tabs that exist are only refreshed; a changed totalCount neither adds nor removes any.
    if (!m_itemList.empty()) {
        const int count = std::min(totalCount, int(m_itemList.size()));
        for (int i = 0; i < count && !IsDestroyed(); ++i)
            m_OnUpdateRendererLua(m_itemList[std::size_t(i)]->instanceID());
        return;
    }
    if (totalCount == 0) return;
    itemHeight = m_templateItem->transform()->rect().height;
    for (int i = 0; i < totalCount && !IsDestroyed(); ++i) {
        // With a height of 60, tab 2 sits at -120 and a list opened under it at -180.
        const float y = float(i) * itemHeight;
        originPosList()->Add(Vector2(0, -y));
        listViewPosList()->Add(Vector2(0, -(y + itemHeight)));
        animPosList()->Add(Vector2(0, -y));
        const Ref<SceneObject> object = m_templateItem->Instantiate(transform());
        object->SetActive(true);
        const Ref<XTabItemRenderer> item = New<XTabItemRenderer>();
        item->SetData(i, object);
        item->transform()->set_anchoredPosition((*m_originPosList)[i]);
        m_itemList.push_back(item);
        m_OnCreateRenderer(item);
        m_OnUpdateRendererLua(item->instanceID());
    }
}

float XTabListView::ChildItemHeight() const {
    return m_childList->itemSize().y;
}

void XTabListView::ParkChildList() {
    m_listViewRect->set_anchoredPosition(kParked);
    // The tabs jump to their closed places, so an opening always animates from the closed layout.
    for (std::size_t i = 0; i < m_itemList.size() && int(i) < originPosList()->Count(); ++i)
        m_itemList[i]->transform()->set_anchoredPosition((*m_originPosList)[int(i)]);
}

void XTabListView::OpenExpanded(int index, float showCount) {
    // Lets Refresh run once more for this opening.
    m_HasRefresh = false;
    const Vector2 size = m_listViewRect->sizeDelta();
    if (showCount < float(viewChildCount))
        m_listViewRect->set_sizeDelta(Vector2(size.x, listVSpaceing + ChildItemHeight() * showCount));
    else
        m_listViewRect->set_sizeDelta(m_orginSizeData);
    for (const Ref<XTabItemRenderer>& item : m_itemList) Tweens::Kill(item->transform(), false);
    ParkChildList();
    const float shown = std::min(float(viewChildCount), showCount);
    // No tab lies below the last one, so no move would end and call Refresh.
    if (index == totalCount - 1) return Refresh(index);
    for (int tab = index + 1; tab < int(m_itemList.size()); ++tab) MoveTab(tab, true, index, shown);
}

void XTabListView::CloseExpanded() {
    m_listViewRect->set_anchoredPosition(kParked);
    for (int tab = 0; tab < int(m_itemList.size()); ++tab) MoveTab(tab, false, 0, 0);
}

void XTabListView::MoveTab(int tab, bool opening, int listIndex, float shown) {
    if (tab >= originPosList()->Count()) return;
    Vector2 target = opening ? (*animPosList())[tab] : (*originPosList())[tab];
    Callback<void()> done;
    // The shift equals the height given to the list in OpenExpanded: 3 rows of 50 with a spacing
    // of 10 move the tab by 160. With nothing shown the tab stays put, but its move still ends in
    // Refresh.
    if (opening) {
        if (shown > 0 && shown >= float(viewChildCount))
            target.y -= m_listViewRect->sizeDelta().y;
        else if (shown > 0)
            target.y -= ChildItemHeight() * shown + listVSpaceing;
        done = [self = Ref(this), listIndex] { self->Refresh(listIndex); };
    }
    m_itemList[std::size_t(tab)]->MoveAnim(target, done);
}

void XTabListView::Refresh(int listIndex) {
    // Every moved tab calls this on arrival; the flag lets the first one through.
    if (m_HasRefresh || IsDestroyed()) return;
    if (listIndex >= 0 && listIndex < listViewPosList()->Count())
        m_listViewRect->set_anchoredPosition((*m_listViewPosList)[listIndex]);
    // Set before the callback, so an OpenExpanded called from it can reset the flag without that
    // being undone here.
    m_HasRefresh = true;
    m_OnRefresh();
}

void XTabListView::OnDestroy() {
    const Ref self(this);
    XView::OnDestroy();
    for (const Ref<XTabItemRenderer>& item : m_itemList) item->Destroy();
    m_itemList.clear();
}

} // namespace XGUI
