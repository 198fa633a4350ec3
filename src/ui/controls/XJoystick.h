#pragma once

#include "engine/base/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/events/Handlers.h"

#include <optional>

namespace Engine {
class VirtualAxis;
}

namespace XGUI {

/// The on-screen movement stick. While enabled it writes two virtual axes, and reports taps and drags.
///
/// It needs the children "Background" (the base) and "Background/Pivot" (the knob). "Background/RotateBg" points where
/// the knob is dragged, and "FreeBackground" marks the area of a stick that follows the press.
class XJoystick : public Engine::Behaviour,
                  public Engine::PointerDownHandler,
                  public Engine::PointerUpHandler,
                  public Engine::DragHandler {
public:
    enum class AxisOption { Both, OnlyHorizontal, OnlyVertical };

    /// Whether the base jumps to each press, and back on release.
    STORED bool followDownPos = false;
    /// How far the knob goes, in units of the base.
    STORED int MovementRange = 100;
    /// When on, the axes carry the direction at the length `MovementRange`; otherwise the offset, of at most length 1.
    STORED bool isNormalized = true;
    STORED AxisOption axesToUse = AxisOption::Both;
    /// These count from the next enabling.
    STORED std::string horizontalAxisName = "Horizontal";
    STORED std::string verticalAxisName = "Vertical";
    STORED bool isCanDrag = true;
    /// Whether each axis is kept within its (min, max).
    STORED bool joystickDir = false;
    STORED Engine::Vector2 joystickDirH;
    STORED Engine::Vector2 joystickDirV;

    /// The alpha of the idle stick, unless `isShowBg` keeps it opaque, and the real seconds of the fade.
    STORED float fadeUp = 0.7f;
    STORED bool isShowBg = false;
    STORED float tweenTime = 0.3f;

    /// Taps count only while onSingleCall is set, and then a press alone does not move the knob.
    Engine::Callback<void()> onSingleCall;
    Engine::Callback<void()> onDoubleCall;
    Engine::Callback<void()> onDrag;

    bool isDown() const { return m_IsDown; }

    void OnPointerDown(const Ref<Engine::PointerEvent>& event) override;
    void OnPointerUp(const Ref<Engine::PointerEvent>& event) override;
    void OnDrag(const Ref<Engine::PointerEvent>& event) override;
    /// Writes the axes for that offset of the knob.
    void UpdateVirtualAxes(Engine::Vector2 offset);
    /// Shows "FreeBackground" exactly when `followDownPos`.
    void SetFreeBack();
    /// Fades the base and the knob to the alpha of the present state.
    void PlayEffect(bool instant);

private:
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;

    void MoveBaseTo(const Engine::PointerEvent& event);
    void PlaceKnob(const Engine::PointerEvent& event);
    void PointIndicator();
    void Release();
    void ReportTap(float pressTime);

    bool m_IsDown = false;
    /// In game time: the press that may still become a tap, and the tap that may still become a double one.
    std::optional<float> singleClickTime;
    std::optional<float> firstClickTime;

    Engine::Vector3 m_StartPos;
    Ref<Engine::VirtualAxis> m_HorizontalVirtualAxis;
    Ref<Engine::VirtualAxis> m_VerticalVirtualAxis;
    Ref<Engine::Transform> m_Background;
    Ref<Engine::Transform> m_JoystickPivot;
    Ref<Engine::Transform> m_RotateBg;
};

} // namespace XGUI
