#pragma once

#include "core/XLogger.h"
#include "engine/base/List.h"
#include "engine/base/Map.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "ui/lists/XScrollRect.h"
#include "ui/views/XView.h"
#include <deque>

namespace AssetManagement {
class AssetInternalLoader;
}
namespace Engine {
class LayoutGroup;
}

namespace XGUI {
namespace Detail {

/// Runs a call of listeners whose failure the lists log and get over: the pass goes on with the next item.
template <class Work> void Logged(Work&& work) {
    try {
        work();
    } catch (const std::exception& failure) {
        XLogger::ERROR(std::string(failure.what()));
    }
}

} // namespace Detail

/// What the list view and the ring list view share: a list or grid of `dataCount` items from one template, of which
/// only those whose cells meet the viewport exist. Items that scroll out go to a pool and come back for the next index
/// that scrolls in. The view knows nothing of the data: for each item it shows it raises `onUpdateRenderer`, and
/// `onUpdateRendererLua` with the item's instance id, and the handlers fill the item.
///
/// A budget (`waitCreateCount`) spreads the making of new items over frames, and then also defers their updates.
/// Without one the view makes one item object a frame and updates items at once.
class ListViewCore : public XView {
public:
    enum class ListLayout { Horizontal, Vertical, Grid, Custom };
    /// `ColumnCount`: a fixed number of columns, growing downwards; `RowCount`: a fixed number of rows, growing right.
    enum class GridConstraint { ColumnCount, RowCount };

    /// One item: the data index that it shows and its object.
    class ListItemRenderer : public Engine::Counted {
    public:
        int index() const { return m_Index; }
        int instanceID() const { return m_InstanceID; }
        Ref<Engine::SceneObject> sceneObject() const { return m_SceneObject; }
        Ref<Engine::Transform> transform() const { return m_Transform; }
        /// The cell offset it was queued with; a pooled renderer that is reused keeps its old one.
        Engine::Vector2 offset;
        /// Its local position when it was last recycled.
        Engine::Vector3 recyclePos;

        /// Shows `sceneObject` (activated) for that index.
        void SetData(int index, const Ref<Engine::SceneObject>& sceneObject);
        void Destroy();

    private:
        int m_Index = 0;
        int m_InstanceID = 0;
        Ref<Engine::SceneObject> m_SceneObject;
        Ref<Engine::Transform> m_Transform;
    };

    using ListEvent = Engine::Event<void(Ref<ListItemRenderer> renderer)>;
    /// With an instance id, or 0.
    using ListEventLua = Engine::Event<void(int instanceId)>;

    /// Append mode of the custom layout: the next recalculation keeps the items shown and adds the rest. While it is
    /// on, the per-frame step does nothing, so the append runs from the scroll rect's next value change.
    bool customNotRecalculate = false;
    /// Objects that the scripts made ready, taken before any new copy of the template.
    Ref<Engine::List<Ref<Engine::SceneObject>>> preCreateItemSceneObject;

    Ref<XScrollRect> xScrollRect() const { return m_ScrollRect; }
    void set_xScrollRect(const Ref<XScrollRect>& scrollRect) { m_ScrollRect = scrollRect; }
    Engine::Vector2 itemSize() const { return m_ItemSize; }
    /// Items made, and with a budget updates delivered, per frame; 0 or less means one item a frame and no deferral.
    int waitCreateCount() const { return m_WaitCreateCount; }
    void set_waitCreateCount(int count) { m_WaitCreateCount = count; }
    /// A different template destroys every item object at once and recalculates nothing.
    SCRIPT_NAME("template") Ref<Engine::SceneObject> templateObject() const { return m_Template; }
    SCRIPT_NAME("set_template") void set_templateObject(const Ref<Engine::SceneObject>& itemTemplate);
    /// Only stored; LoadTemplateAsset loads it.
    std::string templateAsset() const { return m_TemplateAsset; }
    void set_templateAsset(const std::string& name) { m_TemplateAsset = name; }
    /// These four request a recalculation when they change.
    ListLayout layout() const { return m_ListLayout; }
    void set_layout(ListLayout layout);
    float horizontalSpacing() const { return m_Spacing.x; }
    void set_horizontalSpacing(float spacing);
    float verticalSpacing() const { return m_Spacing.y; }
    void set_verticalSpacing(float spacing);
    int dataCount() const { return m_DataCount; }
    void set_dataCount(int count);
    PROPERTY int GridConstraintCount() const { return m_GridConstraintCount; }
    /// The shown items by data index.
    PROPERTY Ref<Engine::Map<int, Ref<ListItemRenderer>>> listItems();
    /// How far the content has moved: (anchored x, minus anchored y).
    Engine::Vector2 scrollOffset() const { return m_ScrollOffset; }
    Ref<Engine::Transform> content() const { return m_Content; }
    Ref<Engine::Transform> viewRect() const { return m_Viewport; }
    /// The scroll rect's; (0, 0) without one.
    Engine::Vector2 velocity() const;
    void set_velocity(Engine::Vector2 velocity);

