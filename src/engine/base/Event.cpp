/*
 * Keeps an event's listeners in a counted list that copies of the event share. Adding and removing
 * go through Unshared, which copies the list first when something else holds it, and a raise holds
 * the list it began with. A listener may therefore change the event during a raise, and the change
 * shows from the next raise on.
 */
#include "engine/base/Event.h"

#include <algorithm>

namespace Engine {

bool CallbackBase::operator==(const CallbackBase& other) const {
    return m_Target == other.m_Target || (m_Target && other.m_Target && m_Target->IsSame(*other.m_Target));
}

int EventBase::Count() const {
    return m_Listeners ? static_cast<int>(m_Listeners->items.size()) : 0;
}

void EventBase::AddErased(const CallbackBase& listener) {
    if (listener) Unshared().push_back(listener);
}

void EventBase::RemoveErased(const CallbackBase& listener) {
    if (!ContainsErased(listener)) return;
    std::vector<CallbackBase>& items = Unshared();
    // base() of a reverse iterator points one past its element, hence the step back. The check
    // above ensures a match.
    const auto last = std::prev(std::find(items.rbegin(), items.rend(), listener).base());
    // Dropping the listener may drop its owner, and with it this event: that has to come last.
    const CallbackBase removed = std::move(*last);
    items.erase(last);
    // An empty list must become none at all, since the event's bool test looks only at the
    // reference.
    if (items.empty()) Clear();
}

bool EventBase::ContainsErased(const CallbackBase& listener) const {
    return m_Listeners && std::ranges::find(m_Listeners->items, listener) != m_Listeners->items.end();
}

void EventBase::RaiseErased(void* const* arguments) const {
    const Ref<Listeners> snapshot = m_Listeners;
    if (!snapshot) return;
    for (const CallbackBase& listener : snapshot->items) listener.target()->Invoke(arguments, nullptr);
}

std::vector<CallbackBase> EventBase::ListenersErased() const {
    return m_Listeners ? m_Listeners->items : std::vector<CallbackBase>();
}

std::vector<CallbackBase>& EventBase::Unshared() {
    if (!m_Listeners)
        m_Listeners = New<Listeners>();
    else if (m_Listeners->ReferenceCount() > 1)
        m_Listeners = New<Listeners>(*m_Listeners);
    return m_Listeners->items;
}

} // namespace Engine
