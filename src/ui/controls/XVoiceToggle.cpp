/*
 * Carries a click from a toggle to its group and back: the group walks its members and calls
 * SwitchOn or SwitchOff on each, which store the state and raise the event. The group holds its
 * members weakly, so destroyed ones are skipped in the walk.
 */
#include "ui/controls/XVoiceToggle.h"

#include "core/EngineExtension.h"
#include "ui/controls/XVoiceToggleGroup.h"

using namespace Engine;

namespace XGUI {

void XVoiceToggle::OnEnable() {
    // A group that is already set is kept; without a parent to search, the toggle stays on its
    // own.
    if (!m_Group) {
        const Ref<Transform> parent = transform()->parent();
        if (!parent) return;
        m_Group = EngineExtension::TryGetComponent<XVoiceToggleGroup>(parent);
    }
    m_Group->AddToggle(this);
}

void XVoiceToggle::OnDisable() {
    OnValueChange.Clear();
}

void XVoiceToggle::ChageValue() {
    if (m_Group)
        m_Group->NotifyToggleOn(this);
    else
        m_IsOn ? SwitchOff() : SwitchOn();
    OnValueChange();
}

void XVoiceToggle::SwitchOn() {
    m_IsOn = true;
    OnValueChange();
}

void XVoiceToggle::SwitchOff() {
    m_IsOn = false;
    OnValueChange();
}

void XVoiceToggleGroup::NotifyToggleOn(const Ref<XVoiceToggle>& toggle) {
    // A listener may disable members, which changes the list.
    const std::vector<WeakRef<XVoiceToggle>> members = m_Toggles;
    for (const WeakRef<XVoiceToggle>& weak : members) {
        const Ref<XVoiceToggle> member = weak.Lock();
        if (!member) continue;
        // Clicking B while A is on turns A off and B on; clicking B again takes the other branch
        // and leaves both off.
        if (member == toggle && !member->isOn())
            member->SwitchOn();
        else
            member->SwitchOff();
    }
}

void XVoiceToggleGroup::AddToggle(const Ref<XVoiceToggle>& toggle) {
    // Each enabling comes through here again. A second entry would make one click switch the
    // toggle on and straight off again.
    for (const WeakRef<XVoiceToggle>& member : m_Toggles)
        if (member.Lock() == toggle) return;
    m_Toggles.emplace_back(toggle);
}

} // namespace XGUI
