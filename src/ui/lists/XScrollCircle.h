#pragma once

#include "engine/ui/UiBehaviour.h"
#include "engine/ui/events/Handlers.h"

namespace XGUI {

class XListView;

/// Places the items of a list view on an ellipse and turns it by horizontal dragging: freely, with inertia if asked,
/// or snapping to whole item steps. Turns are radians in [0, 2π), kept by the rule of `radian`.
class XScrollCircle : public Engine::UiBehaviour,
                      public Engine::PotentialDragHandler,
                      public Engine::BeginDragHandler,
                      public Engine::DragHandler,
                      public Engine::EndDragHandler {
public:
    /// Free spinning instead of snapping.
    STORED bool m_Continuous = false;
    /// In free spinning, the ring keeps turning after the release.
    STORED bool m_Inertia = false;
    /// Added before the snap rounds the turn to a step.
    STORED float m_Restitution = 0;
    /// The share of the speed left after a second of free spinning.
    STORED float m_RadianDeceleration = 0.08726646f;
    STORED Ref<XListView> m_ListView;

    /// Raised with the new turn.
    Engine::Event<void(float radian)>& onRadianChanged() { return m_OnRadianChanged; }

    float horizontalAxisLength() const { return m_HorizontalAxisLength; }
    void set_horizontalAxisLength(float length);
    float verticalAxisLength() const { return m_VerticalAxisLength; }
    void set_verticalAxisLength(float length);
    float radian() const { return m_Radian; }
    /// Stores the turn, wrapped: 2π is added to a negative one, then the remainder by 2π taken, so that one below -2π
    /// stays negative. Places nothing and raises nothing.
    void set_radian(float value);
    /// The angle of item 0 at turn 0.
    float startRadian() const { return m_StartRadian; }
    void set_startRadian(float value) { m_StartRadian = value; }

    /// Places the items by the turn; nothing unless both axes are longer than 0.
    void Calculate();
    /// Both snap to the target, starting at π radians a second; a freely spinning ring just spins off at that speed.
    void ScrollTo(float targetRadian);
    void SetTargetRadian(float targetRadian);

    void OnInitializePotentialDrag(const Ref<Engine::PointerEvent>& event) override;
    void OnBeginDrag(const Ref<Engine::PointerEvent>& event) override;
    void OnDrag(const Ref<Engine::PointerEvent>& event) override;
    void OnEndDrag(const Ref<Engine::PointerEvent>& event) override;

    /// The remainder rule of `radian`, on plain numbers.
    static float Wrap(float radian);
    /// The shortest turn from one angle to another, in (-π, π); 0 for two opposite angles.
    static float SignedAngle(float from, float to);

private:
    void OnCreate() override;
    void OnLateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;
    bool LocalCursor(const Ref<Engine::PointerEvent>& event, Engine::Vector2& local) const;
    void Turn(float radian);

    STORED float m_HorizontalAxisLength = 720;
    float m_SemiHorizontalAxisLength = 360;
    STORED float m_VerticalAxisLength = 220;
    float m_SemiVerticalAxisLength = 110;
    float m_Radian = 0;
    STORED float m_StartRadian = 3.1415927f;
    float m_PreviousRadian = 0;
    float m_RadianVelocity = 0;
    float m_TargetRadian = 0;
    bool m_Dragging = false;
    Engine::Vector2 m_PointerStartLocalCursor;
    float m_StartDragRadian = 0;
    Engine::Event<void(float radian)> m_OnRadianChanged;
};

} // namespace XGUI