    PROPERTY ListEvent& onUpdateRenderer() { return m_OnUpdateRenderer; }
    PROPERTY ListEvent& onRecycleRenderer() { return m_OnRecycleRenderer; }
    /// A new item object was made, before its first update.
    PROPERTY ListEvent& onCreateRenderer() { return m_OnCreateRenderer; }
    PROPERTY ListEventLua& onUpdateRendererLua() { return m_OnUpdateRendererLua; }
    PROPERTY ListEventLua& onRecycleRendererLua() { return m_OnRecycleRendererLua; }
    /// After a recalculation when there are no items or no budget, and when a creation pass empties the queue.
    PROPERTY ListEventLua& onUpdatePost() { return m_OnUpdatePost; }
    /// With the last item's instance id, when a budget's deferred updates have all been delivered.
    PROPERTY ListEventLua& onDataUpdateComplete() { return m_OnDataUpdateComplete; }

    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;
    void ClearEvent() override;

    void ForceRefresh() { m_Recalculate = true; }
    /// None when the index is not shown.
    virtual Ref<ListItemRenderer> GetItemRenderer(int index);
    /// The content position that brings the index's cell, or its line in a grid, to the viewport's top left.
    Engine::Vector2 GetItemPositionByIndex(int index);
    /// Waits for a pending recalculation, if any. `center` centres the cell on the scrolling axes.
    void ScrollToIndex(int index, float smoothTime, bool center = false, float offsetX = 0, float offsetY = 0);
    /// Scrolls only as far as it takes to show the whole item at the nearer end of the viewport, along x in a
    /// horizontal list or a grid of rows, else along y; a grid counts its lines.
    void ScrollToVisible(int index, float smoothTime);
    void StopScrollTween();
    void LoadTemplateAsset();
    /// Destroys every pooled and shown item object, without events; the queue and the deferred updates stay.
    void ClearAll();

protected:
    ListViewCore();

    void OnCreate() override;
    virtual void OnScrollValueChanged(Engine::Vector2 normalizedPosition);

    /// The budget that a new view without its own takes, and the scratch list for sorting: one of each per class.
    virtual int GlobalFrameCreateBudget() const = 0;
    virtual std::vector<int>& SortKeys() = 0;
    /// Where the ring list bends its items.
    virtual void AfterItemsUpdated() {}
    virtual void AfterItemCreated() {}
    virtual void AfterDataUpdateComplete() {}
    /// Says whether the content had to be moved, in which case this update is skipped.
    virtual bool LockContentPos() { return false; }
    virtual void CalculateContentSize();
    /// `count` cells of `item` with `spacing` between them.
    static float Span(int count, float item, float spacing);
    Engine::Vector2 GridContentSize() const;
    /// Anchors the content at its top left, where it stays, and gives it that size.
    void ApplyContentSize(Engine::Vector2 size);

