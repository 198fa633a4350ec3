/*
 * Turns a ring of cells by animating one shared angle that is added to each cell's own. A drag
 * records where the pointer starts and ends, and OnEndDrag decides from the difference whether
 * LeftTurn or RightTurn begins a turn. StartTurn tweens the shared angle while OnUpdate places the
 * cells from it, and the tween's completion places them a last time and allows the next swipe.
 */
#include "ui/lists/XSlideRotate.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/events/PointerEvent.h"

#include <cmath>

using namespace Engine;

namespace {
constexpr float kQuarterTurn = 90;
/// How far, in screen units, a swipe must go to turn.
constexpr float kSwipe = 5;
constexpr float kDegrees = 3.1415927f / 180;
} // namespace

void XSlideRotate::AddCell(const Ref<Transform>& cell) {
    if (cell) cellList.push_back(cell);
}

void XSlideRotate::OnUpdate() {
    if (isRun) Place();
}

void XSlideRotate::Place() {
    if (int(cellList.size()) != count || int(anglesList.size()) != count) return;
    for (std::size_t i = 0; i < cellList.size(); ++i) {
        if (!cellList[i]) continue;
        // With the default width of 200, a cell whose total angle is 0 sits 100 to the right of
        // the centre; at 90 degrees it sits half of verticalValue along y.
        const float t = (rotateAngles + anglesList[i]) * kDegrees;
        cellList[i]->set_anchoredPosition(Vector2(centerPoint.x + horizontalValue * 0.5f * std::cos(t),
                                                  centerPoint.y + verticalValue * 0.5f * std::sin(t)));
    }
}

void XSlideRotate::OnBeginDrag(const Ref<PointerEvent>& event) {
    _input = m_PointerX = event->position.x;
    onBeginDragHandler();
}

void XSlideRotate::OnDrag(const Ref<PointerEvent>& event) {
    m_PointerX = event->position.x;
}

void XSlideRotate::OnEndDrag(const Ref<PointerEvent>& event) {
    m_PointerX = event->position.x;
    // At most one of the two can start: from 300, an end at 294 turns left, one at 306 turns
    // right, and 295 to 305 does nothing.
    LeftTurn(true);
    RightTurn(true);
}

void XSlideRotate::RightTurn(bool isSlide) {
    if (!isTurn || (isSlide && !(m_PointerX > _input + kSwipe))) return;
    RightTurnEx();
}

void XSlideRotate::LeftTurn(bool isSlide) {
    if (!isTurn || (isSlide && !(m_PointerX < _input - kSwipe))) return;
    StartTurn(kQuarterTurn, 2);
}

void XSlideRotate::RightTurnEx() {
    StartTurn(-kQuarterTurn, 1);
}

void XSlideRotate::StartTurn(float degrees, int direction) {
    isRun = true;
    // Cleared before the callback, so a LeftTurn or RightTurn called from it is ignored.
    isTurn = false;
    onBeginTurnHandler(direction);
    const Ref self(this);
    Tweens::FloatValue([self] { return self->rotateAngles; }, [self](float angle) { self->rotateAngles = angle; },
                       rotateAngles + degrees, rotateSpeed)
        ->SetEase(Ease::InQuad)
        ->OnComplete([self] {
            // Both flags are reset before the handler runs, so it may start the next turn at once.
            // Place is needed because OnUpdate stops placing when isRun is false and may not have
            // seen the final angle.
            self->isTurn = true;
            self->isRun = false;
            self->Place();
            self->onEndDragHandler();
        });
}

void XSlideRotate::OnDestroy() {
    onBeginDragHandler = nullptr;
    onBeginTurnHandler = nullptr;
    onEndDragHandler = nullptr;
    anglesList.clear();
    cellList.clear();
    rotateAngles = 0;
}
