/*
 * Rotates an eight-part wheel and reports its position as an index worked out from its angle.
 * Dragging turns the wheel directly until the drag ends, runs too far or meets a limit, and Snap
 * then tweens it to a multiple of 45 degrees. A click on a button tweens it by one or two steps
 * instead. OnUpdate reports progress during any of these movements, while UpValue and maxValue are
 * only read here and have to be kept current from outside.
 */
#include "ui/lists/XSlipTurn.h"

#include "engine/base/Math.h"
#include "engine/tween/Tween.h"
#include "engine/ui/canvas/RectGeometry.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/events/PointerEvent.h"
#include "ui/widgets/TweenXExtension.h"

#include <cmath>

using namespace Engine;

namespace {
constexpr float kStep = 45;
constexpr float kHalfStep = 22.5f;
/// Seconds per degree of a snap.
constexpr float kSnapPace = 0.03f;
/// A drag that goes further than this from its start, vertically, snaps.
constexpr float kDragRange = 150;
/// A turn of this many degrees since the last report is reported.
constexpr int kReportAngle = 6;
} // namespace

int XSlipTurn::IndexOf(float degrees) {
    int whole = Math::FloorToInt(degrees / kStep);
    const float rest = std::fmod(degrees, kStep);
    if (whole == -1) whole = 0;
    // Rounds to the nearest step: 100 degrees leaves a rest of 10 and gives 2, 115 leaves 25 and
    // gives 3. 350 rounds up to 8, which is the same place as 0.
    const int index = rest >= kHalfStep ? whole + 1 : whole;
    return index == 8 ? 0 : index;
}

float XSlipTurn::WheelAngle() const {
    // Needs `_turn`; the callers check it first.
    return _turn->eulerAngles().z;
}

int XSlipTurn::UpdateIndex() {
    return pointIndex = IndexOf(WheelAngle());
}

void XSlipTurn::OnStart() {
    const Ref<Transform> cells[] = {cell1, cell2, cell3, cell4, cell5, cell6, cell7, cell8};
    for (int k = 1; k <= 8; ++k)
        if (const Ref<Button> button = cells[k - 1] ? cells[k - 1]->GetComponent<Button>() : nullptr)
            button->onClick.Add([self = Ref(this), k] { self->OnButton(k); });
}

void XSlipTurn::OnUpdate() {
    if (!_turn) return;
    _anglesUpdate = int(WheelAngle());
    // `_angles` holds the last reported whole degrees: from 40, a wheel at 45 stays silent and one
    // at 46 reports.
    if (std::abs(_angles - _anglesUpdate) < kReportAngle) return;
    onEndTurn(UpdateIndex(), _direction);
    _angles = _anglesUpdate;
}

void XSlipTurn::OnBeginDrag(const Ref<PointerEvent>& event) {
    _input = _DragRangeValue = event->position.y;
    _angles = _turn ? int(WheelAngle()) : 0;
    // A drag that never turns the wheel is then reported by Snap with direction 0.
    _direction = 0;
}

void XSlipTurn::OnDrag(const Ref<PointerEvent>& event) {
    if (!_turn) return;
    _inputUpdate = event->position.y;
    if (std::abs(_inputUpdate - _DragRangeValue) > kDragRange) return Snap();
    // Taken before the wheel is turned, so the callbacks below get the index from before this
    // event.
    const int index = UpdateIndex();
    // Up or down is judged against the start of the drag, as `_input` is not moved along.
    if (_inputUpdate > _input) {
        // With maxValue 8, an UpValue of 3 may still go up and one of 4 snaps back.
        if (UpValue + 4 >= maxValue) return Snap();
        TurnByPointer(event);
        _direction = 1;
        onEndTurn(index, 1);
    } else if (_inputUpdate < _input) {
        if (UpValue <= 1) return Snap();
        TurnByPointer(event);
        _direction = -1;
        onEndTurn(index, -1);
    }
}

