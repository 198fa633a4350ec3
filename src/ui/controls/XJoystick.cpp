/*
 * Turns the pointer's place over the base into a knob offset, and the offset into the values of
 * two virtual axes. The axes are taken on enabling and removed on disabling; placing and releasing
 * the knob both end in UpdateVirtualAxes, which keeps the two in step. A press leaves a time that
 * a drag clears, and a release that still finds it is judged as a tap.
 */
#include "ui/controls/XJoystick.h"

#include "core/EngineExtension.h"
#include "engine/input/VirtualInput.h"
#include "engine/scene/Time.h"
#include "engine/ui/canvas/RectGeometry.h"
#include "engine/ui/events/PointerEvent.h"
#include "engine/ui/graphics/Graphic.h"

using namespace Engine;

namespace XGUI {
namespace {

/// The longest press that is a tap, and the longest time between the two taps of a double one.
constexpr float CHECK_CLICK_TIME = 1;
constexpr float CLICKPRESS_TIME = 0.2f;

// An axis already registered under the name is used as it is; a new one is made only when there is
// none.
Ref<VirtualAxis> TakeAxis(const std::string& name) {
    if (!VirtualInput::AxisExists(name)) VirtualInput::RegisterAxis(New<VirtualAxis>(name));
    return VirtualInput::FindAxis(name);
}

} // namespace

void XJoystick::OnEnable() {
    m_HorizontalVirtualAxis = TakeAxis(horizontalAxisName);
    m_VerticalVirtualAxis = TakeAxis(verticalAxisName);
}

void XJoystick::OnStart() {
    m_Background = transform()->Find("Background");
    m_JoystickPivot = transform()->Find("Background/Pivot");
    m_RotateBg = transform()->Find("Background/RotateBg");
    // The pivot's path runs through "Background", so finding the pivot proves that the base used
    // below exists too.
    if (!m_JoystickPivot) Fail("the joystick {} has no child \"Background/Pivot\"", transform()->path());
    m_StartPos = m_Background->localPosition();
    SetFreeBack();
    PlayEffect(true);
}

void XJoystick::OnDisable() {
    singleClickTime.reset();
    // The axes are set to zero before they are removed, so a reader that still holds one does not
    // keep the last deflection. The press time is cleared first, so a press cut short is no tap.
    Release();
    PlayEffect(true);
    VirtualInput::RemoveAxis(m_HorizontalVirtualAxis->name());
    VirtualInput::RemoveAxis(m_VerticalVirtualAxis->name());
}

void XJoystick::OnPointerDown(const Ref<PointerEvent>& event) {
    m_IsDown = true;
    PlayEffect(false);
    // The base moves before the knob is placed, since the knob's offset is measured from the base.
    if (followDownPos) MoveBaseTo(*event);
    if (onSingleCall)
        singleClickTime = Time::time();
    else
        PlaceKnob(*event);
}

void XJoystick::OnDrag(const Ref<PointerEvent>& event) {
    // The listener may destroy or disable the stick. This reference keeps it alive through the
    // call, and the check after the call keeps a stick that OnDisable has just released from
    // moving its knob again.
    const Ref self(this);
    singleClickTime.reset();
    onDrag();
    if (!isCanDrag || !isActiveAndEnabled()) return;
    PlaceKnob(*event);
    if (m_RotateBg) PointIndicator();
}

void XJoystick::OnPointerUp(const Ref<PointerEvent>& /*event*/) {
    // Release comes first because PlayEffect picks the alpha from `m_IsDown`.
    Release();
    PlayEffect(false);
    if (const std::optional<float> pressTime = std::exchange(singleClickTime, std::nullopt)) ReportTap(*pressTime);
}

void XJoystick::MoveBaseTo(const PointerEvent& event) {
    if (Vector2 point;
        RectGeometry::ScreenPointToLocalPoint(transform(), event.position, event.pressEventCamera(), point))
        m_Background->set_localPosition(Vector3(point));
}

void XJoystick::PlaceKnob(const PointerEvent& event) {
    Vector2 offset;
    if (!RectGeometry::ScreenPointToLocalPoint(m_Background, event.position, event.pressEventCamera(), offset)) return;
    // The unused axis is dropped before the length is limited. With a range of 100, an offset of
    // (90, 120) becomes (60, 80) with both axes, but (90, 0) with only the horizontal one.
    if (axesToUse != AxisOption::Both && axesToUse != AxisOption::OnlyHorizontal) offset.x = 0;
    if (axesToUse != AxisOption::Both && axesToUse != AxisOption::OnlyVertical) offset.y = 0;
    offset = Vector2::ClampMagnitude(offset, float(MovementRange));
    m_JoystickPivot->set_localPosition(Vector3(offset));
    UpdateVirtualAxes(offset);
}

void XJoystick::PointIndicator() {
    const Vector3 knob = m_JoystickPivot->localPosition();
    const bool isCentred = knob.x == 0 && knob.y == 0;
    // Zero degrees points up and angles grow to the left: a knob at (50, 0) gives -90, one at
    // (-50, 0) gives 90.
    m_RotateBg->set_eulerAngles({0, 0, isCentred ? 0 : std::atan2(-knob.x, knob.y) * Math::kRadToDeg});
    EngineExtension::SetActive(m_RotateBg, true);
}

void XJoystick::Release() {
    m_IsDown = false;
    // The parts are null until OnStart has run, and the stick can be disabled before that.
    if (m_JoystickPivot) m_JoystickPivot->set_localPosition(Vector3::zero());
    if (m_Background && followDownPos) m_Background->set_localPosition(m_StartPos);
    UpdateVirtualAxes(Vector2::zero());
    EngineExtension::SetActive(m_RotateBg, false);
}

void XJoystick::ReportTap(float pressTime) {
    const Ref self(this);
    const float now = Time::time();
    if (now - pressTime <= CHECK_CLICK_TIME) onSingleCall();
    if (!onDoubleCall) return;
    // The gap runs from release to release, and a double tap uses up the first time. Releases at
    // 3.0, 3.15 and 3.3 seconds give one double tap, and the third starts a new pair.
    const std::optional<float> firstTap = std::exchange(firstClickTime, std::nullopt);
    if (firstTap && now - *firstTap <= CLICKPRESS_TIME)
        onDoubleCall();
    else
        firstClickTime = now;
}

void XJoystick::UpdateVirtualAxes(Vector2 offset) {
    if (!m_HorizontalVirtualAxis) return;
    const float range = float(MovementRange);
    Vector2 axes = range == 0 ? Vector2::zero() : offset / range;
    // With a range of 100, the offset (30, 40) is (0.3, 0.4) here and becomes (60, 80).
    if (isNormalized) axes = axes.normalized() * range;
    // The limits come last, so they are in the units of the chosen mode. They also hold at rest:
    // limits of (0.2, 1) keep a released axis at 0.2.
    if (joystickDir) {
        axes.x = Math::Clamp(axes.x, joystickDirH.x, joystickDirH.y);
        axes.y = Math::Clamp(axes.y, joystickDirV.x, joystickDirV.y);
    }
    m_HorizontalVirtualAxis->value = axes.x;
    m_VerticalVirtualAxis->value = axes.y;
}

void XJoystick::SetFreeBack() {
    EngineExtension::SetActiveChild(transform(), "FreeBackground", followDownPos);
}

void XJoystick::PlayEffect(bool instant) {
    for (const Ref<Transform>& part : {m_Background, m_JoystickPivot})
        if (const Ref<Graphic> graphic = EngineExtension::FindComponent<Graphic>(part))
            graphic->CrossFadeAlpha(m_IsDown || isShowBg ? 1 : fadeUp, instant ? 0 : tweenTime);
}

} // namespace XGUI
