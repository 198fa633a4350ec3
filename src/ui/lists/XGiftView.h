#pragma once

#include "engine/scene/Routine.h"
#include "ui/lists/XListView.h"

#include <deque>

namespace XGUI {

/// An item renderer with a flag of its own; the gift view makes plain renderers.
class GiftItemRenderer : public XListView::ListItemRenderer {
public:
    bool isAnimationStart = false;
};

/// A batch of received items revealed one at a time in a grid of `totalRow` items a line: each step grows the
/// content when a line begins, scrolls to the bottom and places the next item, optionally popping it in. A partial
/// last line is centred. Once revealed, items that scroll out of view go to a pool and come back when they return.
/// Scripts fill the items through `onUpdateRendererLua`, which each revealed item raises twice: when it is placed and
/// at the end of its step.
class XGiftView : public XView {
public:
    /// Seconds that the pop-in takes; it is on only above 0.
    float m_TweenSpeed = -1;
    Engine::Vector3 m_StartScale = Engine::Vector3::one();
    Engine::Vector3 m_EndScale = Engine::Vector3::one();
    /// Lists of at least this many items reveal faster.
    int m_FastCount = 10;
    bool IsAnimationEnd = false;

    std::string templateAsset() const { return m_TemplateAsset; }
    void set_templateAsset(const std::string& name) { m_TemplateAsset = name; }
    /// A new count or row length recomputes the lines; a count or row length of 0 recycles every item instead.
    int dataCount() const { return m_DataCount; }
    void set_dataCount(int count);
    int totalRow() const { return m_TotalRow; }
    void set_totalRow(int row);
    /// The template's size, until the template has one.
    Engine::Vector2 itemSize() const;

    PROPERTY XListView::ListEvent& onUpdateRenderer() { return m_OnUpdateRenderer; }
    PROPERTY XListView::ListEvent& onRecycleRenderer() { return m_OnRecycleRenderer; }
    PROPERTY XListView::ListEvent& onCreateRenderer() { return m_OnCreateRenderer; }
    PROPERTY XListView::ListEventLua& onUpdateRendererLua() { return m_OnUpdateRendererLua; }
    PROPERTY XListView::ListEventLua& onRecycleRendererLua() { return m_OnRecycleRendererLua; }

    /// Starts the reveal over from the first item; before the view has a scroll rect it waits for the start.
    void PlayGiftAnim();
    /// Stops the reveal and loads the template asset, then plays.
    void LoadTemplateAsset();
    /// Stops the reveal, recycles the items and forgets their places.
    void RecyclesAll();
    /// Stops the reveal and destroys every item.
    void ClearAll();

    void OnStart() override;
    void OnDestroy() override;

protected:
    virtual void OnScrollValueChanged(Engine::Vector2 position);

private:
    using Renderer = XListView::ListItemRenderer;

    void UpdateLines();
    Engine::Routine LoadTemplate();
    void InitReveal();
    Engine::Routine Reveal();
    void RevealStep(int index);
    Ref<Renderer> PlaceItem(int index, Engine::Vector2 position);
    bool IsVistable(Engine::Vector2 position) const;
    void Recycles();
    void Recycle(int index);
    void DestroyItem(const Ref<Renderer>& item);

    STORED Ref<Engine::SceneObject> m_Template;
    STORED std::string m_TemplateAsset = "GUI_Good_Item";
    int m_DataCount = 0;
    int m_TotalRow = 0;
    mutable Engine::Vector2 m_itemSize;
    int m_TotalLine = 0;
    /// From one item's position to its neighbour's.
    STORED Engine::Vector2 m_Size{128, 100};
    STORED float m_DelayTime = 0.12f;
    STORED float m_FastDelayTime = 0.08f;
    float delayTime = 0;
    bool isShowTween = false;
    STORED bool m_RecycleDeActive = false;
    float m_RenderHigt = 86;
    STORED Ref<XScrollRect> m_ScrollView;
    Engine::RoutineHandle routine;
    Ref<Engine::Map<int, Ref<Renderer>>> m_ListItems;
    std::optional<Engine::Map<int, Engine::Vector2>> m_ListItemPositions;
    std::deque<Ref<Renderer>> m_RecyclePool;
    XListView::ListEvent m_OnUpdateRenderer;
    XListView::ListEvent m_OnRecycleRenderer;
    XListView::ListEvent m_OnCreateRenderer;
    XListView::ListEventLua m_OnUpdateRendererLua;
    XListView::ListEventLua m_OnRecycleRendererLua;
    Engine::Vector2 curScrollPos;
    bool b_IsStartPlayGiftAnim = false;
};

} // namespace XGUI
