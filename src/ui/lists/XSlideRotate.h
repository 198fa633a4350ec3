#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/ui/events/Handlers.h"

/// A fixed set of cells on an ellipse, each at its own angle, turned a quarter turn at a time by a swipe or a call.
/// Cells are placed only when there are exactly `count` cells and angles.
class XSlideRotate : public Engine::Behaviour,
                     public Engine::DragHandler,
                     public Engine::BeginDragHandler,
                     public Engine::EndDragHandler {
public:
    STORED Engine::Vector2 centerPoint;
    /// The ellipse's full width and height.
    STORED float horizontalValue = 200;
    STORED float verticalValue = 200;
    /// Seconds for a quarter turn.
    STORED float rotateSpeed = 1;
    STORED int count = 4;
    /// Degrees.
    STORED std::vector<float> anglesList;
    STORED std::vector<Ref<Engine::Transform>> cellList;
    /// The present turn in degrees, not wrapped.
    float rotateAngles = 0;
    Engine::Callback<void()> onBeginDragHandler;
    /// With 1 for a turn to the right, 2 to the left.
    Engine::Callback<void(int direction)> onBeginTurnHandler;
    /// When a turn has finished.
    Engine::Callback<void()> onEndDragHandler;
    /// A turn is running.
    bool isRun = false;

    void AddAngles(float angle) { anglesList.push_back(angle); }
    /// None is left out.
    void AddCell(const Ref<Engine::Transform>& cell);
    /// With `isSlide`, only when the pointer has moved more than 5 to that side since the drag began. Nothing while a
    /// turn runs.
    void RightTurn(bool isSlide);
    void LeftTurn(bool isSlide);
    void RightTurnEx();

    void OnDrag(const Ref<Engine::PointerEvent>& event) override;
    void OnBeginDrag(const Ref<Engine::PointerEvent>& event) override;
    void OnEndDrag(const Ref<Engine::PointerEvent>& event) override;

private:
    void OnUpdate() override;
    void OnDestroy() override;
    void Place();
    void StartTurn(float degrees, int direction);

    float _input = 0;
    float m_PointerX = 0;
    bool isTurn = true;
};
