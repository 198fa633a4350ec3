/*
 * Feeds a connection's reader once a frame while the connection is valid, and otherwise raises an
 * internal disconnect event with a text on the socket's state.
 */
#include "network/NetworkReceiver.h"

#include "core/XLogger.h"
#include "engine/net/TcpSocket.h"
#include "network/MessageReader.h"
#include "network/NetworkDefine.h"
#include "network/NetworkInterface.h"

using namespace Engine;

namespace Network {

NetworkReceiver::NetworkReceiver(NetworkInterface& connection)
    : m_NetworkInterface(&connection), m_MessageReader(New<MessageReader>(connection)) {}

void NetworkReceiver::Update() {
    // A handler may drop the connection, and with it this receiver and its reader.
    const Ref<NetworkReceiver> self = this;
    // The receiver holds the connection weakly; this strong reference, taken while the connection
    // still exists, keeps it alive through the handlers that run below.
    const Ref<NetworkInterface> connection = m_NetworkInterface.Lock();
    const std::shared_ptr<TcpSocket> socket = connection->socket();
    if (connection->Valid()) {
        if (socket->isWritable()) m_MessageReader->ProcessNotThread();
        return;
    }

    // The socket may be null here, so each part of the text has its own fallback.
    const std::string text = "NetworkReceiver::Update(): network interface invalid!" +
                             Format("m_Socket = {0},m_Socket.connect = {1}", socket ? socket->ToString() : "",
                                    socket ? ToText(socket->isConnected()) : "null");
    NetworkDefine::TraceText(text);
    XLogger::WARNING(text);
    connection->netEvent().Dispatch(NetworkEventType::__DISCONNECTEINTERNAL, NetworkEventData{text});
}

} // namespace Network
