/*
 * Shows a number of data items as copies of one template, and in the line and grid layouts makes
 * objects just for the cells in view. The layout, spacing and count setters raise m_Recalculate,
 * and OnUpdate then measures the template, sizes the content and calls UpdateView, which scrolling
 * calls as well. UpdateView recycles items that have left the view and fills visible cells from
 * m_RecyclePool, or puts a placeholder into m_WaitCreateList for CreationPass to turn into an
 * object. Update events can wait by index in m_WaitFrameUpdateIndexList. Cell offsets count right
 * and down from the content's top left.
 */
#include "ui/lists/ListViewCore.h"

#include "assets/AssetCache.h"
#include "assets/AssetInternalLoader.h"
#include "assets/AssetUtility.h"
#include "assets/PreCreateCachePool.h"
#include "core/EngineExtension.h"
#include "engine/base/Log.h"
#include "engine/scene/Layers.h"
#include "engine/ui/layout/Layout.h"
#include "engine/ui/layout/LayoutGroup.h"

#include <algorithm>
#include <cmath>

using namespace AssetManagement;
using namespace Engine;
using XGUI::Detail::Logged;

namespace XGUI {
namespace {

// Where a recycled item waits when it stays active instead of being switched off.
constexpr Vector3 kParked{-9999, -9999, 0};
constexpr Vector2 kTopLeft{0, 1};

/// A count of cells from a quotient that may be infinite or not a number, kept within [0, high].
int ClampedIndex(double value, int high) {
    // The negated test also sends not a number to 0. The upper limit is checked before the cast,
    // which would be undefined for a value beyond int.
    if (!(value > 0)) return 0;
    return value >= high ? high : int(value);
}

} // namespace

// Serves both new objects and recycled ones. The object is switched on here because a recycled one
// may have been deactivated, and the instance ID is cached for the Lua events.
void ListViewCore::ListItemRenderer::SetData(int index, const Ref<SceneObject>& sceneObject) {
    m_Index = index;
    m_SceneObject = sceneObject;
    sceneObject->SetActive(true);
    m_Transform = sceneObject->transform();
    m_Transform->AddRect();
    m_InstanceID = sceneObject->instanceId();
}

void ListViewCore::ListItemRenderer::Destroy() {
    // A placeholder has no object until CreationPass gives it one.
    if (m_SceneObject) m_SceneObject->Destroy();
}

ListViewCore::ListViewCore() = default;

void ListViewCore::set_templateObject(const Ref<SceneObject>& itemTemplate) {
    if (itemTemplate == m_Template) return;
    // The existing items are copies of the old template, so neither the shown nor the pooled ones
    // can be kept.
    ClearAll();
    m_Template = itemTemplate;
}

// Like the setters below, this just marks the view. Several changes before the next update
// therefore cost one recalculation.
void ListViewCore::set_layout(ListLayout layout) {
    if (layout == m_ListLayout) return;
    m_ListLayout = layout;
    m_Recalculate = true;
}

void ListViewCore::set_horizontalSpacing(float spacing) {
    if (spacing == m_Spacing.x) return;
    m_Spacing.x = spacing;
    m_Recalculate = true;
}

void ListViewCore::set_verticalSpacing(float spacing) {
    if (spacing == m_Spacing.y) return;
    m_Spacing.y = spacing;
    m_Recalculate = true;
}

void ListViewCore::set_dataCount(int count) {
    if (count == m_DataCount) return;
    m_DataCount = count;
    m_Recalculate = true;
}

Ref<Map<int, Ref<ListViewCore::ListItemRenderer>>> ListViewCore::listItems() {
    // Created on first use. GetItemRenderer reads the member directly and so does not create the
    // map.
    if (!m_ListItems) m_ListItems = New<Map<int, Ref<ListItemRenderer>>>();
    return m_ListItems;
}

Vector2 ListViewCore::velocity() const {
    return m_ScrollRect ? m_ScrollRect->velocity : Vector2();
}

void ListViewCore::set_velocity(Vector2 velocity) {
    if (m_ScrollRect) m_ScrollRect->velocity = velocity;
}

void ListViewCore::OnCreate() {
    XView::OnCreate();
    if (m_Template && !m_TemplateAsset.empty())
        Log::Warning("同时含有m_Template和m_TemplateAsset请检查你的预制体 {0}", m_TemplateAsset);
    // The global budget replaces a count of exactly 0. A negative count stays, and then update
    // events are delivered at once and one object is created per frame.
    if (GlobalFrameCreateBudget() >= 1 && m_WaitCreateCount == 0) m_WaitCreateCount = GlobalFrameCreateBudget();
    if (m_Template) {
        // The template is a source for copies and is not shown itself.
        m_Template->SetActive(false);
        CalculateItemSize();
    }
}

void ListViewCore::OnStart() {
    XView::OnStart();
    if (!m_ScrollRect) m_ScrollRect = GetComponent<XScrollRect>();
    if (m_ScrollRect) {
        m_Viewport = m_ScrollRect->viewRect();
        m_Content = m_ScrollRect->content;
        // A second start must not listen twice.
        m_ScrollRect->onValueChanged.Remove(this, &ListViewCore::OnScrollValueChanged);
        m_ScrollRect->onValueChanged.Add(this, &ListViewCore::OnScrollValueChanged);
    } else {
        m_Viewport = transform();
        m_Content = transform()->Find("Content");
        // The content has to be a direct child; otherwise the view's own transform holds the
        // items.
        if (!m_Content || m_Content->parent() != transform()) m_Content = transform();
    }
    if (m_Content && !m_IsBatch) m_Content->sceneObject()->set_layer(Layers::Find("UI"));
    // In a custom layout the existing children of the content become slots: item 0 goes under the
    // first, item 1 under the second. Children whose names start with "Ignore" and the template
    // are left out.
    if (m_ListLayout == ListLayout::Custom && m_Content) {
        m_ContentLayoutGroup = m_Content->GetComponent<LayoutGroup>();
        m_CustomParents.clear();
        for (const Ref<Transform>& child : m_Content->GetChildren())
            if (!child->name().starts_with("Ignore") && !(m_Template && child == m_Template->transform()))
                m_CustomParents.push_back(child);
    }
    if (!m_TemplateAsset.empty() && !m_Template) LoadTemplateAsset();
}

void ListViewCore::OnUpdate() {
    // While customNotRecalculate is set, this does nothing; UpdateCustomLayout clears it after it
    // has appended the new items.
    if (!m_Template || customNotRecalculate) return;
    // The mark stays up during the pass, because UpdateVisibleItem reads it to refresh items
    // already shown. It also stays up when the pass could not run, so that the next frame tries
    // again.
    if (m_Recalculate && RecalculateView()) {
        m_Recalculate = false;
        if (m_DataCount == 0 || m_WaitCreateCount <= 0) UpdatePost();
    }
    if (m_WaitCreateList.Count() > 0) CreationPass();
    if (!m_WaitFrameUpdateIndexList.empty()) DeferredUpdatePass();
}

void ListViewCore::CreationPass() {
    int created = 0;
    // At least one object is made per frame even with no budget, so the list always drains. With a
    // budget of 3, seven waiting items take three frames: 3, 3 and 1.
    while (m_WaitCreateList.Count() > 0 && (created == 0 || created < m_WaitCreateCount)) {
        const auto [index, placeholder] = *m_WaitCreateList.begin();
        // Taken off before any handler runs. The pair is a copy and so outlives the removal.
        m_WaitCreateList.Remove(index);
        UpdateWiatCreateItem(index, placeholder);
        ++created;
    }
    if (m_WaitCreateList.Count() == 0) UpdatePost();
}

void ListViewCore::DeferredUpdatePass() {
    int delivered = 0;
    while (!m_WaitFrameUpdateIndexList.empty() && delivered < std::max(1, m_WaitCreateCount)) {
        const int index = m_WaitFrameUpdateIndexList.front();
        m_WaitFrameUpdateIndexList.pop_front();
        // The item was recycled after its update was queued. If it is waiting to be created again,
        // it is created now, and with a budget its update joins the end of the queue. Otherwise
        // the update is dropped. Neither case counts against the budget.
        if (!listItems()->ContainsKey(index)) {
            Ref<ListItemRenderer> placeholder;
            if (m_WaitCreateList.TryGetValue(index, placeholder)) {
                m_WaitCreateList.Remove(index);
                UpdateWiatCreateItem(index, placeholder);
            }
            continue;
        }
        const Ref<ListItemRenderer> renderer = (*listItems())[index];
        // Passing false calls the handlers now instead of queueing the index again.
        InvokeUpdateEvent(renderer, false);
        ++delivered;
        // Reported with the last delivered update, once no creation is waiting either.
        if (m_WaitFrameUpdateIndexList.empty() && m_WaitCreateList.Count() == 0) {
            m_OnDataUpdateComplete(renderer->instanceID());
            AfterDataUpdateComplete();
        }
    }
}

void ListViewCore::OnDestroy() {
    // A load that finishes later must not call into a destroyed view.
    if (loader) loader->onComplete.Remove(this, &ListViewCore::LoadDone);
    loader = nullptr;
    // A template that the asset cache does not know as a raw object, such as one placed in the
    // scene, is not given back here.
    if (m_Template && AssetCache::ContainsRawObject(m_Template)) {
        AssetUtility::DestroyAsset(m_Template, 0);
        m_Template = nullptr;
        m_TemplateAsset.clear();
    }
    // A scroll rect elsewhere would go on calling a destroyed view.
    if (m_ScrollRect) m_ScrollRect->onValueChanged.Remove(this, &ListViewCore::OnScrollValueChanged);
    XView::OnDestroy();
    ClearAll();
    ClearEvent();
}

void ListViewCore::ClearEvent() {
    XView::ClearEvent();
    for (ListEvent* event : {&m_OnCreateRenderer, &m_OnRecycleRenderer, &m_OnUpdateRenderer}) event->Clear();
    for (ListEventLua* event :
         {&m_OnRecycleRendererLua, &m_OnUpdateRendererLua, &m_OnUpdatePost, &m_OnDataUpdateComplete})
        event->Clear();
}

Ref<ListViewCore::ListItemRenderer> ListViewCore::GetItemRenderer(int index) {
    Ref<ListItemRenderer> renderer;
    if (m_ListItems) m_ListItems->TryGetValue(index, renderer);
    return renderer;
}

// Gives the content position that brings the item to the view's top left: positive y for a
// vertical list and negative x for a horizontal one. With items 100 high and a spacing of 10,
// index 3 gives (0, 330).
Vector2 ListViewCore::GetItemPositionByIndex(int index) {
    if (index < 0 || index >= m_DataCount) return {};
    const Vector2 size = m_ItemSize;
    const Vector2 spacing = m_Spacing;
    const auto along = [&](int axis, int cells) { return float(cells) * size[axis] + float(cells) * spacing[axis]; };
    switch (m_ListLayout) {
    case ListLayout::Vertical: return {0, along(1, index)};
    case ListLayout::Horizontal: return {-along(0, index), 0};
    case ListLayout::Grid: {
        const int line = index / std::max(1, int(GetGridLineCount().y));
        if (m_GridConstraint == GridConstraint::ColumnCount) return {0, along(1, line)};
        return {-along(0, line), 0};
    }
    case ListLayout::Custom: {
        const Ref<ListItemRenderer> renderer = GetItemRenderer(index);
        // A custom item's place is known only from its object, so one that does not exist yet
        // gives (0, 0).
        if (!renderer || !renderer->transform()) return {};
        const Vector3 position = renderer->transform()->localPosition();
        const Vector2 rect = renderer->transform()->rect().size();
        return {rect.x / 2 - position.x, position.y + rect.y / 2};
    }
    }
    return {};
}

void ListViewCore::ScrollToIndex(int index, float smoothTime, bool center, float offsetX, float offsetY) {
    if (!m_ScrollRect) return;
    Vector2 target = GetItemPositionByIndex(index);
    if (center && m_Viewport) {
        // Centring applies only along the axis of a horizontal or vertical list, and on both axes
        // for the other layouts.
        const Vector2 mask = m_ListLayout == ListLayout::Horizontal ? Vector2{1, 0}
                             : m_ListLayout == ListLayout::Vertical ? Vector2{0, 1}
                                                                    : Vector2{1, 1};
        const Vector2 view = m_Viewport->rect().size();
        target.x += mask.x * (view.x / 2 - m_ItemSize.x / 2);
        // For an item of 100 at 330 in a view of 500, the target becomes 330 - 200 = 130, which
        // leaves 200 free on either side.
        target.y -= mask.y * (view.y / 2 - m_ItemSize.y / 2);
    }
    target += Vector2{offsetX, offsetY};
    m_ScrollPos = target;
    m_ScrollTime = smoothTime;
    // The content does not have its new size yet, so the target is kept for DelayScroll, which
    // runs at the end of the recalculation.
    if (m_Recalculate)
        m_IsScroll = true;
    else
        m_ScrollRect->ScrollToPosition(target, smoothTime);
}

void ListViewCore::ScrollToVisible(int index, float smoothTime) {
    if (!m_ScrollRect || !m_Content || !m_Viewport) return;
    // A grid with a fixed row count stacks its lines to the right and so scrolls along x.
    const bool alongX = m_ListLayout == ListLayout::Horizontal ||
                        (m_ListLayout == ListLayout::Grid && m_GridConstraint == GridConstraint::RowCount);
    const int axis = alongX ? 0 : 1;
    const int cell = m_ListLayout == ListLayout::Grid ? index / std::max(1, int(GetGridLineCount().y)) : index;
    const Vector2 anchored = m_Content->anchoredPosition();
    // How far the content has been scrolled, and where the item lies, both measured into the content.
    const float scrolled = alongX ? -anchored.x : anchored.y;
    const float view = m_Viewport->rect().size()[axis];
    const float start = float(cell) * (m_ItemSize[axis] + m_Spacing[axis]);
    const float end = start + m_ItemSize[axis];
    // The smallest move that shows the item. With a view of 500 scrolled by 200, an item from 700
    // to 800 needs 100 and one from 100 to 200 needs -100. The minimum keeps the start in view
    // when the item is larger than the view.
    float shift = 0;
    if (start < scrolled)
        shift = start - scrolled;
    else if (end > scrolled + view)
        shift = std::min(end - (scrolled + view), start - scrolled);
    if (shift == 0) return;
    Vector2 target = anchored;
    // Horizontal content moves left, towards negative x, as the list advances, hence the opposite
    // sign.
    target[axis] += alongX ? -shift : shift;
    m_ScrollRect->ScrollToPosition(target, smoothTime);
}

void ListViewCore::StopScrollTween() {
    if (m_ScrollRect) m_ScrollRect->StopMovement();
}

void ListViewCore::LoadTemplateAsset() {
    if (m_TemplateAsset.empty()) return;
    loader = AssetUtility::LoadAsset<SceneObject>(m_TemplateAsset);
    WhenLoaded(loader, {this, &ListViewCore::LoadDone});
}

void ListViewCore::LoadDone(Ref<AssetInternalLoader> load) {
    // Ignores a load that a newer one has replaced.
    if (load != loader || IsDestroyed()) return;
    if (load->Error().empty()) {
        // One reference, which the view gives back when it is destroyed.
        if (const Ref<SceneObject> loaded = load->GetRawObject<SceneObject>()) m_Template = loaded;
    }
    CalculateItemSize();
    // If the load failed and there is no template, the mark simply waits, since OnUpdate returns
    // early without one.
    m_Recalculate = true;
}

void ListViewCore::ClearAll() {
    for (const Ref<ListItemRenderer>& renderer : std::exchange(m_RecyclePool, {})) renderer->Destroy();
    if (m_ListItems)
        for (const Ref<ListItemRenderer>& renderer : m_ListItems->Values()) renderer->Destroy();
    if (m_ListItems) m_ListItems->Clear();
}

void ListViewCore::OnScrollValueChanged(Vector2 /*normalizedPosition*/) {
    UpdateView();
}

// Returns false when nothing was updated, which makes OnUpdate keep the recalculation pending.
bool ListViewCore::UpdateView() {
    if (!m_Template || !m_Content) return false;
    if (LockContentPos()) return false;
    UpdateOffset();
    UpdateItems();
    return true;
}

void ListViewCore::UpdateOffset() {
    const Vector2 anchored = m_Content->anchoredPosition();
    // With y flipped, both components fall as the list advances: content moved up by 250 gives
    // -250. Adding a cell's offset then gives its distance from the view's leading edge.
    m_ScrollOffset = {anchored.x, -anchored.y};
}

void ListViewCore::UpdateItems() {
    // With no data, a recalculation still has to run so that the remaining items are recycled.
    if (m_DataCount <= 0 && !m_Recalculate) return;
    switch (m_ListLayout) {
    case ListLayout::Horizontal: UpdateHorizontalOrVertical(0); break;
    case ListLayout::Vertical: UpdateHorizontalOrVertical(1); break;
    case ListLayout::Grid: UpdateHorizontalAndVertical(); break;
    case ListLayout::Custom:
        // Scrolling does not change which custom items exist, so only a recalculation lays them
        // out.
        if (!m_Recalculate) return;
        UpdateCustomLayout();
        if (m_ContentLayoutGroup) Layout::MarkForRebuild(m_Content);
        break;
    }
    AfterItemsUpdated();
}

bool ListViewCore::IsVisible(Vector2 offset, bool testX, bool testY) const {
    const Vector2 view = m_Viewport ? m_Viewport->rect().size() : Vector2();
    for (const int axis : {0, 1}) {
        if (!(axis == 0 ? testX : testY)) continue;
        const float near = m_ScrollOffset[axis] + offset[axis];
        // At a scroll offset of -250, a cell at 220 with a size of 100 lies from -30 to 70 and is
        // visible. A cell that just touches an edge counts as visible too.
        if (near > view[axis] || near + m_ItemSize[axis] < 0) return false;
    }
    return true;
}

void ListViewCore::UpdateHorizontalOrVertical(int axis) {
    const Vector2 step = Step();
    const auto cellOf = [&](int index) {
        Vector2 offset;
        offset[axis] = float(index) * step[axis];
        return offset;
    };
    // With m_IsCacheItem set, items that leave the view keep their objects. Otherwise they are
    // recycled before the new cells are filled, so that their objects can be reused in the same
    // pass.
    if (!m_IsCacheItem) {
        // Gathered first, because Recycle removes entries from the map being walked.
        m_Temp.clear();
        for (const auto& [index, renderer] : *listItems())
            if (index >= m_DataCount || !IsVisible(cellOf(index), axis == 0, axis == 1)) m_Temp.push_back(renderer);
        for (const Ref<ListItemRenderer>& renderer : std::exchange(m_Temp, {})) Recycle(renderer->index());
    }
    if (m_DataCount <= 0) return;
    const auto [first, last] = GetVisibleIndexRange(axis);
    Vector2 offset = cellOf(first);
    for (int index = first; index <= last; ++index, offset[axis] += step[axis])
        if (IsVisible(offset, axis == 0, axis == 1)) UpdateVisibleItem(index, offset);
}

void ListViewCore::UpdateHorizontalAndVertical() {
    const Vector2 gridAxis = GetGridAxis();
    // The axis along which lines follow each other, and the axis along which cells follow each
    // other within a line; 0 is x and 1 is y.
    const int lineAxis = int(gridAxis.x), cellAxis = int(gridAxis.y);
    const int perLine = std::max(1, m_GridConstraintCount);
    const Vector2 step = Step();
    const auto cellOf = [&](int line, int position) {
        Vector2 offset;
        offset[lineAxis] = float(line) * step[lineAxis];
        offset[cellAxis] = float(position) * step[cellAxis];
        return offset;
    };
    const auto [firstLine, lastLine] = GetVisibleIndexRange(0);
    auto [firstCell, lastCell] = GetVisibleIndexRange(1);
    // Widened to the end of the line; IsVisible below skips the cells that are out of view.
    lastCell = std::max(lastCell, perLine - 1);
    if (!m_IsCacheItem) {
        m_Temp.clear();
        for (const auto& [index, renderer] : *listItems())
            if (index >= m_DataCount || !IsVisible(cellOf(index / perLine, index % perLine), true, true))
                m_Temp.push_back(renderer);
        for (const Ref<ListItemRenderer>& renderer : std::exchange(m_Temp, {})) Recycle(renderer->index());
    }
    if (m_DataCount <= 0) return;
    for (int line = firstLine; line <= lastLine; ++line)
        for (int position = firstCell; position <= lastCell; ++position) {
            const int index = line * perLine + position;
            // Indices grow through both loops, so nothing after this one can be valid.
            if (index >= m_DataCount) return;
            const Vector2 offset = cellOf(line, position);
            if (IsVisible(offset, true, true)) UpdateVisibleItem(index, offset);
        }
}

void ListViewCore::UpdateCustomLayout() {
    int kept = 0;
    if (!customNotRecalculate) {
        std::vector<int>& keys = SortKeys();
        keys = listItems()->Keys();
        // Items are recycled in ascending order and the pool hands out its oldest entry first. If
        // it was empty before, each index gets its former object back.
        std::ranges::sort(keys);
        // Walks a copy, so that an event handler that changes the key buffer cannot disturb the
        // loop.
        for (const int index : std::vector(keys)) Recycle(index);
        keys.clear();
    } else {
        // Only appends: with 5 items shown and a count of 8, indices 5, 6 and 7 are added. This
        // relies on the shown items holding the indices from 0 up without gaps.
        kept = listItems()->Count();
    }
    if (m_DataCount <= 0) return;
    for (int index = kept; index < m_DataCount; ++index) {
        const Ref<ListItemRenderer> renderer = UpdateVisibleItem(index, {});
        // Keeps the sibling order equal to the index order. A placeholder has no object yet and is
        // skipped.
        if (renderer && renderer->sceneObject()) renderer->transform()->SetAsLastSibling();
    }
    if (customNotRecalculate) {
        // OnUpdate returns early while customNotRecalculate is set and cannot lower the mark
        // itself, so both are cleared here.
        m_Recalculate = false;
        customNotRecalculate = false;
    }
}

std::pair<int, int> ListViewCore::GetVisibleIndexRange(int axis) const {
    const Vector2 step = Step();
    const Vector2 view = m_Viewport ? m_Viewport->rect().size() : Vector2();
    int along = m_ListLayout == ListLayout::Horizontal ? 0 : 1;
    int count = m_DataCount;
    if (m_ListLayout == ListLayout::Grid) {
        const Vector2 gridAxis = GetGridAxis();
        const Vector2 lines = GetGridLineCount();
        along = int(axis == 0 ? gridAxis.x : gridAxis.y);
        count = int(axis == 0 ? lines.x : lines.y);
    }
    const int high = std::max(0, count - 1);
    // With a scroll offset of -250, a step of 110 and a view of 500, first is 2 and last is 2 + 5
    // = 7. The range may reach one cell too far, so callers still test IsVisible.
    const int first = ClampedIndex(std::floor(-double(m_ScrollOffset[along]) / step[along]), high);
    const int last = ClampedIndex(first + std::ceil(double(view[along]) / step[along]), high);
    return {first, last};
}

Ref<ListViewCore::ListItemRenderer> ListViewCore::UpdateVisibleItem(int index, Vector2 offset) {
    Ref<ListItemRenderer> shown;
    if (listItems()->TryGetValue(index, shown)) {
        // Mere scrolling leaves an item that is already shown untouched; a recalculation moves it
        // and asks for its data again.
        if (m_Recalculate) {
            UpdateItemPosition(index, offset, shown);
            InvokeUpdateEvent(shown, true);
        }
        return shown;
    }
    return CreateItemRenderer(index, offset);
}

void ListViewCore::Recycle(int idx) {
    const Ref<ListItemRenderer> renderer = GetItemRenderer(idx);
    if (!renderer) return;
    // Saved before the item is parked, because a custom layout puts a reused item back at this
    // position.
    renderer->recyclePos = renderer->transform()->localPosition();
    m_RecyclePool.push_back(renderer);
    // Off the map before the events, so handlers no longer find the item under its index. It is
    // hidden after them.
    m_ListItems->Remove(idx);
    m_OnRecycleRenderer(renderer);
    m_OnRecycleRendererLua(renderer->instanceID());
    if (m_RecycleDeActive)
        renderer->sceneObject()->SetActive(false);
    else
        renderer->transform()->set_localPosition(kParked);
}

Ref<Transform> ListViewCore::GetCreateItemParent(int index) const {
    // Items beyond the last slot go directly under the content.
    if (m_ListLayout == ListLayout::Custom && index >= 0 && index < int(m_CustomParents.size()))
        return m_CustomParents[index];
    return m_Content;
}

Ref<ListViewCore::ListItemRenderer> ListViewCore::CreateItemRenderer(int index, Vector2 offset) {
    if (m_RecyclePool.empty()) {
        // The index is already waiting, and a second placeholder must not replace the first.
        if (m_WaitCreateList.ContainsKey(index)) return nullptr;
        const auto placeholder = New<ListItemRenderer>();
        placeholder->offset = offset;
        m_WaitCreateList.Set(index, placeholder);
        // The placeholder has no object or transform yet, so callers must check before using
        // either.
        return placeholder;
    }
    const Ref<ListItemRenderer> renderer = m_RecyclePool.front();
    m_RecyclePool.pop_front();
    renderer->SetData(index, renderer->sceneObject());
    const bool custom = m_ListLayout == ListLayout::Custom;
    if (custom) renderer->transform()->SetParent(GetCreateItemParent(index), true);
    OnItemRendererCreate(index, offset, renderer);
    // Has to follow OnItemRendererCreate, which moves the item to the offset that custom layouts
    // leave at zero.
    if (custom) renderer->transform()->set_localPosition(renderer->recyclePos);
    InvokeUpdateEvent(renderer, true);
    // The index may have been waiting with a placeholder. Left there, it would get a second
    // object.
    m_WaitCreateList.Remove(index);
    return renderer;
}

void ListViewCore::UpdateWiatCreateItem(int index, const Ref<ListItemRenderer>& renderer) {
    renderer->SetData(index, CreateItemSceneObject(m_Template, GetCreateItemParent(index)));
    OnItemRendererCreate(index, renderer->offset, renderer);
    Logged([&] {
        m_OnCreateRenderer(renderer);
        AfterItemCreated();
    });
    // Comes after the creation event, so that handlers can prepare a new item before its first
    // data update.
    InvokeUpdateEvent(renderer, true);
}

Ref<SceneObject> ListViewCore::CreateItemSceneObject(const Ref<SceneObject>& itemTemplate,
                                                     const Ref<Transform>& parent) {
    // Prepared objects are used first, then the pool for the template asset, and a new copy is
    // made last. A prepared entry is taken off the list even when it is null.
    if (preCreateItemSceneObject && preCreateItemSceneObject->Count() > 0) {
        const Ref<SceneObject> prepared = (*preCreateItemSceneObject)[0];
        preCreateItemSceneObject->RemoveAt(0);
        if (prepared) {
            if (parent != m_Content) prepared->transform()->SetParent(parent, true);
            return prepared;
        }
    }
    if (!m_TemplateAsset.empty())
        if (const Ref<SceneObject> pooled = PreCreateCachePool::TryGetSceneObject(m_TemplateAsset)) {
            EngineExtension::SetParentOEx(pooled->transform(), parent);
            return pooled;
        }
    return itemTemplate->Instantiate(parent, false);
}

void ListViewCore::OnItemRendererCreate(int index, Vector2 offset, const Ref<ListItemRenderer>& renderer) {
    // Registered before any event is raised, so that handlers can find the item by its index.
    listItems()->Set(renderer->index(), renderer);
    const Ref<Transform> item = renderer->transform();
    // Cell offsets are measured from the content's top left, so the item's anchors and pivot have
    // to be there as well.
    if (m_ListLayout != ListLayout::Custom && m_AnchorsAutoChange) {
        item->set_pivot(kTopLeft);
        item->set_anchorMin(kTopLeft);
        item->set_anchorMax(kTopLeft);
        item->set_anchoredPosition({});
    }
    if (m_ControllChildSize) {
        const Vector2 own = item->rect().size();
        const Vector2 view = m_Viewport ? m_Viewport->rect().size() : Vector2();
        if (m_ListLayout == ListLayout::Horizontal)
            item->set_sizeDelta({own.x, view.y});
        else if (m_ListLayout == ListLayout::Vertical)
            item->set_sizeDelta({view.x, own.y});
        else
            item->set_sizeDelta(m_CellSize);
    }
    UpdateItemPosition(index, offset, renderer);
}

void ListViewCore::InvokeUpdateEvent(const Ref<ListItemRenderer>& renderer, bool deferred) {
    if (m_WaitCreateCount <= 0 || !deferred) {
        Logged([&] {
            m_OnUpdateRenderer(renderer);
            m_OnUpdateRendererLua(renderer->instanceID());
        });
        return;
    }
    const int index = renderer->index();
    // An index is queued once, however often it is asked for. The renderer is looked up again on
    // delivery, so the update reaches whichever item holds the index by then.
    if (std::ranges::find(m_WaitFrameUpdateIndexList, index) == m_WaitFrameUpdateIndexList.end())
        m_WaitFrameUpdateIndexList.push_back(index);
}

void ListViewCore::UpdateItemPosition(int /*index*/, Vector2 offset, const Ref<ListItemRenderer>& renderer) {
    const Ref<Transform> item = renderer->transform();
    // Offsets grow downwards while anchored positions grow upwards: an offset of 220 becomes y =
    // -220.
    item->set_anchoredPosition({offset.x, -offset.y});
    // An item whose size across the list the view controls keeps the size that it was given.
    if (m_AnchorsAutoChange && !m_ControllChildSize && item->sizeDelta() != m_ItemSize) item->set_sizeDelta(m_ItemSize);
    if (!renderer->sceneObject()->activeSelf()) renderer->sceneObject()->SetActive(true);
}

void ListViewCore::CalculateItemSize() {
    if (!m_Template) return;
    const Ref<Transform> rect = m_Template->transform();
    rect->AddRect();
    const Vector2 size = rect->rect().size();
    for (const int axis : {0, 1})
        if (size[axis] > 0) m_ItemSize[axis] = size[axis];
}

float ListViewCore::Span(int count, float item, float spacing) {
    // Spacing lies only between items: four of 100 with a spacing of 10 span 430, and none span 0.
    return float(count) * item + float(std::max(0, count - 1)) * spacing;
}

Vector2 ListViewCore::GridContentSize() const {
    const Vector2 gridAxis = GetGridAxis();
    const Vector2 lines = GetGridLineCount();
    Vector2 size;
    for (const int which : {0, 1}) {
        // Ten items of 100 by 100 in 4 columns with a spacing of 10 make 3 lines, so the content
        // is 430 wide and 320 high.
        const int axis = int(gridAxis[which]);
        size[axis] = Span(int(lines[which]), m_ItemSize[axis], m_Spacing[axis]);
    }
    return size;
}

void ListViewCore::ApplyContentSize(Vector2 size) {
    m_ContentSize = Vector3(size.x, size.y, 0);
    // Read before the pivot and anchors change and written back after, so that the list keeps its
    // scroll position.
    const Vector2 anchored = m_Content->anchoredPosition();
    m_Content->set_pivot(kTopLeft);
    m_Content->set_anchorMin(kTopLeft);
    m_Content->set_anchorMax(kTopLeft);
    m_Content->set_anchoredPosition(anchored);
    m_Content->set_sizeDelta(size);
}

void ListViewCore::CalculateContentSize() {
    // A custom layout's content is not sized by the view.
    if (m_ListLayout == ListLayout::Custom || !m_AnchorsAutoChange || !m_Content) return;
    if (m_DataCount <= 0) {
        m_Content->set_sizeDelta({});
        return;
    }
    const int n = m_DataCount;
    switch (m_ListLayout) {
    case ListLayout::Horizontal: ApplyContentSize({Span(n, m_ItemSize.x, m_Spacing.x), m_ItemSize.y}); break;
    case ListLayout::Vertical: ApplyContentSize({m_ItemSize.x, Span(n, m_ItemSize.y, m_Spacing.y)}); break;
    default: ApplyContentSize(GridContentSize()); break;
    }
}

Vector2 ListViewCore::GetGridAxis() const {
    // The first component is 0 or 1 for the cells' axis and the second for the other, so with a
    // fixed column count a line runs along x and the lines stack along y.
    return m_GridConstraint == GridConstraint::ColumnCount ? Vector2{1, 0} : Vector2{0, 1};
}

Vector2 ListViewCore::GetGridLineCount() const {
    const float perLineWanted = float(std::max(1, m_GridConstraintCount));
    // Returned early, since no lines would mean dividing by zero below.
    if (m_DataCount <= 0) return {0, perLineWanted};
    const float lines = std::ceil(float(m_DataCount) / perLineWanted);
    // The number of lines, then the cells in each: 10 items at 4 per line give {3, 4}.
    return {lines, std::max(perLineWanted, std::ceil(float(m_DataCount) / lines))};
}

bool ListViewCore::RecalculateView() {
    // The order matters: the content size needs the item size, visibility needs both, and a
    // postponed scroll needs the content at its new size.
    DropStaleWaits();
    CalculateItemSize();
    CalculateContentSize();
    if (!UpdateView()) return false;
    DelayScroll();
    return true;
}

void ListViewCore::DropStaleWaits() {
    // Indices beyond the new count would otherwise get objects and updates for data that is gone.
    for (const int index : m_WaitCreateList.Keys()) {
        if (index < m_DataCount) continue;
        m_WaitCreateList.Remove(index);
        // When the count drops from 20 to 5, waiting indices from 5 up lose their queued update
        // together with their placeholder.
        std::erase(m_WaitFrameUpdateIndexList, index);
    }
}

void ListViewCore::DelayScroll() {
    if (!m_IsScroll) return;
    // Lowered first, so that each postponed request scrolls once.
    m_IsScroll = false;
    if (m_ScrollRect) m_ScrollRect->ScrollToPosition(m_ScrollPos, m_ScrollTime);
}

void ListViewCore::UpdatePost() {
    Logged([&] { m_OnUpdatePost(0); });
}

} // namespace XGUI
