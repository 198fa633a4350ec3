#pragma once

#include "core/MathTool.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/events/Handlers.h"
#include "ui/lists/XListView.h"

namespace XGUI {

/// Beside a list view and its scroll rect: after a drag, and with inertia once the movement has nearly stopped,
/// centres the shown item nearest to the viewport's centre. With inertia the scroll rect's targets are not clamped,
/// so that the first and last items can be centred too.
class XListViewCenter : public Engine::Behaviour, public Engine::BeginDragHandler, public Engine::EndDragHandler {
public:
    /// Kept for scripts; the component itself never raises it.
    RUdar::ActionX<int> onFinish;
    STORED bool isInertia = true;
    /// Where across an item's width its reference point lies: 0.5 is its centre. A drag to the right mirrors it.
    STORED float m_Crossvalue = 0.5f;
    /// With the index centred, -1 when no item was shown.
    RUdar::ActionX<int> OnCenterCallBack;

    void ScrollToIndex(int index, float smoothTime);
    int Getm_ToIndex() const { return m_ToIndex; }

    void OnBeginDrag(const Ref<Engine::PointerEvent>& event) override;
    void OnEndDrag(const Ref<Engine::PointerEvent>& event) override;

protected:
    void OnCreate() override;
    void OnEnable() override { Recenter(); }
    void OnDestroy() override;

private:
    void OnScroll(Engine::Vector2 normalizedPosition);
    void Recenter();

    Ref<XListView> m_XListView;
    Ref<XScrollRect> m_XScrollRect;
    bool m_IsBeginDrag = false;
    int m_ToIndex = -1;
    bool m_isInertiaDrag = false;
    Engine::Vector2 m_scrollVect;
    float HorizontalScrollValue = 0;
};

} // namespace XGUI
