/*
 * Keeps on-screen axes and buttons in two maps by name, so that the control that writes a value
 * and the code that reads it need to share only the name. A button knows its axis by name and not
 * by reference: each Press and Release looks it up anew and reaches whichever axis is registered
 * at that moment.
 */
#include "engine/input/VirtualInput.h"

#include "engine/scene/Frame.h"

#include <unordered_map>

namespace Engine {
namespace {

template <class T> using ByName = std::unordered_map<std::string, Ref<T>>;

EngineStatic<ByName<VirtualAxis>> s_Axes;
EngineStatic<ByName<VirtualButton>> s_Buttons;

// A missing name gives an empty Ref, which callers must test, and adds no entry.
template <class T> Ref<T> Find(const ByName<T>& entries, const std::string& name) {
    const auto found = entries.find(name);
    return found == entries.end() ? Ref<T>() : found->second;
}

} // namespace

VirtualButton::VirtualButton(std::string name, std::string axisName, float value)
    : m_Name(std::move(name)), m_AxisName(std::move(axisName)), m_Value(value) {}

void VirtualButton::Press() {
    m_IsPressed = true;
    VirtualInput::SetAxis(m_AxisName, m_Value);
}

void VirtualButton::Release() {
    m_IsPressed = false;
    // Unlike Press, this does not register a missing axis, so one removed while the button was
    // down stays removed.
    if (const auto axis = VirtualInput::FindAxis(m_AxisName)) axis->value = 0;
}

bool VirtualInput::AxisExists(const std::string& name) {
    return s_Axes->contains(name);
}

void VirtualInput::RegisterAxis(const Ref<VirtualAxis>& axis) {
    // Code that still refers to a replaced axis keeps that object, but lookups by name no longer
    // reach it.
    s_Axes->insert_or_assign(axis->name(), axis);
}

Ref<VirtualAxis> VirtualInput::FindAxis(const std::string& name) {
    return Find(*s_Axes, name);
}

void VirtualInput::RemoveAxis(const std::string& name) {
    s_Axes->erase(name);
}

float VirtualInput::GetAxis(const std::string& name) {
    const auto axis = FindAxis(name);
    return axis ? axis->value : 0;
}

void VirtualInput::SetAxis(const std::string& name, float value) {
    // Ensures that the lookup below finds an axis to write to.
    if (!AxisExists(name)) RegisterAxis(New<VirtualAxis>(name));
    FindAxis(name)->value = value;
}

bool VirtualInput::ButtonExists(const std::string& name) {
    return s_Buttons->contains(name);
}

void VirtualInput::RegisterButton(const Ref<VirtualButton>& button) {
    s_Buttons->insert_or_assign(button->name(), button);
}

Ref<VirtualButton> VirtualInput::FindButton(const std::string& name) {
    return Find(*s_Buttons, name);
}

bool VirtualInput::GetButton(const std::string& name) {
    const auto button = FindButton(name);
    return button && button->isPressed();
}

} // namespace Engine
