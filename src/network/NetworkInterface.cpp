/*
 * Runs one connection's socket from connect to close. Connect leaves the work to a background
 * thread, whose result returns as a CONNECT event; Update replays it, and a success creates the
 * receiver. The sender is made by the first Send. Close and Reset both go through ReleaseSocket,
 * but Close leaves the handlers in place to hear DISCONNECTED, while Reset clears the hub.
 */
#include "network/NetworkInterface.h"

#include "core/XLogger.h"
#include "engine/host/Device.h"
#include "network/ByteStream.h"
#include "network/NetworkDefine.h"
#include "network/NetworkReceiver.h"
#include "network/NetworkSender.h"

#include <regex>

using namespace Engine;

namespace Network {
namespace {

constexpr int kSendTimeoutMilliseconds = 5000;

int s_LastId = 0;

/// A dotted address anywhere in the text is taken as it stands, as in " 127.0.0.1"; any other text is a host name.
std::string AddressOf(const std::string& ip) {
    static const std::regex kDotted(
        R"(((?:(?:25[0-5]|2[0-4]\d|((1\d{2})|([1-9]?\d)))\.){3}(?:25[0-5]|2[0-4]\d|((1\d{2})|([1-9]?\d)))))");
    if (std::smatch dotted; std::regex_search(ip, dotted, kDotted)) return dotted.str();
    return HostNames::Resolve(ip).front();
}

/// All that the completion of a connect touches, on its worker thread.
struct PendingConnect {
    int id;
    std::string address;
    int port;
    // The flag and the inbox are shared and the rest are copies, so a connect that completes after
    // the connection has gone still writes to live objects.
    std::shared_ptr<std::atomic<bool>> connected;
    std::shared_ptr<NetworkEvent::Inbox> events;

    void OnAsyncConnect(const std::string& error) const {
        if (error.empty()) {
            *connected = true;
            XLogger::DEBUG_Format("NetWorkInterface{0}::OnAsyncConnect(): connect to '{1}:{2}' succeed!", id, address,
                                  port);
            // Sent after the flag is set, so connected() is already true when the handlers run.
            // Success carries data too, since the CONNECT handlers dereference it.
            events->Dispatch(NetworkEventType::CONNECT, NetworkEventData());
        } else {
            XLogger::ERROR_Format("NetWorkInterface{0}::OnAsyncConnect(), connect to '{1}:{2}' fault! error = '{3}'",
                                  id, address, port, error);
            events->Dispatch(NetworkEventType::CONNECT, NetworkEventData{error});
        }
    }
};

} // namespace

NetworkInterface::NetworkInterface() : m_Id(++s_LastId) {
    Reset();
}

NetworkInterface::~NetworkInterface() {
    XLogger::DEBUG_Format("NetworkInterface{0}::~NetworkInterface(), destructed!!!", m_Id);
    Reset();
}

void NetworkInterface::Connect(const std::string& ip, int port) {
    if (Valid()) Fail("Have already connected!");
    m_RemoteAddress = AddressOf(ip);
    m_RemotePort = port;

    if (!m_Socket) {
        // Adding these here, not in the constructor, puts them behind the handlers that the
        // manager adds before it calls Connect.
        AddOwnHandler(NetworkEventType::CONNECT, &NetworkInterface::OnConnectInternal);
        AddOwnHandler(NetworkEventType::__DISCONNECTEINTERNAL, &NetworkInterface::OnCloseInternal);
    }
    // Has to come before the new socket and flag are stored, because it clears both members. It
    // also drops the sender and receiver of the old socket.
    ReleaseSocket();
    m_Socket = std::make_shared<TcpSocket>(
        SocketOptions{NetworkDefine::RecvBufferSize, NetworkDefine::SendBufferSize, kSendTimeoutMilliseconds});
    m_Connected = std::make_shared<std::atomic<bool>>(false);

    XLogger::DEBUG_Format("NetworkInterface{0}::Connect() connect to {1}:{2} ...", m_Id, m_RemoteAddress, port);
    const PendingConnect pending{m_Id, m_RemoteAddress, port, m_Connected, m_Event.inbox()};
    m_Socket->Connect(m_RemoteAddress, port, std::bind_front(&PendingConnect::OnAsyncConnect, pending));
}

bool NetworkInterface::Send(const ByteStream& frame) {
    if (!Valid()) {
        XLogger::ERROR_Format("NetworkInterface{0}::Send() invalid socket!", m_Id);
        return false;
    }
    if (!m_NetworkSender)
        m_NetworkSender = std::make_shared<NetworkSender>(m_Socket, m_Event.inbox(), NetworkDefine::SendBufferSize);
    return m_NetworkSender->Send(frame.Readable());
}

bool NetworkInterface::Valid() const {
    // m_Reachable starts as false and is set by Update, so a connection is not valid before its
    // first Update, even with a connected socket.
    return m_Socket && m_Socket->isConnected() && m_Reachable;
}

void NetworkInterface::Update() {
    // A handler may let go of the last outside reference; this one keeps the object alive to the
    // end of the pass.
    const Ref<NetworkInterface> self = this;
    m_Reachable = Device::reachability() != NetworkReachability::NotReachable;
    m_Event.Update();
    // Looked up after the events: a receiver made by a CONNECT in this pass reads at once, and one
    // dropped by a close is not touched.
    if (m_NetworkReceiver) m_NetworkReceiver->Update();
}

void NetworkInterface::Close(bool dispatch) {
    XLogger::DEBUG_Format("NetworkInterface{0}::Close()", m_Id);
    // Must precede ReleaseSocket, which clears both the socket and the error text. A second Close
    // finds no socket and announces nothing.
    if (m_Socket && dispatch) m_Event.Dispatch(NetworkEventType::DISCONNECTED, NetworkEventData{m_DisconnectError});
    ReleaseSocket();
    m_IsDispose = true;
}

void NetworkInterface::Reset() {
    XLogger::DEBUG_Format("NetworkInterface{0}::Reset()", m_Id);
    if (Valid()) XLogger::DEBUG_Format("NetworkInterface{0}::Reset(), close socket from '{1}'", m_Id, *m_Socket);
    ReleaseSocket();
    m_Event.Clear();
}

void NetworkInterface::AddOwnHandler(NetworkEventType type,
                                     void (NetworkInterface::*handler)(const NetworkEvent::Data&)) {
    // A strong reference from its own hub would keep the connection for ever.
    m_Event.Add(type,
                [self = WeakRef(this), handler](const NetworkEvent::Data& data) { (*self.Lock().*handler)(data); });
}

void NetworkInterface::OnConnectInternal(const NetworkEvent::Data& data) {
    // The scripts' handler has run first, and may have closed the connection.
    if (!data->isFailure() && m_Socket) m_NetworkReceiver = New<NetworkReceiver>(*this);
}

void NetworkInterface::OnCloseInternal(const NetworkEvent::Data& data) {
    if (data) m_DisconnectError = data->ToString();
    Close(true);
}

void NetworkInterface::ReleaseSocket() {
    // Closed explicitly, since the sender was handed a share of the socket and letting go of this
    // one need not end it.
    if (m_Socket) m_Socket->Close();
    m_Socket = nullptr;
    m_Connected = nullptr;
    m_DisconnectError.clear();
    m_NetworkSender = nullptr;
    m_NetworkReceiver = nullptr;
}

} // namespace Network
