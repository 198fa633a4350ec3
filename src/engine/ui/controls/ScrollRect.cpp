/*
 * Moves a content rectangle behind a view by dragging, wheel, coasting or a normalized position.
 * Each way measures both rectangles in the view's space and, except for the normalized position,
 * asks `Correction` how far a move overshoots. Late in the frame the content coasts or the
 * finger's speed is tracked, and then changes are reported. The position reported last also serves
 * as the base for that speed, so reporting has to come last.
 */
#include "engine/ui/controls/ScrollRect.h"

#include "engine/scene/Time.h"
#include "engine/ui/canvas/RectGeometry.h"
#include "engine/ui/layout/Layout.h"

namespace Engine {
namespace {

/// Distances below this are rounding.
constexpr float kNoise = 0.01f;
/// Springing ends this close to its goal, and coasting at this speed.
constexpr float kRestDistance = 0.1f;
constexpr float kRestSpeed = 1;
/// The part of a drag that the content follows just beyond its end.
constexpr float kStretch = 0.55f;
/// How quickly, per second, the velocity takes on the speed of the finger.
constexpr float kVelocityTracking = 10;

/// How far content that is pulled `pull` beyond its end follows; never as far as the view is large.
float Stretched(float pull, float viewSize) {
    // Avoids a division by zero.
    if (viewSize <= 0) return 0;
    // In a view of 200 a pull of 100 moves the content by about 43, and one of 1000 by about 147.
    return Math::Sign(pull) * viewSize * (1 - 1 / (std::abs(pull) * kStretch / viewSize + 1));
}

} // namespace

Ref<Transform> ScrollRect::viewRect() const {
    return viewport ? viewport : transform();
}

ScrollRect::Extents ScrollRect::Measure() const {
    const Ref<Transform> view = viewRect();
    view->AddRect();
    content->AddRect();
    Extents extents{view->rect(), RectGeometry::BoundsIn(view, content)};
    // Content smaller than the view is padded to its size, split by the pivot. Content 60 high in
    // a view of 100 with its pivot at the top gets all 40 below, so it rests against the top.
    const Vector2 lack = Vector2::Max(extents.view.size() - extents.content.size(), Vector2::zero());
    extents.content = {extents.content.min() - Vector2::Scale(lack, content->pivot()), extents.content.size() + lack};
    return extents;
}

// Returns what must be added to `shift` to close a gap at an edge. With the view at 0 to 100 and
// the content at 0 to 300, a shift of 20 gives -20 and one of -250 gives 50. Measured content is
// never smaller than the view, so both edges cannot gape at once.
Vector2 ScrollRect::Correction(const Extents& extents, Vector2 shift) const {
    Vector2 correction;
    if (movementType == ScrollMovement::Unrestricted) return correction;
    for (const int axis : {0, 1}) {
        if (!Scrolls(axis)) continue;
        const float nearGap = extents.content.min()[axis] + shift[axis] - extents.view.min()[axis];
        const float farGap = extents.view.max()[axis] - extents.content.max()[axis] - shift[axis];
        if (nearGap > kNoise)
            correction[axis] = -nearGap;
        else if (farGap > kNoise)
            correction[axis] = farGap;
    }
    return correction;
}

Vector2 ScrollRect::normalizedPosition() const {
    Vector2 position;
    if (!content) return position;
    const Extents extents = Measure();
    const Vector2 hidden = extents.content.size() - extents.view.size();
    const Vector2 passed = extents.view.min() - extents.content.min();
    // With 200 hidden and 50 of it passed the result is 0.25. When nothing is hidden there is no
    // range to divide by, and the answer is 0 or 1.
    for (const int axis : {0, 1})
        position[axis] = hidden[axis] > kNoise ? passed[axis] / hidden[axis] : float(passed[axis] > kNoise);
    return position;
}

void ScrollRect::set_normalizedPosition(Vector2 position) {
    SetNormalizedPosition(0, position.x);
    SetNormalizedPosition(1, position.y);
}

void ScrollRect::SetNormalizedPosition(int axis, float position) {
    // Scripts fill a list and jump to its end in one go.
    Layout::RebuildMarked();
    if (!content) return;
    const Extents extents = Measure();
    const float hidden = extents.content.size()[axis] - extents.view.size()[axis];
    Vector2 shift;
    shift[axis] = extents.view.min()[axis] - position * hidden - extents.content.min()[axis];
    // The negated comparison also turns away NaN, which would otherwise end up in the content's
    // position.
    if (!(std::abs(shift[axis]) > kNoise)) return;
    content->set_anchoredPosition(content->anchoredPosition() + shift);
    velocity[axis] = 0;
}

void ScrollRect::OnInitializePotentialDrag(const Ref<PointerEvent>& event) {
    if (event->button == PointerButton::Left) StopMovement();
}

void ScrollRect::OnBeginDrag(const Ref<PointerEvent>& event) {
    Vector2 point;
    if (event->button != PointerButton::Left || !IsActive() || !content) return;
    if (RectGeometry::ScreenPointToLocalPoint(viewRect(), event->position, event->pressEventCamera(), point))
        m_Drag = Drag{event->pointerId, point, content->anchoredPosition()};
}

// Each position is worked out from where the drag began and not from the last step, so corrections
// do not add up and the content meets the finger again on the way back.
void ScrollRect::OnDrag(const Ref<PointerEvent>& event) {
    // A finger that is still down when the leading one is lifted takes over.
    if (!m_Drag) return ScrollRect::OnBeginDrag(event);
    Vector2 point;
    if (m_Drag->pointerId != event->pointerId || !content) return;
    if (!RectGeometry::ScreenPointToLocalPoint(viewRect(), event->position, event->pressEventCamera(), point)) return;

    Vector2 position = m_Drag->contentStart + point - m_Drag->pointerStart;
    const Extents extents = Measure();
    const Vector2 correction = Correction(extents, position - content->anchoredPosition());
    position += correction;
    // The correction has put the content exactly at its end; the stretched part of the pull is now
    // let through again. It has the sign of the correction, hence the subtraction.
    if (movementType == ScrollMovement::Elastic)
        for (const int axis : {0, 1}) position[axis] -= Stretched(correction[axis], extents.view.size()[axis]);
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(const Ref<PointerEvent>& event) {
    if (m_Drag && m_Drag->pointerId == event->pointerId) m_Drag.reset();
}

void ScrollRect::OnScroll(const Ref<PointerEvent>& event) {
    if (!IsActive() || !content) return;
    Vector2 shift = event->scrollDelta * -scrollSensitivity;
    // A plain wheel also moves a view that scrolls only sideways: a shift of 10 upwards becomes 10
    // to the left, so both lead towards the end.
    if (horizontal && !vertical && std::abs(shift.y) > std::abs(shift.x)) shift = {-shift.y, 0};
    // The wheel stops at the ends even in elastic mode, without stretching.
    SetContentAnchoredPosition(content->anchoredPosition() + shift + Correction(Measure(), shift));
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    const Vector2 current = content->anchoredPosition();
    position = {horizontal ? position.x : current.x, vertical ? position.y : current.y};
    if (position != current) content->set_anchoredPosition(position);
}

void ScrollRect::OnLateUpdate() {
    if (!content) return;
    content->AddRect();
    const float seconds = Time::unscaledDeltaTime();
    // Frames without duration are left out, as the speed below is divided by the time.
    if (seconds > 0 && !m_Drag) Coast(seconds);
    // At 0.02 seconds a frame the weight is 0.2: a finger moving at 500 raises a velocity of 0 to
    // 100. The smoothing keeps one uneven last frame from deciding the throw.
    if (seconds > 0 && m_Drag && inertia)
        velocity = Vector2::Lerp(velocity, (content->anchoredPosition() - m_ReportedPosition) / seconds,
                                 seconds * kVelocityTracking);
    ReportChange();
}

void ScrollRect::Coast(float seconds) {
    const Extents extents = Measure();
    const Vector2 correction = Correction(extents, {});
    if (correction == Vector2::zero() && velocity == Vector2::zero()) return;

    Vector2 shift;
    for (const int axis : {0, 1}) {
        float& speed = velocity[axis];
        if (movementType == ScrollMovement::Elastic && correction[axis] != 0) {
            // Springs from 0 towards the whole correction, carrying `speed` on between frames;
            // near the goal it snaps there so that the motion ends.
            shift[axis] = Math::SmoothDamp(0, correction[axis], speed, elasticity, Math::kInfinity, seconds);
            if (std::abs(correction[axis] - shift[axis]) >= kRestDistance) continue;
            shift[axis] = correction[axis];
            speed = 0;
        } else {
            // `decelerationRate` is the part of the speed left after one second, whatever the
            // frame rate: at 0.25, half is left after half a second.
            speed = inertia && Scrolls(axis) ? speed * std::pow(decelerationRate, seconds) : 0;
            if (!(std::abs(speed) >= kRestSpeed)) speed = 0;
            shift[axis] = speed * seconds;
        }
    }

    if (movementType == ScrollMovement::Clamped) {
        // Cuts the step off at the edge and stops only the axis that ran into it, so the other
        // coasts on.
        const Vector2 stop = Correction(extents, shift);
        shift += stop;
        velocity = {stop.x == 0 ? velocity.x : 0, stop.y == 0 ? velocity.y : 0};
    }
    SetContentAnchoredPosition(content->anchoredPosition() + shift);
}

void ScrollRect::ReportChange() {
    const Vector2 position = content->anchoredPosition();
    const Extents extents = Measure();
    // Sizes count as well, since a grown content changes the normalized position without moving.
    if (position == m_ReportedPosition && extents == m_ReportedExtents) return;
    // Stored before the event, so a move made by a handler is noticed in the next frame.
    m_ReportedPosition = position;
    m_ReportedExtents = extents;
    onValueChanged(normalizedPosition());
}

void ScrollRect::OnDisable() {
    // A drag left over here would block coasting after the control is enabled again.
    m_Drag.reset();
    StopMovement();
}

} // namespace Engine
