#pragma once

#include "engine/scene/Behaviour.h"

#include <vector>

namespace XGUI {

class XVoiceToggle;

/// Keeps at most one of its voice toggles on. Members join when they are enabled and stay while disabled; disabling
/// the group empties it.
class XVoiceToggleGroup : public Engine::Behaviour {
public:
    /// Not used.
    Ref<XVoiceToggle> lastToggle;

    /// Switches `toggle` over and every other member off, each with its event, in joining order.
    void NotifyToggleOn(const Ref<XVoiceToggle>& toggle);
    /// Once for each toggle.
    void AddToggle(const Ref<XVoiceToggle>& toggle);

protected:
    void OnDisable() override { m_Toggles.clear(); }

private:
    std::vector<WeakRef<XVoiceToggle>> m_Toggles;
};

} // namespace XGUI
