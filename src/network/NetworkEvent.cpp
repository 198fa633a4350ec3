/*
 * Carries events from worker threads to handlers on the main thread. Dispatch queues under the
 * inbox's lock; Update takes the whole queue, then runs the handlers with the lock released, so a
 * handler may itself dispatch. The handlers stay in the hub, and the inbox knows only how many
 * there are.
 */
#include "network/NetworkEvent.h"

#include "core/XLogger.h"

namespace Network {

void NetworkEvent::Inbox::Dispatch(NetworkEventType type, Data data) {
    const std::lock_guard lock(m_Lock);
    if (const size_t handlerCount = m_HandlerCounts[size_t(type)])
        m_WaitThreadSyncEvent.push_back({type, handlerCount, std::move(data)});
}

void NetworkEvent::Add(NetworkEventType type, Handler handler) {
    m_EventMap[size_t(type)].push_back(std::move(handler));
    const std::lock_guard lock(m_Inbox->m_Lock);
    ++m_Inbox->m_HandlerCounts[size_t(type)];
}

void NetworkEvent::Update() {
    const std::shared_ptr<Inbox> inbox = m_Inbox;
    std::unique_lock lock(inbox->m_Lock, std::try_to_lock);
    if (!lock) return XLogger::DEBUG("NetworkEvent::Update() Monitor.TryEnte  lock");
    const std::vector<Inbox::EventObject> events = std::exchange(inbox->m_WaitThreadSyncEvent, {});
    lock.unlock();

    // A handler may clear the hub, which replaces the inbox.
    for (const Inbox::EventObject& event : events) {
        // An event queued while its type had two handlers runs those at 0 and 1, even if a third
        // has been added since.
        for (size_t index = 0; index < event.handlerCount && inbox == m_Inbox; ++index)
            m_EventMap[size_t(event.type)][index](event.data);
    }
}

void NetworkEvent::Clear() {
    m_Inbox = std::make_shared<Inbox>();
    m_EventMap = {};
}

} // namespace Network
