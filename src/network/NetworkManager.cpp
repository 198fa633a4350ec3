/*
 * Runs the login and gate connections and matches replies to callbacks. Connecting fills a slot
 * and makes it the active one; OnUpdate drives that one alone, and its events come back through
 * OnConnect, OnDisconnected and OnError to the public events. NetworkInvoke files callbacks under
 * the send id, and OnMessageInvoke finds them by state and id. A request may leave a callback for
 * the state that did not come, so answered ids are kept in order of time and let go by age or
 * number.
 */
#include "network/NetworkManager.h"

#include "engine/base/Log.h"
#include "engine/host/Application.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Time.h"
#include "network/LuaSerialization.h"
#include "network/NetworkDefine.h"
#include "network/NetworkHeartbeat.h"

using namespace Engine;

namespace Network {
namespace {

constexpr float kResumeDelaySeconds = 1;

GameStatic<Ref<NetworkManager>> s_Instance;

// A std::exception from a handler ends here in the log, so it cannot break off the update or the
// state change that raised the event.
template <class Handlers, class... Args> void RaiseGuarded(const Handlers& handlers, const Args&... arguments) {
    try {
        handlers(arguments...);
    } catch (const std::exception& failure) {
        Log::Error(failure.what());
    }
}

// Resetting clears the hub, so nobody hears DISCONNECTED from a connection dropped this way.
void ResetAndForget(Ref<NetworkInterface>& connection) {
    if (connection) connection->Reset();
    connection = nullptr;
}

// The announcement is only queued here. It is delivered if the connection is updated again, which
// m_ActiveNetworkInterface still allows.
void CloseAndForget(Ref<NetworkInterface>& connection) {
    if (connection) connection->Close(true);
    connection = nullptr;
}

} // namespace

Ref<NetworkManager> NetworkManager::Instance() {
    if (*s_Instance) return *s_Instance;
    const Ref<SceneObject> object = SceneObject::Create("Network");
    object->set_hidden(true);
    object->KeepAcrossScenes();
    const Ref<NetworkManager> manager = *s_Instance = object->AddComponent<NetworkManager>();
    manager->m_NetworkHeartbeat = object->AddComponent<NetworkHeartbeat>();
    // isDebug gets its value in OnStart, so the build is asked directly instead of relying on that
    // having run.
    if (NetworkDefine::testlog && Application::isDebugBuild()) NetworkDefine::ClearTrace();
    return manager;
}

void NetworkManager::ConnectLogin(const std::string& ip, int port) {
    Connect(m_LoginNetworkInterface, ip, port);
}

void NetworkManager::ConnectGate(const std::string& ip, int port) {
    ResetAndForget(m_LoginNetworkInterface);
    Connect(m_GateNetworkInterface, ip, port);
}

void NetworkManager::Connect(Ref<NetworkInterface>& slot, const std::string& ip, int port) {
    ResetAndForget(slot);
    m_ActiveNetworkInterface = slot = New<NetworkInterface>();
    NetworkEvent& events = slot->netEvent();
    events.Add(NetworkEventType::CONNECT, {this, &NetworkManager::OnConnect});
    events.Add(NetworkEventType::DISCONNECTED, {this, &NetworkManager::OnDisconnected});
    events.Add(NetworkEventType::ERROR, {this, &NetworkManager::OnError});
    slot->Connect(ip, port);
}

// True once the connect has succeeded, not while it is under way.
bool NetworkManager::IsConnecting() const {
    return m_ActiveNetworkInterface && m_ActiveNetworkInterface->connected();
}

void NetworkManager::NetworkInvoke(std::string_view identity, std::string_view operation, Action normalAction,
                                   Action errorAction) {
    // Read before Send, so that the callbacks are in place first; it has to be the id that Send
    // gives the request. try_emplace keeps a callback already filed under the same id.
    const int sendId = LuaSerialization::messageSendId();
    if (normalAction) m_NormalActions.try_emplace(sendId, std::move(normalAction));
    if (errorAction) m_ErrorActions.try_emplace(sendId, std::move(errorAction));
    LuaSerialization::Send(identity, operation);
}

void NetworkManager::OnMessageInvoke(int state, int sendId) {
    const Ref<NetworkManager> self = this;
    // Whatever its state, a reply proves that the server is alive, so ordinary traffic also holds
    // off the timeout.
    if (m_NetworkHeartbeat) m_NetworkHeartbeat->OnKeepActive();
    Actions* actions = state == kNormalReply ? &m_NormalActions : state == kErrorReply ? &m_ErrorActions : nullptr;
    const auto found = actions ? actions->find(sendId) : Actions::iterator();
    // The test of actions comes first because the iterator means nothing without a map. Replies of
    // another state, or with no callback, go to the general handler.
    if (!actions || found == actions->end()) return onMessageInvoke(state, sendId);
    // A copy, since the callback may reach the maps again; it stays registered when it fails.
    const Action action = found->second;
    action();
    // Erased by id, not through the iterator found above, which the callback may have invalidated
    // by changing the map.
    actions->erase(sendId);
    NoteAnswered(sendId);
}

// Suppose request 7 filed both callbacks. Its normal reply uses up one, and 7 is noted because the
// error callback remains; an error reply for 7 would use up the other and remove the note.
void NetworkManager::NoteAnswered(int sendId) {
    if (!m_NormalActions.contains(sendId) && !m_ErrorActions.contains(sendId)) {
        m_AnsweredWaiting.Remove(sendId);
        return;
    }
    // Each request has an id of its own and runs one callback of each state, so the answer goes to the end. The
    // frame's clock costs a load, where reading the machine's clock would cost more than the rest of the note.
    m_AnsweredWaiting.Set(sendId, Time::unscaledTime());
    while (m_AnsweredWaiting.Count() > kMostAnsweredWaiting) LetGoOfAnswered(m_AnsweredWaiting.begin()->first);
}

// A later reply under this id finds no callback and goes to the general handler.
void NetworkManager::LetGoOfAnswered(int oldest) {
    m_AnsweredWaiting.Remove(oldest);
    m_NormalActions.erase(oldest);
    m_ErrorActions.erase(oldest);
}

void NetworkManager::LetGoOfAnsweredLongAgo() {
    // Only after the connection has been read: a reply that came while the frame stalled is still taken.
    if (m_AnsweredWaiting.Count() == 0) return;
    // The entries lie in order of time, so the loop can stop at the first one that is young
    // enough. Requests without any answer are not listed, and age does not drop their callbacks
    // here.
    const double answeredBefore = Time::unscaledTime() - kAnsweredWaitSeconds;
    while (m_AnsweredWaiting.Count() > 0 && m_AnsweredWaiting.begin()->second < answeredBefore)
        LetGoOfAnswered(m_AnsweredWaiting.begin()->first);
}

// Goes past the event hub: the scripts are told at once, and the connection itself is left as it
// is.
void NetworkManager::HeartbeatTimeOut() {
    OnDisconnected(NetworkEventData{"HeartbeatTimeOut"});
}

void NetworkManager::Reset() {
    m_ActiveNetworkInterface = nullptr;
    ResetAndForget(m_LoginNetworkInterface);
    ResetAndForget(m_GateNetworkInterface);
    LuaSerialization::Resert();
}

void NetworkManager::OnStart() {
    NetworkDefine::isDebug = Application::isDebugBuild();
}

void NetworkManager::OnUpdate() {
    if (m_ActiveNetworkInterface) m_ActiveNetworkInterface->Update();
    LetGoOfAnsweredLongAgo();
}

void NetworkManager::OnPause(bool paused) {
    if (m_ActiveNetworkInterface) StartRoutine(ReportPause(paused));
}

void NetworkManager::OnDisable() {
    CloseAndForget(m_LoginNetworkInterface);
    CloseAndForget(m_GateNetworkInterface);
}

void NetworkManager::OnDestroy() {
    // Does nothing when the slots are already empty. A DISCONNECTED that it queues is dropped with
    // the hub just below.
    OnDisable();
    // The connection's handlers and the callbacks would keep this component in memory.
    ResetAndForget(m_ActiveNetworkInterface);
    m_NormalActions.clear();
    m_ErrorActions.clear();
    m_AnsweredWaiting.Clear();
}

void NetworkManager::OnConnect(const NetworkEvent::Data& data) {
    // Only a success starts the beat, and before the scripts are told, so the silence is counted
    // from this connection on.
    if (!data->isFailure() && m_NetworkHeartbeat) m_NetworkHeartbeat->Reset();
    RaiseGuarded(onConnectEvent, ActiveType(), *data);
}

void NetworkManager::OnError(const NetworkEvent::Data& data) {
    RaiseGuarded(onErrorEvent, ActiveType(), data.value_or(NetworkEventData()));
}

// Needs data to be present; both Close and HeartbeatTimeOut supply it.
void NetworkManager::OnDisconnected(const NetworkEvent::Data& data) {
    const InterfaceType type = ActiveType();
    NetworkDefine::Trace("NetworkManager::OnDisconnected:{0} <gate={1} reson={2}>",
                         type == InterfaceType::GATE ? "GATE" : "LOGIN", *data);
    RaiseGuarded(onDisconnectedEvent, type, *data);
}

Routine NetworkManager::ReportPause(bool paused) {
    if (!paused) {
        // Done before the wait, so the time spent paused is not taken for a silent server. A pause
        // itself is reported without the delay.
        if (m_NetworkHeartbeat) m_NetworkHeartbeat->Reset();
        co_await Seconds(kResumeDelaySeconds);
    }
    RaiseGuarded(onApplicationPause, paused);
}

// Whatever is not the login connection counts as the gate. With no active connection and an empty
// login slot, the two nulls are equal and the answer is LOGIN.
NetworkManager::InterfaceType NetworkManager::ActiveType() const {
    return m_ActiveNetworkInterface == m_LoginNetworkInterface ? InterfaceType::LOGIN : InterfaceType::GATE;
}

} // namespace Network
