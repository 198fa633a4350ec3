/*
 * Keeps the enabled buttons of a group and lets one selection clear the others. A button registers
 * first and then reports its selection, which deselects every other selected member.
 */
#include "ui/controls/XButtonGroup.h"

#include "engine/base/Error.h"
#include "engine/base/Format.h"
#include "ui/controls/XButton.h"

using namespace Engine;

namespace XGUI {

void XButtonGroup::RegisterToggle(const Ref<XButton>& button) {
    if (button && std::ranges::count(m_Buttons, button) == 0) m_Buttons.push_back(button);
}

void XButtonGroup::UnregisterToggle(const Ref<XButton>& button) {
    std::erase(m_Buttons, button);
}

// Throws for null or an unregistered button, before any member is changed.
void XButtonGroup::NotifyToggleOn(const Ref<XButton>& button) {
    if (!button || std::ranges::count(m_Buttons, button) == 0)
        throw Error(Format("XButton {0} is not part of XButtonGroup {1}", button ? button->ToString() : "", *this));
    DeselectAllBut(button);
}

std::vector<Ref<XButton>> XButtonGroup::ActiveToggles() const {
    std::vector<Ref<XButton>> selected;
    for (const Ref<XButton>& member : m_Buttons)
        if (member && member->isSelected()) selected.push_back(member);
    return selected;
}

void XButtonGroup::DeselectAllBut(const Ref<XButton>& spared) {
    // The loop runs over a copy, so it stays valid if a deselection changes the membership.
    for (const Ref<XButton>& member : ActiveToggles())
        if (member && member != spared) member->SetSelected(false, true);
}

} // namespace XGUI
