/*
 * Keeps a number within a range, turns it into anchors, and turns pointer positions back into a
 * number. Changes to the value, the range or the rounding pass through Set, which stores the
 * result, calls ShowValue and then notifies. Presses and drags pass through FollowPointer, which
 * measures the pointer along a track and writes the fraction found. OnPointerDown sets the grab
 * offset that the following drags rely on.
 */
#include "engine/ui/controls/Slider.h"

#include "engine/ui/canvas/RectGeometry.h"
#include "engine/ui/graphics/Image.h"

namespace Engine {
namespace {

/// Spans the parent from `from` to `to` on one axis, and all of it on the other.
void Anchor(Transform& rect, int axis, float from, float to) {
    Vector2 min = Vector2::zero();
    Vector2 max = Vector2::one();
    min[axis] = from;
    max[axis] = to;
    rect.AddRect();
    // Only the anchors change; the position and size offsets are handed back as they were.
    rect.SetRect(min, max, rect.pivot(), rect.anchoredPosition(), rect.sizeDelta());
}

} // namespace

float Slider::normalizedValue() const {
    return Math::InverseLerp(m_MinValue, m_MaxValue, m_Value);
}

void Slider::set_normalizedValue(float fraction) {
    set_value(Math::Lerp(m_MinValue, m_MaxValue, fraction));
}

void Slider::set_minValue(float value) {
    m_MinValue = value;
    Set(m_Value, true);
}

void Slider::set_maxValue(float value) {
    m_MaxValue = value;
    // Runs the stored value through the new range: 8 becomes 5 when the maximum drops to 5, and
    // listeners are told.
    Set(m_Value, true);
}

void Slider::set_wholeNumbers(bool whole) {
    m_WholeNumbers = whole;
    Set(m_Value, true);
}

void Slider::set_direction(SliderDirection direction) {
    m_Direction = direction;
    ShowValue();
}

void Slider::set_fillRect(const Ref<Transform>& rect) {
    m_FillRect = rect;
    ShowValue();
}

void Slider::set_handleRect(const Ref<Transform>& rect) {
    m_HandleRect = rect;
    ShowValue();
}

void Slider::Set(float value, bool notify) {
    if (m_WholeNumbers) value = Math::Round(value);
    // Clamping comes after rounding, so the range has the last word: with a maximum of 2.5, 2.6
    // rounds to 3 and ends as 2.5.
    value = Math::Clamp(value, m_MinValue, m_MaxValue);
    // The old value stays. NaN equals nothing, so once stored it would make each later call count
    // as a change.
    if (std::isnan(value)) return;
    const bool changed = std::exchange(m_Value, value) != value;
    // Needed even for an unchanged value: 5 moves from 0.5 to 0.25 of the track when a range of 0
    // to 10 becomes 0 to 20.
    ShowValue();
    if (changed && notify) onValueChanged(value);
}

void Slider::OnPointerDown(const Ref<PointerEvent>& event) {
    Selectable::OnPointerDown(event);
    if (!Accepts(event)) return;
    const bool isOnHandle =
        m_HandleRect &&
        RectGeometry::ScreenPointToLocalPoint(m_HandleRect, event->position, event->pressEventCamera(), m_GrabOffset) &&
        m_HandleRect->rect().Contains(m_GrabOffset);
    // The value stays put, and the kept offset lets later drags hold the handle at the point where
    // it was grabbed.
    if (isOnHandle) return;
    // The test above may have written a point outside the handle.
    m_GrabOffset = {};
    FollowPointer(*event);
}

void Slider::OnInitializePotentialDrag(const Ref<PointerEvent>& event) {
    event->useDragThreshold = false;
}

void Slider::OnDrag(const Ref<PointerEvent>& event) {
    if (Accepts(event)) FollowPointer(*event);
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    Set(m_Value, false);
}

int Slider::Axis() const {
    return m_Direction == SliderDirection::LeftToRight || m_Direction == SliderDirection::RightToLeft ? 0 : 1;
}

bool Slider::IsReversed() const {
    return m_Direction == SliderDirection::RightToLeft || m_Direction == SliderDirection::TopToBottom;
}

void Slider::ShowValue() {
    // Measured from the left or the bottom. At 0.25 from right to left the place is 0.75, and a
    // plain fill spans 0.75 to 1.
    const float place = IsReversed() ? 1 - normalizedValue() : normalizedValue();
    if (m_HandleRect) Anchor(*m_HandleRect, Axis(), place, place);
    if (!m_FillRect) return;
    if (const Ref<Image> image = m_FillRect->GetComponent<Image>(); image && image->type() == ImageType::Filled) {
        Anchor(*m_FillRect, Axis(), 0, 1);
        image->set_fillAmount(normalizedValue());
    } else {
        Anchor(*m_FillRect, Axis(), IsReversed() ? place : 0, IsReversed() ? 1 : place);
    }
}

void Slider::FollowPointer(const PointerEvent& event) {
    const Ref<Transform> part = m_HandleRect ? m_HandleRect : m_FillRect;
    // Anchors are fractions of the parent, so the pointer is measured there too.
    const Ref<Transform> track = part && part->parent() ? part->parent() : transform();
    Vector2 point;
    if (!RectGeometry::ScreenPointToLocalPoint(track, event.position, event.pressEventCamera(), point)) return;
    const Rect range = track->rect();
    // On a track from -50 to 50, a pointer at 30 with an offset of 5 gives 25, so 0.75.
    const float place = Math::InverseLerp(range.min()[Axis()], range.max()[Axis()], (point - m_GrabOffset)[Axis()]);
    set_normalizedValue(IsReversed() ? 1 - place : place);
}

} // namespace Engine
