#pragma once

#include "engine/base/Bytes.h"
#include "engine/base/Error.h"

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Engine {

/// A failure that the system reported for a socket.
class HOST_ONLY SocketError : public Error {
public:
    using Error::Error;
};

struct HOST_ONLY SocketOptions {
    int receiveBufferBytes = 65536;
    int sendBufferBytes = 65536;
    int sendTimeoutMilliseconds = 5000;
};

/// An IPv4 stream socket whose small writes leave at once. One thread may send while another receives or closes:
/// the descriptor lives until the last holder lets go. Operations throw SocketError, after which the socket no longer
/// counts as connected.
class HOST_ONLY TcpSocket : public std::enable_shared_from_this<TcpSocket> {
public:
    explicit TcpSocket(const SocketOptions& options);
    ~TcpSocket();

    /// `address` is dotted. `done` runs on a socket thread, with "" for success, unless the socket is closed by then.
    void Connect(const std::string& address, int port, std::function<void(const std::string& error)> done);
    /// Ends the connection, a pending connect and a waiting Send.
    void Close();

    bool isConnected() const { return m_Connected && !m_Closed; }
    bool isClosed() const { return m_Closed; }
    /// Whether Send would return without waiting.
    bool isWritable() const;

    /// Waits for room, up to the send time-out, and gives the number of bytes taken.
    size_t Send(ByteView bytes);
    /// Never waits. Gives the number of bytes stored, which may be 0, or none once the peer has ended its stream.
    std::optional<size_t> Receive(std::span<uint8_t> storage);

    /// The peer, as "address:port".
    const std::string& ToString() const { return m_Peer; }

private:
    struct Native;

    std::optional<size_t> ReceiveFromSystem(std::span<uint8_t> storage);
    bool AwaitWritable(int milliseconds) const;
    [[noreturn]] void Break(const std::string& reason);

    std::unique_ptr<Native> m_Native;
    int m_SendTimeoutMilliseconds;
    std::string m_Peer;
    std::atomic<bool> m_Connected = false;
    std::atomic<bool> m_Closed = false;
};

/// Work for the sockets' own thread pool, where no long file operation can hold it up. It must not touch a Ref.
class HOST_ONLY SocketJob : public std::enable_shared_from_this<SocketJob> {
public:
    virtual ~SocketJob() = default;

protected:
    /// Queues one Run, without allocating. Not to be called again before that Run has begun.
    void Start();
    virtual void Run() noexcept = 0;

private:
    alignas(std::max_align_t) std::byte m_QueueEntry[128];
};

/// Name lookup. It blocks.
namespace HostNames {

/// A dotted address as it is, or else the name's IPv4 addresses in the resolver's order. Throws when there is none.
std::vector<std::string> Resolve(const std::string& host);
/// This machine's name.
std::string Own();

} // namespace HostNames

} // namespace Engine
