#pragma once

#include "engine/ui/controls/Selectable.h"

namespace Engine {

/// A control that each click switches on or off.
class Toggle : public Selectable, public PointerClickHandler, public SubmitHandler {
public:
    /// Raised by every real change, also from code.
    Event<void(bool isOn)> onValueChanged;
    /// Whether the check mark fades rather than switches.
    STORED bool fades = true;

    bool isOn() const { return m_IsOn; }
    virtual void set_isOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    /// The check mark: visible while the toggle is on.
    Ref<Graphic> graphic() const { return m_Graphic; }
    void set_graphic(const Ref<Graphic>& graphic);

    void OnPointerClick(const Ref<PointerEvent>& event) override;
    void OnSubmit() override;

protected:
    void OnEnable() override;

private:
    void ShowMark(bool instant);

    STORED SCRIPT_NAME("isOn") bool m_IsOn = false;
    STORED SCRIPT_NAME("graphic") Ref<Graphic> m_Graphic;
};

} // namespace Engine
