#pragma once

#include "engine/ui/events/EventTrigger.h"
#include "ui/XIEvent.h"

namespace XGUI {

/// The event trigger that its view empties like any bound control.
class XEventTrigger : public Engine::EventTrigger, public XIEvent {
public:
    /// Drops every listener of every entry, and the entries.
    void ClearEvent() override;

protected:
    void OnDestroy() override;
};

} // namespace XGUI
