#pragma once

#include "engine/base/Event.h"

#include <array>
#include <mutex>
#include <optional>
#include <string>

namespace Network {

/// The last is a failure that the connection found and handles itself.
enum class NetworkEventType { CONNECT, DISCONNECTED, ERROR, __DISCONNECTEINTERNAL };

struct NetworkEventData {
    /// None or empty on success.
    std::optional<std::string> error;

    std::string ToString() const { return error.value_or(""); }
    HOST_ONLY bool isFailure() const { return error && !error->empty(); }
};

/// A connection's event hub: any thread dispatches, and the main thread replays once a frame.
class HOST_ONLY NetworkEvent {
    static constexpr size_t kTypeCount = 4;

public:
    using Data = std::optional<NetworkEventData>;
    using Handler = Engine::Callback<void(const Data&)>;

    /// The half of the hub that workers hold. It keeps no handler, so that no Ref ever reaches their threads.
    class Inbox {
    public:
        /// The event will go to the handlers that its type has now, and is dropped when there are none.
        void Dispatch(NetworkEventType type, Data data = std::nullopt);

    private:
        friend class NetworkEvent;

        struct EventObject {
            NetworkEventType type;
            size_t handlerCount;
            Data data;
        };

        std::mutex m_Lock;
        std::array<size_t, kTypeCount> m_HandlerCounts{};
        std::vector<EventObject> m_WaitThreadSyncEvent;
    };

    /// The handler runs after those that the type already has.
    void Add(NetworkEventType type, Handler handler);
    void Dispatch(NetworkEventType type, Data data = std::nullopt) { m_Inbox->Dispatch(type, std::move(data)); }
    /// Runs the handlers of the waiting events; what they dispatch waits for the next call. Rather than wait for a
    /// worker that is dispatching, it does nothing.
    void Update();
    /// Drops the handlers and all events not yet handled, and cuts off whoever holds the inbox.
    void Clear();

    const std::shared_ptr<Inbox>& inbox() const { return m_Inbox; }

private:
    std::array<std::vector<Handler>, kTypeCount> m_EventMap;
    std::shared_ptr<Inbox> m_Inbox = std::make_shared<Inbox>();
};

} // namespace Network
