#pragma once

#include "network/NetworkEvent.h"

#include <atomic>

namespace Engine {
class TcpSocket;
}

namespace Network {

class ByteStream;
class NetworkReceiver;
class NetworkSender;

/// One TCP connection to a game server, made and driven by the network manager. What its workers find goes through its
/// event hub: a failure closes the connection in the next frame, and DISCONNECTED follows in the one after.
class FACTORY_MADE NetworkInterface : public Engine::Counted {
public:
    HOST_ONLY NetworkInterface();
    ~NetworkInterface() override;

    /// Resolves a host name at once, which can throw, and connects in the background. The outcome is a CONNECT event,
    /// with an error when it failed.
    HOST_ONLY void Connect(const std::string& ip, int port);
    /// Queues the frame's readable bytes, and says whether it could.
    bool Send(const ByteStream& frame);
    /// Whether the socket is connected and the device had a network in the last frame.
    bool Valid() const;
    /// Once a frame: replays the events, then receives.
    HOST_ONLY void Update();
    /// With `dispatch`, a connection that still had its socket announces DISCONNECTED.
    void Close(bool dispatch);
    /// Closes without a word, and drops the handlers and the waiting events.
    void Reset();

    HOST_ONLY const std::shared_ptr<Engine::TcpSocket>& socket() const { return m_Socket; }
    bool isDispose() const { return m_IsDispose; }
    /// From the success of the connect until Close or Reset.
    bool connected() const { return m_Connected && *m_Connected; }
    int remotePort() const { return m_RemotePort; }
    /// Dotted, also when a name was given.
    const std::string& remoteAddress() const { return m_RemoteAddress; }
    HOST_ONLY const Ref<NetworkReceiver>& networkReceiver() const { return m_NetworkReceiver; }
    HOST_ONLY NetworkEvent& netEvent() { return m_Event; }

private:
    void AddOwnHandler(NetworkEventType type, void (NetworkInterface::*handler)(const NetworkEvent::Data&));
    void OnConnectInternal(const NetworkEvent::Data& data);
    void OnCloseInternal(const NetworkEvent::Data& data);
    void ReleaseSocket();

    const int m_Id;
    std::shared_ptr<Engine::TcpSocket> m_Socket;
    bool m_IsDispose = false;
    /// Shared with the thread that completes the connect.
    std::shared_ptr<std::atomic<bool>> m_Connected;
    int m_RemotePort = 0;
    std::string m_RemoteAddress = "127.0.0.1";
    std::string m_DisconnectError;
    Ref<NetworkReceiver> m_NetworkReceiver;
    std::shared_ptr<NetworkSender> m_NetworkSender;
    NetworkEvent m_Event;
    bool m_Reachable = false;
};

} // namespace Network
