#pragma once

#include "ui/lists/XListView.h"

namespace XGUI {

/// A list inside a scroll rect that makes one item per data index, all at once, and puts item i into the i-th slot of
/// the content: a child whose name contains `templateParentName`. Items beyond the slots go under the content.
class XDepthView : public XView {
public:
    Ref<XScrollRect> xScrollRect() const { return m_ScrollRect; }
    void set_xScrollRect(const Ref<XScrollRect>& scrollRect) { m_ScrollRect = scrollRect; }
    Ref<Engine::Transform> content() const { return m_Content; }
    int dataCount() const { return m_DataCount; }
    /// Only stored; ForceRefresh makes the items.
    void set_dataCount(int count) { m_DataCount = count; }
    const std::string& templateParentName() const { return m_Template_ParentName; }
    /// The slots, in the content's child order.
    Ref<Engine::List<Ref<Engine::Transform>>> templateParents() const;
    /// The items by data index.
    Ref<Engine::Map<int, Ref<XListView::ListItemRenderer>>> listItems() const { return m_ListItems; }
    /// With each new item.
    XListView::ListEvent& onCreateRenderer() { return m_OnCreateRenderer; }
    /// With each item's instance id on every refresh.
    XListView::ListEventLua& onUpdateRendererLua() { return m_OnUpdateRendererLua; }

    /// Makes the items that are missing, then asks the scripts to fill every item.
    void ForceRefresh();
    /// Scrolls to the item's slot, its middle at the middle of the scroll rect; to (0, 0) for an index without an
    /// item.
    void ScrollToIndex(int index, float smoothTime);
    /// Destroys every item and forgets the slots, so that later items go under the content.
    void ClearAll();

    void OnStart() override;
    void OnDestroy() override;

private:
    void OnCreate() override;
    void CreateItem(int index);
    Engine::Vector2 PositionOf(int index) const;

    STORED Ref<XScrollRect> m_ScrollRect;
    Ref<Engine::Transform> m_Content;
    int m_DataCount = 0;
    STORED Ref<Engine::SceneObject> m_Template;
    STORED std::string m_Template_ParentName;
    mutable Ref<Engine::List<Ref<Engine::Transform>>> m_TemplateParents;
    Ref<Engine::Map<int, Ref<XListView::ListItemRenderer>>> m_ListItems;
    XListView::ListEvent m_OnCreateRenderer;
    XListView::ListEventLua m_OnUpdateRendererLua;
};

/// Beside a slot or an item of a column: while the scroll rect moves, scales the object and shifts it sideways by its
/// height over a target rectangle, and moves it with the scroll position, for a look of depth.
class XDepthSize : public Engine::Behaviour {
public:
    Ref<XScrollRect> xScrollRect() const { return m_ScrollRect; }
    void set_xScrollRect(const Ref<XScrollRect>& scrollRect) { m_ScrollRect = scrollRect; }
    // These five take effect at once.
    Ref<Engine::Transform> target() const { return m_Target; }
    void set_target(const Ref<Engine::Transform>& target);
    /// The scale at the target's local y = 0.
    float mrhpa() const { return m_Mrhpa; }
    void set_mrhpa(float value);
    /// The scale at the target's height.
    float multiple() const { return m_Multiple; }
    void set_multiple(float value);
    /// The sideways shift at the target's height.
    float offsetX() const { return m_OffsetX; }
    void set_offsetX(float value);
    /// The vertical travel per unit of the scroll rect's vertical normalized position.
    float squareRatio() const { return square_Ratio; }
    void set_squareRatio(float value);

    /// Derives the ratios from the target's height, or the screen's without a target, and applies them.
    void SetSize();
    /// Applies the look for the current scroll position; nothing without a scroll rect and a target.
    void ChangeSize(Engine::Vector2 normalizedPosition);

private:
    void OnCreate() override;
    void OnDestroy() override;
    template <class T> void Change(T& field, T value);

    STORED Ref<XScrollRect> m_ScrollRect;
    Ref<Engine::Transform> rect;
    STORED Ref<Engine::Transform> m_Target;
    STORED float m_Mrhpa = 1;
    STORED float m_Multiple = 1;
    STORED float m_OffsetX = 0;
    STORED float square_Ratio = 0;
    float multiple_Ratio = 1;
    float offsetX_Ratio = 0;
    float item_Y = 0;
};

} // namespace XGUI
