#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/ui/events/Handlers.h"

/// A wheel of eight buttons on a rotating rectangle. It turns by vertical dragging, within the limits that
/// `UpValue` and `maxValue` set, or by a click on a button, snaps to multiples of 45 degrees and reports the index
/// of its position.
class XSlipTurn : public Engine::Behaviour,
                  public Engine::DragHandler,
                  public Engine::BeginDragHandler,
                  public Engine::EndDragHandler {
public:
    /// The index last computed, 0 to 7.
    int pointIndex = 0;
    /// The wheel.
    STORED Ref<Engine::Transform> _turn;
    /// With the index and the direction: 1 up, -1 down, 0 none.
    Engine::Callback<void(int index, int direction)> onEndTurn;
    Engine::Callback<void(int index)> onMiddleIndex;
    /// Limits set from outside.
    STORED int UpValue = -1;
    STORED int maxValue = -1;
    STORED Ref<Engine::Transform> cell1;
    STORED Ref<Engine::Transform> cell2;
    STORED Ref<Engine::Transform> cell3;
    STORED Ref<Engine::Transform> cell4;
    STORED Ref<Engine::Transform> cell5;
    STORED Ref<Engine::Transform> cell6;
    STORED Ref<Engine::Transform> cell7;
    STORED Ref<Engine::Transform> cell8;

    /// The index of a wheel turned by `degrees` about the view axis, 0 to 360.
    static int IndexOf(float degrees);

    void OnDrag(const Ref<Engine::PointerEvent>& event) override;
    void OnBeginDrag(const Ref<Engine::PointerEvent>& event) override;
    void OnEndDrag(const Ref<Engine::PointerEvent>& event) override;

private:
    void OnStart() override;
    void OnUpdate() override;
    float WheelAngle() const;
    int UpdateIndex();
    void OnButton(int k);
    void TurnBy(float degrees, float seconds);
    void TurnByPointer(const Ref<Engine::PointerEvent>& event);
    void Snap();

    int _angles = 0;
    int _anglesUpdate = 0;
    int _direction = 0;
    float _input = 0;
    float _inputUpdate = 0;
    float _DragRangeValue = 0;
};

/// Keeps its object on a circle around a centre, at its own angle plus the turn of a wheel.
class XSlipTurnCell : public Engine::Behaviour {
public:
    STORED float radius = 0;
    /// Degrees.
    STORED float initAngles = 0;
    STORED Engine::Vector3 _CenterPos;
    STORED Ref<Engine::Transform> _Turn;

private:
    void OnUpdate() override;
};
