#pragma once

#include "engine/scene/Behaviour.h"

namespace XGUI {

class XVoiceToggleGroup;

/// A light toggle whose group keeps at most one member on, and lets the one that is on be switched off.
class XVoiceToggle : public Engine::Behaviour {
public:
    using OnValueChangeEvent = Engine::Event<void()>;

    /// Raised by every switch, also by one that changes nothing. A disabled toggle loses its listeners.
    OnValueChangeEvent OnValueChange;

    /// Writing either raises nothing.
    bool isOn() const { return m_IsOn; }
    void set_isOn(bool on) { m_IsOn = on; }
    Ref<XVoiceToggleGroup> group() const { return m_Group; }
    void set_group(const Ref<XVoiceToggleGroup>& group) { m_Group = group; }

    /// The click: the group switches this one over and the others off, then this one raises `OnValueChange` again.
    /// Without a group it switches only itself over.
    void ChageValue();
    void SwitchOn();
    void SwitchOff();

protected:
    /// Joins its group, or that of its parent, which is made when missing.
    void OnEnable() override;
    void OnDisable() override;

private:
    STORED bool m_IsOn = false;
    STORED Ref<XVoiceToggleGroup> m_Group;
};

} // namespace XGUI
