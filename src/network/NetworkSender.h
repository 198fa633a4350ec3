#pragma once

#include "engine/net/TcpSocket.h"
#include "network/NetworkEvent.h"

namespace Network {

/// A connection's send ring: the main thread copies frames in, and one worker at a time writes them to the socket.
/// The worker shares the sender and its socket, never the connection, which may go while it runs.
class HOST_ONLY NetworkSender : public Engine::SocketJob {
public:
    NetworkSender(std::shared_ptr<Engine::TcpSocket> socket, std::shared_ptr<NetworkEvent::Inbox> events,
                  int ringLength);

    /// Never waits. A frame for which the ring has no room is refused, and costs the connection.
    bool Send(Engine::ByteView frame);

private:
    void Run() noexcept override { AsyncSend(); }
    void StartSend();
    void AsyncSend();
    void Drain();

    const std::shared_ptr<Engine::TcpSocket> m_Socket;
    const std::shared_ptr<NetworkEvent::Inbox> m_Events;
    Engine::Bytes m_Buffer;
    /// The bytes accepted and the bytes sent, ever. Each has one writer, and neither needs rewinding at 64 bits.
    std::atomic<uint64_t> m_WritePosition = 0;
    std::atomic<uint64_t> m_SendPosition = 0;
    /// Stays set after a failure, so that no further worker starts.
    std::atomic<bool> m_Sending = false;
};

} // namespace Network
