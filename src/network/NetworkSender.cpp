/*
 * Queues outgoing frames in a ring that a single worker empties into the socket. Send copies a
 * frame and starts the worker if none runs; a full ring or a socket error leads to an internal
 * disconnect event.
 */
#include "network/NetworkSender.h"

#include "core/XLogger.h"
#include "network/NetworkProfiler.h"

using namespace Engine;

namespace Network {

NetworkSender::NetworkSender(std::shared_ptr<TcpSocket> socket, std::shared_ptr<NetworkEvent::Inbox> events,
                             int ringLength)
    : m_Socket(std::move(socket)), m_Events(std::move(events)), m_Buffer(std::max(ringLength, 1)) {}

bool NetworkSender::Send(ByteView frame) {
    if (frame.empty()) return true;
    const uint64_t written = m_WritePosition;
    // One byte always stays free: in a ring of 8 with 5 pending, a frame of 2 fits and one of 3 is
    // refused.
    if (written - m_SendPosition + frame.size() >= m_Buffer.size()) {
        m_Events->Dispatch(NetworkEventType::__DISCONNECTEINTERNAL);
        return false;
    }

    const size_t start = written % m_Buffer.size();
    // A frame that crosses the end wraps: with a ring of 8 and start 6, 5 bytes go in as 2 and 3.
    const size_t untilEnd = std::min(frame.size(), m_Buffer.size() - start);
    std::ranges::copy(frame.first(untilEnd), m_Buffer.begin() + start);
    std::ranges::copy(frame.subspan(untilEnd), m_Buffer.begin());
    // Raised only after the copy, since the worker sends everything below this position.
    m_WritePosition += frame.size();
    StartSend();
    return true;
}

void NetworkSender::StartSend() {
    if (!m_Sending.exchange(true)) Start();
}

void NetworkSender::AsyncSend() {
    if (!m_Socket->isConnected()) return XLogger::WARNING("NetworkSender::AsyncSend(): network interface invalid!");
    try {
        do {
            Drain();
            m_Sending = false;
            // A frame that was queued just before the flag fell has started no worker of its own.
        } while (m_SendPosition != m_WritePosition && !m_Sending.exchange(true));
    } catch (const SocketError& failure) {
        if (m_Socket->isClosed()) return;
        XLogger::ERROR_Format("NetworkSender::AsyncSend(): send data error, disconnect from '{0}'! error = '{1}'",
                              *m_Socket, failure);
        m_Events->Dispatch(NetworkEventType::__DISCONNECTEINTERNAL);
    }
}

void NetworkSender::Drain() {
    while (const size_t pending = m_WritePosition - m_SendPosition) {
        const size_t start = m_SendPosition % m_Buffer.size();
        // The socket may take fewer bytes than offered, so only those taken are counted, and the
        // loop offers the rest.
        const size_t taken = m_Socket->Send({m_Buffer.data() + start, std::min(pending, m_Buffer.size() - start)});
        m_SendPosition += taken;
        NetworkProfiler::CountSentBytes(taken);
    }
}

} // namespace Network
