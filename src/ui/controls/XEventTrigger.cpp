/*
 * Empties the trigger's entries, listeners first, both on request and before the base class is
 * destroyed. Null entries are skipped.
 */
#include "ui/controls/XEventTrigger.h"

namespace XGUI {

void XEventTrigger::ClearEvent() {
    const Ref<Engine::List<Ref<Engine::TriggerEntry>>> entries = triggers();
    for (int i = 0; i < entries->Count(); ++i)
        if (const Ref<Engine::TriggerEntry>& entry = (*entries)[i]) entry->callback.Clear();
    entries->Clear();
    set_triggers(nullptr);
}

void XEventTrigger::OnDestroy() {
    ClearEvent();
    EventTrigger::OnDestroy();
}

} // namespace XGUI
