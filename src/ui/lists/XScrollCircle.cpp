/*
 * Lays list items out on an ellipse and turns them by one shared angle, m_Radian. Dragging sets
 * the angle from the pointer's travel, and after the release OnLateUpdate either lets the ring
 * spin on or eases it to m_TargetRadian. Both go through Turn, which wraps the angle, tells the
 * listeners and places the items. m_RadianVelocity is shared by the drag's speed estimate, the
 * free spin and the snap.
 */
#include "ui/lists/XScrollCircle.h"

#include "engine/base/Math.h"
#include "engine/scene/Time.h"
#include "engine/ui/canvas/RectGeometry.h"
#include "ui/lists/XListView.h"

#include <cmath>
#include <limits>

using namespace Engine;

namespace XGUI {

namespace {
constexpr float kFullTurn = 6.2831855f;
constexpr float kHalfTurn = 3.1415927f;
/// One degree a second, and five: below the first a spin stops, below the second inertia gives up.
constexpr float kStopSpeed = 0.017453292f;
constexpr float kInertiaFloor = 0.08726646f;
/// A snap ends within one degree of its target.
constexpr float kSnapTolerance = 0.017453292f;
constexpr float kSnapSeconds = 0.1f;
constexpr float kVelocityFollow = 10;
} // namespace

float XScrollCircle::Wrap(float radian) {
    return std::fmod(radian < 0 ? radian + kFullTurn : radian, kFullTurn);
}

float XScrollCircle::SignedAngle(float from, float to) {
    // These are the sine and cosine of to - from, so the seam at 2π does not matter: from 6.2 to
    // 0.1 gives about 0.183, not -6.1.
    const float cross = std::sin(to) * std::cos(from) - std::cos(to) * std::sin(from);
    const float dot = std::sin(to) * std::sin(from) + std::cos(to) * std::cos(from);
    if (std::abs(cross) < 1e-6f && dot < 0) return 0;
    return std::atan2(cross, dot);
}

void XScrollCircle::OnCreate() {
    UiBehaviour::OnCreate();
    // The half lengths are not stored with the component, so they are derived again from the
    // stored axes.
    m_SemiHorizontalAxisLength = m_HorizontalAxisLength * 0.5f;
    m_SemiVerticalAxisLength = m_VerticalAxisLength * 0.5f;
}

void XScrollCircle::set_horizontalAxisLength(float length) {
    m_HorizontalAxisLength = length;
    m_SemiHorizontalAxisLength = length * 0.5f;
    Calculate();
}

void XScrollCircle::set_verticalAxisLength(float length) {
    m_VerticalAxisLength = length;
    m_SemiVerticalAxisLength = length * 0.5f;
    Calculate();
}

void XScrollCircle::set_radian(float value) {
    m_PreviousRadian = m_Radian;
    m_Radian = Wrap(value);
}

void XScrollCircle::Calculate() {
    if (m_HorizontalAxisLength <= 0 || m_VerticalAxisLength <= 0 || !m_ListView) return;
    const int count = m_ListView->dataCount();
    const Ref<Map<int, Ref<XListView::ListItemRenderer>>> items = m_ListView->listItems();
    for (int k = 0; k < count; ++k) {
        const Ref<XListView::ListItemRenderer>* item = items->Find(k);
        if (!item || !*item) continue;
        // The angle runs clockwise from the top. With 4 items, turn 0 and the default start of π,
        // item 0 is at the bottom, item 1 at the left and item 2 at the top. An item that is not
        // shown keeps its place on the ring empty.
        const float angle = kFullTurn / float(count) * float(k) + m_Radian + m_StartRadian;
        (*item)->transform()->set_anchoredPosition(
            Vector2(m_SemiHorizontalAxisLength * std::sin(angle), m_SemiVerticalAxisLength * std::cos(angle)));
    }
}

void XScrollCircle::ScrollTo(float targetRadian) {
    SetTargetRadian(targetRadian);
}

void XScrollCircle::SetTargetRadian(float targetRadian) {
    m_RadianVelocity = kHalfTurn;
    m_TargetRadian = targetRadian;
}

bool XScrollCircle::LocalCursor(const Ref<PointerEvent>& event, Vector2& local) const {
    return RectGeometry::ScreenPointToLocalPoint(transform(), event->position, event->pressEventCamera(), local);
}

void XScrollCircle::OnInitializePotentialDrag(const Ref<PointerEvent>& event) {
    if (event->button == PointerButton::Left) m_RadianVelocity = 0;
}

void XScrollCircle::OnBeginDrag(const Ref<PointerEvent>& event) {
    if (event->button != PointerButton::Left || !IsActive()) return;
    LocalCursor(event, m_PointerStartLocalCursor);
    m_Dragging = true;
    m_StartDragRadian = m_Radian;
}

void XScrollCircle::OnDrag(const Ref<PointerEvent>& event) {
    if (!m_Dragging || !IsActive()) return;
    Vector2 local;
    if (!LocalCursor(event, local)) return;
    const float dx = local.x - m_PointerStartLocalCursor.x;
    const float radius = std::max(m_SemiVerticalAxisLength, m_SemiHorizontalAxisLength);
    // Measured from the start of the drag, so that errors do not add up over the events. With a
    // radius of 360, 90 units to the right lower the turn by 0.25, which moves the items at the
    // bottom to the right, along with the pointer.
    Turn(m_StartDragRadian - (radius != 0 ? dx / radius : 0));
}

void XScrollCircle::Turn(float radian) {
    m_PreviousRadian = m_Radian;
    m_Radian = Wrap(radian);
    // Listeners hear the new turn before the items are moved to it.
    m_OnRadianChanged(m_Radian);
    Calculate();
}

void XScrollCircle::OnEndDrag(const Ref<PointerEvent>& event) {
    if (event->button != PointerButton::Left) return;
    Vector2 local;
    const int count = m_ListView ? m_ListView->dataCount() : 0;
    // With no items there is no step to snap to, and the target stays as it was.
    if (!m_Continuous && count > 0 && LocalCursor(event, local)) {
        const float step = kFullTurn / float(count);
        const float dx = local.x - m_PointerStartLocalCursor.x;
        // A drag to the right lowers the turn, so it rounds down, and one to the left rounds up.
        // With 8 items and a turn of 1.0 the ratio is 1.27, which gives step 1 or 2. A restitution
        // of 0.8 turns these into 2 and 1, so a larger value asks for a longer drag before the
        // ring moves on.
        const float steps =
            dx >= 0 ? std::floor(m_Radian / step + m_Restitution) : std::ceil(m_Radian / step - m_Restitution);
        m_TargetRadian = std::fmod(step * steps, kFullTurn);
    }
    m_Dragging = false;
}

void XScrollCircle::OnLateUpdate() {
    const float dt = Time::unscaledDeltaTime();
    if (dt <= 0) return;
    if (m_Dragging) {
        const float rate = SignedAngle(m_PreviousRadian, m_Radian) / dt;
        // A change of direction drops the old speed at once, instead of letting the blend pass
        // slowly through zero.
        if (m_RadianVelocity * rate < 0) m_RadianVelocity = 0;
        m_RadianVelocity = Math::Lerp(m_RadianVelocity, rate, Math::Clamp01(dt * kVelocityFollow));
        return;
    }
    if (m_Continuous) {
        if (std::abs(m_RadianVelocity) < kStopSpeed) return;
        if (m_Inertia) {
            // The power of dt makes the slowdown independent of the frame rate. From π radians a
            // second, the default deceleration reaches the inertia floor after about 1.5 seconds.
            m_RadianVelocity *= std::pow(m_RadianDeceleration, dt);
            if (std::abs(m_RadianVelocity) < kInertiaFloor) m_RadianVelocity = 0;
            Turn(m_Radian + dt * m_RadianVelocity);
        } else {
            m_RadianVelocity = 0;
            m_OnRadianChanged(m_Radian);
            Calculate();
        }
        return;
    }
    const float error = SignedAngle(m_Radian, m_TargetRadian);
    if (std::abs(error) < kSnapTolerance) return;
    // The goal is the current turn plus the shortest error, not m_TargetRadian itself, so a snap
    // from 6.2 to 0.1 runs forward to 6.383 and Turn wraps it. The velocity is carried from frame
    // to frame.
    Turn(Math::SmoothDamp(m_Radian, m_Radian + error, m_RadianVelocity, kSnapSeconds,
                          std::numeric_limits<float>::infinity(), dt));
}

void XScrollCircle::OnDisable() {
    UiBehaviour::OnDisable();
    // Without this, a ring disabled in mid-drag would still count as dragged when it is enabled
    // again.
    m_Dragging = false;
    m_RadianVelocity = 0;
}

void XScrollCircle::OnDestroy() {
    UiBehaviour::OnDestroy();
    m_OnRadianChanged.Clear();
}

} // namespace XGUI
