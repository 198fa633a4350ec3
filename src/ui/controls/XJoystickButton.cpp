/*
 * Drives a virtual button found by the object's name, calling `OnPointer` before each press or
 * release. Disabling releases it, so a press held at that moment does not stick.
 */
#include "ui/controls/XJoystickButton.h"

#include "engine/input/VirtualInput.h"

using namespace Engine;

namespace XGUI {

void XJoystickButton::OnEnable() {
    ButtonName = name();
    if (!VirtualInput::ButtonExists(ButtonName))
        VirtualInput::RegisterButton(New<VirtualButton>(ButtonName, AxisName, value));
    m_VerticalVirtualButton = VirtualInput::FindButton(ButtonName);
}

void XJoystickButton::OnDisable() {
    m_VerticalVirtualButton->Release();
}

void XJoystickButton::OnPointerDown(const Ref<PointerEvent>& /*event*/) {
    const Ref self(this);
    OnPointer(true);
    // A button that its callback has hidden would never be released.
    if (isActiveAndEnabled()) m_VerticalVirtualButton->Press();
}

void XJoystickButton::OnPointerUp(const Ref<PointerEvent>& /*event*/) {
    const Ref self(this);
    OnPointer(false);
    // If the callback has disabled this object, OnDisable has already done the release.
    if (isActiveAndEnabled()) m_VerticalVirtualButton->Release();
}

} // namespace XGUI
