#pragma once

#include "engine/base/Map.h"
#include "engine/scene/Behaviour.h"
#include "network/NetworkInterface.h"

#include <unordered_map>

namespace Network {

class NetworkHeartbeat;

/// The scripts' way to the game servers. It holds the login and the gate connection, of which the one connected last is
/// active: it alone sends and is polled. Events, replies and pushes go to the handlers below.
class NetworkManager : public Engine::Behaviour {
public:
    enum class InterfaceType { LOGIN, GATE };

    using Action = Engine::Callback<void()>;
    using ConnectionEvent = Engine::Event<void(InterfaceType type, const NetworkEventData& data)>;

    /// The states of a reply.
    static constexpr int kNormalReply = 0;
    static constexpr int kErrorReply = 2;
    /// A server seldom answers a request twice, and then at once, so the other callback of an answered request mostly
    /// waits in vain. It is let go once the connection has been read this long after the answer, by the unscaled time
    /// (the game's wall clock, which --fixed-step steps), or once this many requests answered later wait likewise.
    static constexpr double kAnsweredWaitSeconds = 10;
    static constexpr int kMostAnsweredWaiting = 1024;

    /// Made on first use, on a hidden object that survives scene loads.
    PROPERTY static Ref<NetworkManager> Instance();

    /// Also for a connect that failed; the data then has an error.
    ConnectionEvent onConnectEvent;
    ConnectionEvent onErrorEvent;
    ConnectionEvent onDisconnectedEvent;
    /// A send found no usable connection.
    Engine::Event<void()> onSendInvalid;
    /// A reply for which no callback is registered. A failure here, as in such a callback, costs the connection.
    Engine::Event<void(int state, int sendId)> onMessageInvoke;
    /// A push. Like a reply, it is read through LuaSerialization.
    Engine::Event<void()> onMessage;
    /// Only while there is an active connection. A resume is reported one second late.
    Engine::Event<void(bool paused)> onApplicationPause;

    /// Replaces the login connection. A host name that cannot be resolved throws.
    void ConnectLogin(const std::string& ip, int port);
    /// Replaces the gate connection, and drops the login connection without an event.
    void ConnectGate(const std::string& ip, int port);
    /// Whether the active connection has connected.
    bool IsConnecting() const;

    /// Sends the request written so far. The callback that matches its reply's state runs once; the other one waits for
    /// a reply of its own state for kAnsweredWaitSeconds more, or until kMostAnsweredWaiting newer answered requests
    /// wait likewise. A request that has had no reply keeps its callbacks.
    void NetworkInvoke(std::string_view identity, std::string_view operation, Action normalAction = nullptr,
                       Action errorAction = nullptr);
    void OnMessageInvoke(int state, int sendId);
    void OnMessage() { onMessage(); }

    /// Reports a disconnect and leaves the connection open: the scripts decide what follows.
    void HeartbeatTimeOut();
    /// Drops both connections without events, and empties the message streams. The send id and the callbacks that
    /// wait for replies stay as they are, so that a reply on the next connection still finds its callback.
    void Reset();
    /// Closes both connections, with DISCONNECTED.
    void OnDisable() override;

    Ref<NetworkInterface> loginNetworkInterface() const { return m_LoginNetworkInterface; }
    Ref<NetworkInterface> gateNetworkInterface() const { return m_GateNetworkInterface; }
    Ref<NetworkInterface> activeNetworkInterface() const { return m_ActiveNetworkInterface; }
    /// The callbacks that wait for a reply, of both states: a figure for drills that look for growth.
    int waitingCallbacks() const { return static_cast<int>(m_NormalActions.size() + m_ErrorActions.size()); }

private:
    using Actions = std::unordered_map<int, Action>;

    void OnStart() override;
    void OnUpdate() override;
    void OnPause(bool paused) override;
    void OnDestroy() override;

    void Connect(Ref<NetworkInterface>& slot, const std::string& ip, int port);
    void OnConnect(const NetworkEvent::Data& data);
    void OnError(const NetworkEvent::Data& data);
    void OnDisconnected(const NetworkEvent::Data& data);
    Engine::Routine ReportPause(bool paused);
    InterfaceType ActiveType() const;
    void NoteAnswered(int sendId);
    void LetGoOfAnswered(int oldest);
    void LetGoOfAnsweredLongAgo();

    Ref<NetworkInterface> m_LoginNetworkInterface;
    Ref<NetworkInterface> m_GateNetworkInterface;
    Ref<NetworkInterface> m_ActiveNetworkInterface;
    Actions m_NormalActions;
    Actions m_ErrorActions;
    /// The send ids of answered requests whose callback for the other state still waits, oldest first, with the
    /// unscaled time of the frame that took the answer.
    Engine::Map<int, double> m_AnsweredWaiting;
    Ref<NetworkHeartbeat> m_NetworkHeartbeat;
};

} // namespace Network
