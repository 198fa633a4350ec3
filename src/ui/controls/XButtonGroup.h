#pragma once

#include "engine/scene/Behaviour.h"

namespace XGUI {

class XButton;

/// Buttons of which selecting one deselects the others. A button is a member while it is active and names the group.
class XButtonGroup : public Engine::Behaviour {
public:
    void RegisterToggle(const Ref<XButton>& button);
    void UnregisterToggle(const Ref<XButton>& button);
    /// Deselects the others. Fails for a button that is no member.
    void NotifyToggleOn(const Ref<XButton>& button);

    bool AnyTogglesOn() const { return !ActiveToggles().empty(); }
    /// The selected members, in the order in which they joined.
    std::vector<Ref<XButton>> ActiveToggles() const;
    void SetAllTogglesOff() { DeselectAllBut(nullptr); }

private:
    void DeselectAllBut(const Ref<XButton>& spared);

    std::vector<Ref<XButton>> m_Buttons;
};

} // namespace XGUI
