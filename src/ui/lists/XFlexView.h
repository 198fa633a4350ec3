#pragma once

#include "ui/views/XView.h"

namespace Engine {
class SizeFitter;
}

namespace XGUI {

class XScrollRect;

/// One item object of a flex view, or the template itself while it measures (index -1).
class FlexItemRenderer : public Engine::Counted {
public:
    /// The position last given.
    Engine::Vector2 offset;

    int index() const { return m_Index; }
    int instanceID() const { return m_InstanceID; }
    Ref<Engine::SceneObject> sceneObject() const { return m_SceneObject; }
    Ref<Engine::Transform> transform() const { return m_Transform; }

    void SetData(int index, const Ref<Engine::SceneObject>& sceneObject);
    /// Sets the local position to (x, y, 0).
    void SetPos(float x, float y, int index);
    /// Destroys the object.
    void Destroy();

private:
    friend class XFlexView;

    int m_Index = 0;
    int m_InstanceID = 0;
    Ref<Engine::SceneObject> m_SceneObject;
    Ref<Engine::Transform> m_Transform;
    bool m_HasLookedForFitter = false;
    Ref<Engine::SizeFitter> contentSizeFitter;
};

/// One measured item of a flex view: where it sits in the content, and its object while it has one.
struct ItemRect {
    Engine::Vector2 size;
    Engine::Vector2 pos;
    bool visible = false;
    int index = 0;
    Ref<FlexItemRenderer> render;
};

/// A vertical list whose items differ in height. It measures every item once, by having the scripts fill the template
/// with each item's data, stacks the items down the content with a gap after each, and gives objects, copies of the
/// template, only to the items in view.
///
/// Scripts set the template and listeners, call Init, set `totalCount` and `rowSpace`, and call ForceRefresh after
/// every change of the data or the count.
class XFlexView : public XView {
public:
    /// The item template, which also serves to measure the items.
    STORED Ref<Engine::SceneObject> m_Template;
    STORED int totalCount = 0;
    /// The gap after each item, the last included.
    STORED float rowSpace = 0;

    using FlexViewEvent = Engine::Event<void(Ref<FlexItemRenderer> item)>;
    using FlexViewLua = Engine::Event<void(int instanceId)>;
    using FlexViewLua2 = Engine::Event<void(int instanceId, int index)>;

    /// When an item object, or the measuring renderer, has been made.
    PROPERTY FlexViewEvent& onCreateRenderer() { return m_OnCreateRenderer; }
    /// Fill the object of that instance id; raised on every pass for every item in view.
    PROPERTY FlexViewLua& onUpdateRendererLua() { return m_OnUpdateRendererLua; }
    /// The object of that instance id went back to the pool.
    PROPERTY FlexViewLua& onRecycleRendererLua() { return m_OnRecycleRendererLua; }
    /// Fill the measuring object with the data of item `index`, so that its size is final on return.
    PROPERTY FlexViewLua2& onRefreshRendererLua() { return m_OnRefreshRendererLua; }
    /// Never raised.
    PROPERTY Engine::Event<void()>& onCompleteLua() { return m_OnCompleteLua; }

    /// Hides the template and, once, makes the measuring renderer on it.
    void Init();
    /// Measures every item again and hands the objects out anew in the next frame; nothing with no items.
    void ForceRefresh();
    /// Takes the view's size again.
    void CalcRect();
    /// Scrolls to the item's top, moved by the offsets; nothing without a scroll rect or for a missing item.
    void ScrollToIndex(int index, float smoothTime, float offsetX, float offsetY);
    /// The size that the item's layout asks for after a rebuild: the minimum on an axis that its size fitter fits to
    /// the minimum, the preferred size otherwise.
    Engine::Vector2 GetPreferredSize(const Ref<FlexItemRenderer>& item);

    /// Asks for a pass, unless the position is at either end or there are no items; the view's own listener.
    void ScrollCallback(Engine::Vector2 normalizedPosition);
    /// Hands out and takes back objects when a pass is due.
    void OnUpdate() override;
    void ClearEvent() override;
    void OnDestroy() override;

private:
    void OnCreate() override;
    void CalcContentSize();
    void VisibilityPass();
    void Show(ItemRect& item, int index);
    void Recycle(ItemRect& item);
    Ref<Engine::Transform> Content() const;

    STORED Ref<XScrollRect> scrollRect;
    FlexViewEvent m_OnCreateRenderer;
    FlexViewLua m_OnUpdateRendererLua;
    FlexViewLua m_OnRecycleRendererLua;
    FlexViewLua2 m_OnRefreshRendererLua;
    Engine::Event<void()> m_OnCompleteLua;
    std::vector<ItemRect> ItemRects;
    Ref<FlexItemRenderer> contentRenderer;
    bool m_Recalculate = false;
    /// The view's width and height.
    Engine::Vector2 m_ViewSize;
    std::vector<Ref<FlexItemRenderer>> childPool;
    std::vector<Ref<FlexItemRenderer>> childAllPool;
    Engine::Vector2 curScrollPos;
};

} // namespace XGUI
