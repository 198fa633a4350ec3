#pragma once

#include "engine/base/List.h"
#include "engine/base/Map.h"
#include "ui/lists/XLoader.h"

namespace Engine {
class LayoutElement;
}

namespace XGUI {

/// Makes `dataCount` items from one template under its content, all at once, for the scripts to fill; a layout group
/// on the content, or a subclass, places them. Items that a smaller count leaves over are parked off the screen and
/// reused by index until ClearAll.
class XLayoutLoader : public XLoader {
public:
    class LayoutItemRenderer : public Engine::Counted {
    public:
        int index() const { return m_Index; }
        int instanceID() const { return m_InstanceID; }
        Ref<Engine::SceneObject> sceneObject() const { return m_SceneObject; }
        Ref<Engine::Transform> transform() const { return m_Transform; }
        /// The item's layout element, added when it has none.
        Ref<Engine::LayoutElement> layoutElement() const;

    private:
        friend class XLayoutLoader;

        int m_Index = 0;
        int m_InstanceID = 0;
        Ref<Engine::SceneObject> m_SceneObject;
        Ref<Engine::Transform> m_Transform;
        mutable Ref<Engine::LayoutElement> m_LayoutElement;
    };

    /// Where parked items wait, in local units.
    static constexpr float kParkedPosition = -9999;

    using LayoutLoaderEvent = Engine::Event<void(Ref<LayoutItemRenderer> item)>;
    using LayoutEventLua = Engine::Event<void(int instanceId)>;

    /// When an item object has been made, before the scripts fill it.
    PROPERTY LayoutLoaderEvent& onCreateRenderer() { return m_OnCreateRenderer; }
    /// With each item's instance id, in index order, on every creation pass.
    PROPERTY LayoutEventLua& onUpdateRendererLua() { return m_OnUpdateRendererLua; }
    /// After each creation pass.
    PROPERTY Engine::Event<void()>& onCompleteLua() { return m_OnCompleteLua; }
    /// Told the content size that a subclass computed.
    Engine::Callback<void(float width, float height)> UpdateContentSize;
    /// The parent of the items; the loader itself when none.
    STORED Ref<Engine::Transform> content;
    /// Whether recalculations wait for the next frame, and for a template.
    STORED bool isNextFrameCreate = true;

    /// The shown items, in index order.
    Ref<Engine::List<Ref<LayoutItemRenderer>>> listItems() const;
    /// Parked items by the index they last served. Items shown again stay here too.
    Ref<Engine::Map<int, Ref<LayoutItemRenderer>>> recyclePool() const;

    int dataCount() const { return m_DataCount; }
    /// A new count recalculates, as ForceRefresh does.
    void set_dataCount(int count);

    void StartLoad() override;
    /// Recalculates now, or in the next frame while `isNextFrameCreate` is on.
    void ForceRefresh() override;
    /// Parks every shown item.
    void Recycle();
    /// Destroys every parked and shown item.
    virtual void ClearAll();

    void OnUpdate() override;
    void ClearEvent() override;
    void OnDestroy() override;

protected:
    void OnLoadComplete() override;
    /// Parks the shown items, then shows `dataCount` of them.
    virtual void RecalculateView();
    /// Sets up each item that the creation pass shows.
    virtual void AdjustAnchors(const Ref<LayoutItemRenderer>& /*item*/) {}

    /// Parks every shown item and empties the list.
    void ParkItems();
    /// Shows items 0 to `dataCount` - 1, reused or new, and says whether the pass ran.
    bool CreationPass();

    STORED SCRIPT_NAME("dataCount") int m_DataCount = 0;

private:
    Ref<LayoutItemRenderer> ItemFor(int index);

    LayoutLoaderEvent m_OnCreateRenderer;
    LayoutEventLua m_OnUpdateRendererLua;
    Engine::Event<void()> m_OnCompleteLua;

    mutable Ref<Engine::List<Ref<LayoutItemRenderer>>> m_ListItems;
    mutable Ref<Engine::Map<int, Ref<LayoutItemRenderer>>> m_RecyclePool;
    bool m_Recalculate = false;
};

} // namespace XGUI