    /// Says whether it ran.
    bool UpdateView();
    void UpdateOffset();
    void UpdateItems();
    void UpdateHorizontalOrVertical(int axis);
    void UpdateHorizontalAndVertical();
    void UpdateCustomLayout();
    /// First and last, inclusive.
    std::pair<int, int> GetVisibleIndexRange(int axis) const;
    Ref<ListItemRenderer> UpdateVisibleItem(int index, Engine::Vector2 offset);
    void Recycle(int idx);
    Ref<Engine::Transform> GetCreateItemParent(int index) const;
    Ref<ListItemRenderer> CreateItemRenderer(int index, Engine::Vector2 offset);
    void UpdateWiatCreateItem(int index, const Ref<ListItemRenderer>& renderer);
    Ref<Engine::SceneObject> CreateItemSceneObject(const Ref<Engine::SceneObject>& itemTemplate,
                                                   const Ref<Engine::Transform>& parent);
    void OnItemRendererCreate(int index, Engine::Vector2 offset, const Ref<ListItemRenderer>& renderer);
    void InvokeUpdateEvent(const Ref<ListItemRenderer>& renderer, bool deferred);
    void UpdateItemPosition(int index, Engine::Vector2 offset, const Ref<ListItemRenderer>& renderer);
    void CalculateItemSize();
    Engine::Vector2 GetGridAxis() const;
    /// (lines, perLine).
    Engine::Vector2 GetGridLineCount() const;
    bool RecalculateView();
    void DelayScroll();
    void UpdatePost();
    void LoadDone(Ref<AssetManagement::AssetInternalLoader> loader);

    bool IsVisible(Engine::Vector2 offset, bool testX, bool testY) const;
    Engine::Vector2 Step() const { return m_ItemSize + m_Spacing; }
    void DropStaleWaits();
    void CreationPass();
    void DeferredUpdatePass();
    void RaiseGuarded(ListEventLua& event, int argument);

    STORED Ref<XScrollRect> m_ScrollRect;
    STORED GridConstraint m_GridConstraint = GridConstraint::ColumnCount;
    /// At least 1.
    STORED int m_GridConstraintCount = 2;
    STORED ListLayout m_ListLayout = ListLayout::Vertical;
    bool m_Recalculate = false;
    bool m_IsScroll = false;
    Engine::Vector2 m_ScrollPos;
    float m_ScrollTime = 0;
    /// New items get the viewport's size across the list, or `m_CellSize` in the grid and custom layouts.
    STORED bool m_ControllChildSize = false;
    STORED Engine::Vector2 m_CellSize{100, 100};
    int m_DataCount = 0;
    Engine::Vector2 m_ItemSize;
    Engine::Vector3 m_ContentSize;
    Engine::Vector2 m_ScrollOffset;
    STORED int m_WaitCreateCount = 0;
    /// Shown items are never recycled.
    STORED bool m_IsCacheItem = false;
    /// Recycled items are deactivated rather than moved away.
    STORED bool m_RecycleDeActive = false;
    /// The view sets the pivots, anchors and sizes of the content and the items.
    STORED bool m_AnchorsAutoChange = true;
    STORED Engine::Vector2 m_Spacing;
    Ref<Engine::Map<int, Ref<ListItemRenderer>>> m_ListItems;
    std::deque<Ref<ListItemRenderer>> m_RecyclePool;
    std::vector<Ref<ListItemRenderer>> m_Temp;
    /// Indices waiting for an object, in the order asked.
    Engine::Map<int, Ref<ListItemRenderer>> m_WaitCreateList;
    std::deque<int> m_WaitFrameUpdateIndexList;
    Ref<Engine::Transform> m_Viewport;
    Ref<Engine::Transform> m_Content;
    std::vector<Ref<Engine::Transform>> m_CustomParents;
    Ref<Engine::LayoutGroup> m_ContentLayoutGroup;
    STORED Ref<Engine::SceneObject> m_Template;
    STORED std::string m_TemplateAsset;
    /// Leaves the content's layer alone.
    STORED bool m_IsBatch = false;
    Ref<AssetManagement::AssetInternalLoader> loader;

private:
    ListEvent m_OnUpdateRenderer;
    ListEvent m_OnRecycleRenderer;
    ListEvent m_OnCreateRenderer;
    ListEventLua m_OnUpdatePost;
    ListEventLua m_OnUpdateRendererLua;
    ListEventLua m_OnRecycleRendererLua;
    ListEventLua m_OnDataUpdateComplete;
    bool m_IsCleared = false;
};

} // namespace XGUI
