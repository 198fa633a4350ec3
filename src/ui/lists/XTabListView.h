#pragma once

#include "ui/lists/XListView.h"

namespace XGUI {

/// A column of tabs made from a template, with one child list that opens under a chosen tab: the tabs below slide down
/// to make room, and the scripts fill the child list once it is in place.
class XTabListView : public XView {
public:
    /// A tab: a list item that can slide.
    class XTabItemRenderer : public XListView::ListItemRenderer {
    public:
        /// Stops the tab's running moves, without completing them, and slides it to the target in 0.2 s; then calls
        /// `action`.
        void MoveAnim(Engine::Vector2 targetPos, const Engine::Callback<void()>& action);
    };

    int totalCount = 0;
    /// How many child rows fill the child list's own height.
    int viewChildCount = 0;

    /// Per tab: where it rests, where the child list goes when opened under it, and where it starts opening from.
    Ref<Engine::List<Engine::Vector2>> originPosList() const { return PositionList(m_originPosList); }
    Ref<Engine::List<Engine::Vector2>> listViewPosList() const { return PositionList(m_listViewPosList); }
    Ref<Engine::List<Engine::Vector2>> animPosList() const { return PositionList(m_animPosList); }
    Engine::Event<void(Ref<XTabItemRenderer> item)>& onCreateRenderer() { return m_OnCreateRenderer; }
    /// With each tab's instance id, on every rebuild.
    Engine::Event<void(int instanceId)>& onUpdateRendererLua() { return m_OnUpdateRendererLua; }
    /// Once per opening, when the child list is in place.
    Engine::Event<void()>& onRefresh() { return m_OnRefresh; }

    /// Builds the tabs in the next frame; they are made once, and later rebuilds only ask the scripts to fill them.
    void ForceRefresh() { m_Recalculate = true; }
    /// Opens the child list with `showCount` rows under the tab.
    void OpenExpanded(int index, float showCount);
    /// Parks the child list and slides every tab back.
    void CloseExpanded();

    void OnStart() override;
    void OnDestroy() override;

private:
    void OnUpdate() override;
    void RecalculateView();
    void MoveTab(int tab, bool opening, int listIndex, float shown);
    void Refresh(int listIndex);
    void ParkChildList();
    float ChildItemHeight() const;
    static Ref<Engine::List<Engine::Vector2>> PositionList(Ref<Engine::List<Engine::Vector2>>& list);

    mutable Ref<Engine::List<Engine::Vector2>> m_originPosList;
    mutable Ref<Engine::List<Engine::Vector2>> m_listViewPosList;
    mutable Ref<Engine::List<Engine::Vector2>> m_animPosList;
    std::vector<Ref<XTabItemRenderer>> m_itemList;
    STORED Ref<Engine::SceneObject> m_templateItem;
    STORED Ref<Engine::Transform> m_listViewRect;
    float listVSpaceing = 0;
    Engine::Vector2 m_orginSizeData;
    STORED Ref<XListView> m_childList;
    Engine::Event<void(Ref<XTabItemRenderer> item)> m_OnCreateRenderer;
    Engine::Event<void(int instanceId)> m_OnUpdateRendererLua;
    Engine::Event<void()> m_OnRefresh;
    bool m_Recalculate = false;
    bool m_HasRefresh = true;
    float itemHeight = 0;
};

} // namespace XGUI
