#pragma once

#include "engine/base/Ref.h"

#include <string>

namespace Engine {

/// A named value that an on-screen control writes. It is read by name while it is registered with `VirtualInput`.
class VirtualAxis : public Counted {
public:
    explicit VirtualAxis(std::string name) : m_Name(std::move(name)) {}

    const std::string& name() const { return m_Name; }

    float value = 0;

private:
    std::string m_Name;
};

/// A named on-screen button that drives a virtual axis.
class VirtualButton : public Counted {
public:
    VirtualButton(std::string name, std::string axisName, float value);

    const std::string& name() const { return m_Name; }
    bool isPressed() const { return m_IsPressed; }

    /// Sets the axis to the button's value, registering the axis when nobody has.
    void Press();
    /// Sets the axis to 0.
    void Release();

private:
    std::string m_Name;
    std::string m_AxisName;
    float m_Value;
    bool m_IsPressed = false;
};

/// The registry of the axes and buttons of on-screen controls. Registering a name again replaces its holder.
class VirtualInput {
public:
    static bool AxisExists(const std::string& name);
    static void RegisterAxis(const Ref<VirtualAxis>& axis);
    /// None when the name is not registered.
    static Ref<VirtualAxis> FindAxis(const std::string& name);
    static void RemoveAxis(const std::string& name);
    /// 0 when the name is not registered.
    static float GetAxis(const std::string& name);
    /// Registers the axis when nobody has.
    static void SetAxis(const std::string& name, float value);

    static bool ButtonExists(const std::string& name);
    static void RegisterButton(const Ref<VirtualButton>& button);
    /// None when the name is not registered.
    static Ref<VirtualButton> FindButton(const std::string& name);
    /// Whether the button is pressed; false when the name is not registered.
    static bool GetButton(const std::string& name);
};

} // namespace Engine
