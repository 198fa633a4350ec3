/*
 * Keeps listeners in entries by event kind and calls those that match when an event arrives.
 */
#include "engine/ui/events/EventTrigger.h"

namespace Engine {

Ref<List<Ref<TriggerEntry>>> EventTrigger::triggers() {
    if (!m_Triggers) m_Triggers = New<List<Ref<TriggerEntry>>>();
    return m_Triggers;
}

void EventTrigger::AddListener(EventKind kind, const Callback<void(const Ref<PointerEvent>& event)>& listener) {
    for (const Ref<TriggerEntry>& entry : *triggers())
        if (entry && entry->kind == kind) return entry->callback.Add(listener);
    const Ref<TriggerEntry> entry = New<TriggerEntry>();
    entry->kind = kind;
    entry->callback.Add(listener);
    m_Triggers->Add(entry);
}

void EventTrigger::Raise(EventKind kind, const Ref<PointerEvent>& event) {
    // Walks a copy, so listeners may add or remove entries meanwhile.
    for (const Ref<TriggerEntry>& entry : triggers()->ToArray())
        if (entry && entry->kind == kind) entry->callback(event);
}

void EventTrigger::OnDestroy() {
    m_Triggers = nullptr;
}

} // namespace Engine
