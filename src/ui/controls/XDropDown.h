#pragma once

#include "engine/ui/controls/Dropdown.h"
#include "ui/XIEvent.h"

namespace XGUI {

/// The drop-down whose view lets go of the listeners of its value-changed event.
class XDropDown : public Engine::Dropdown, public XIEvent {
public:
    void ClearEvent() override { onValueChanged.Clear(); }

protected:
    void OnDestroy() override {
        Dropdown::OnDestroy();
        ClearEvent();
    }
};

} // namespace XGUI