void XSlipTurn::TurnByPointer(const Ref<PointerEvent>& event) {
    const Vector2 centre = RectGeometry::WorldToScreenPoint(event->pressEventCamera(), transform()->position());
    // Both vectors lie in the screen plane with z 0, which keeps the rotation about the view axis.
    // It covers one event's delta, so the wheel's turn builds up over the drag.
    const Vector2 to = centre - event->position;
    const Vector2 from = to - event->delta;
    const Quaternion turn = Quaternion::FromToRotation(Vector3(from.x, from.y, 0), Vector3(to.x, to.y, 0));
    // The turn is applied twice, so the wheel runs at twice the pointer's angle.
    _turn->set_rotation(_turn->rotation() * turn * turn);
}

void XSlipTurn::OnEndDrag(const Ref<PointerEvent>& /*event*/) {
    Snap();
}

void XSlipTurn::OnButton(int k) {
    if (!_turn) return;
    const int index = UpdateIndex();
    onMiddleIndex(std::abs(k));
    // Buttons count from 1 and the index from 0. Distances d and 8 - d cover the same button
    // across the wrap: with index 6, button 2 gives 5 and is treated like 3. Distances 2 and 6 are
    // the middle button and cause no turn.
    const int distance = std::abs(index + 1 - k);
    const bool canGoDown = UpValue != 1;
    const bool canGoUp = UpValue + 4 < maxValue;
    if (distance == 0 && canGoDown) {
        // Two steps back, but only one when UpValue is 2 and a single step remains; the upper
        // limit is handled likewise below.
        UpValue == 2 ? TurnBy(-kStep, 0.25f) : TurnBy(-2 * kStep, 0.5f);
        _direction = -1;
    } else if ((distance == 1 || distance == 7) && canGoDown) {
        TurnBy(-kStep, 0.25f);
        _direction = -1;
    } else if ((distance == 3 || distance == 5) && canGoUp) {
        TurnBy(kStep, 0.25f);
        _direction = 1;
    } else if (distance == 4 && canGoUp) {
        maxValue == UpValue + 5 ? TurnBy(kStep, 0.25f) : TurnBy(2 * kStep, 0.5f);
        _direction = 1;
    }
}

void XSlipTurn::TurnBy(float degrees, float seconds) {
    TweenXExtension::TweenRotateZ(_turn, WheelAngle() + degrees, seconds, RotateMode::Shortest);
}

void XSlipTurn::Snap() {
    if (!_turn) return;
    const float angle = WheelAngle();
    const float whole = std::floor(angle / kStep);
    const float rest = std::fmod(angle, kStep);
    // 100 degrees goes back to 90 in 10 x 0.03 = 0.3 s; 115 goes on to 135 in 20 x 0.03 = 0.6 s.
    const bool up = rest >= kHalfStep;
    const Ref self(this);
    TweenXExtension::TweenRotateZ(_turn, (up ? whole + 1 : whole) * kStep, (up ? kStep - rest : rest) * kSnapPace,
                                  RotateMode::Shortest)
        ->OnComplete([self] {
            if (!self->onEndTurn) return;
            const int index = self->UpdateIndex();
            self->onEndTurn(index, self->_direction);
            // The middle button is three past the index, wrapped to 1 to 8: index 5 gives 8, index
            // 6 gives 1.
            self->onMiddleIndex(index + 3 < 9 ? std::abs(index + 3) : std::abs(index - 5));
        });
}

void XSlipTurnCell::OnUpdate() {
    if (!_Turn) return;
    // 3.14 rather than π, as the wheels were laid out with it.
    const float t = (initAngles + _Turn->localEulerAngles().z) * 3.14f / 180;
    // Only the position is written, with z set to 0; the cell's own rotation is left alone.
    transform()->set_localPosition(
        Vector3(_CenterPos.x + radius * std::cos(t), _CenterPos.y + radius * std::sin(t), 0));
}
