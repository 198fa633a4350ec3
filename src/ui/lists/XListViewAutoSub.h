#pragma once

#include "core/MathTool.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/events/Handlers.h"
#include "ui/lists/XListView.h"

/// Beside a list view and its scroll rect: after a drag, once the scroll has slowed down, snaps the list to the item
/// at the current position. Nothing snaps within 5 % of either end.
class XListViewAutoSub : public Engine::Behaviour, public Engine::BeginDragHandler, public Engine::EndDragHandler {
public:
    enum class ScrollType { horizontal, vertical };

    STORED ScrollType scrollType = ScrollType::horizontal;
    STORED float smoothTime = 0.1f;
    /// Snapping centres the item.
    STORED bool isCenter = false;
    /// The fastest scroll, in tenths of its velocity, that still snaps.
    STORED float endVelocity = 10;
    /// With the index snapped to.
    RUdar::ActionX<int> onFinishCallBack;

    /// The item at the content's position: the nearest whole number of cells, a half going to the even one; in a grid
    /// the first index of that line.
    int GetIndex() const;
    void ScrollToIndex(int index);
    int Getm_ToIndex() const { return m_ToIndex; }

    void OnBeginDrag(const Ref<Engine::PointerEvent>& event) override;
    void OnEndDrag(const Ref<Engine::PointerEvent>& event) override;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    int Axis() const { return scrollType == ScrollType::horizontal ? 0 : 1; }
    float Speed() const;
    float Position() const;
    void OnScroll(Engine::Vector2 normalizedPosition);
    bool CheckCanSub();
    void AutoSub();

    Ref<XGUI::XListView> m_XListView;
    Ref<XGUI::XScrollRect> m_XScrollRect;
    int m_ToIndex = -1;
    bool m_IsBeginDrag = false;
    bool m_IsEndDrag = false;
};
