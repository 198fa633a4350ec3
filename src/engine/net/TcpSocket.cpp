#include "engine/net/TcpSocket.h"

#include <asio/ip/host_name.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/post.hpp>
#include <asio/thread_pool.hpp>
#include <poll.h>

namespace Engine {
namespace {

using asio::ip::tcp;

/// Both connections may wait in a send while a third is made.
constexpr size_t kThreadCount = 3;
constexpr size_t kReadAheadBytes = 8192;

/// Never destroyed, since sockets may outlive the other statics.
asio::thread_pool& Pool() {
    static auto* const s_Pool = new asio::thread_pool(kThreadCount);
    return *s_Pool;
}

/// Places a job's entry in the pool's queue inside the job itself.
template <class T> struct EntryAllocator {
    using value_type = T;

    explicit EntryAllocator(std::span<std::byte> room) : room(room) {}
    template <class U> EntryAllocator(const EntryAllocator<U>& other) : room(other.room) {}

    T* allocate(size_t count) const {
        if (count * sizeof(T) > room.size()) throw std::bad_alloc();
        return reinterpret_cast<T*>(room.data());
    }
    void deallocate(T*, size_t) const {}
    bool operator==(const EntryAllocator& other) const { return room.data() == other.room.data(); }

    std::span<std::byte> room;
};

template <class Work> struct InPlace {
    using allocator_type = EntryAllocator<void>;

    allocator_type get_allocator() const noexcept { return allocator_type(room); }
    void operator()() const { work(); }

    std::span<std::byte> room;
    Work work;
};

} // namespace

struct TcpSocket::Native {
    tcp::socket socket{Pool(), tcp::v4()};
    int descriptor = socket.native_handle();
    /// Two system calls for each small message would cost more than handling it.
    std::array<uint8_t, kReadAheadBytes> readAhead;
    ByteView unread;
};

TcpSocket::TcpSocket(const SocketOptions& options)
    : m_Native(std::make_unique<Native>()), m_SendTimeoutMilliseconds(options.sendTimeoutMilliseconds) {
    tcp::socket& socket = m_Native->socket;
    socket.set_option(tcp::socket::receive_buffer_size(options.receiveBufferBytes));
    socket.set_option(tcp::socket::send_buffer_size(options.sendBufferBytes));
    socket.set_option(tcp::no_delay(true));
    socket.non_blocking(true);
}

TcpSocket::~TcpSocket() = default;

void TcpSocket::Connect(const std::string& address, int port, std::function<void(const std::string&)> done) {
    if (port < 0 || port > UINT16_MAX) Fail("cannot connect to {}: there is no port {}", address, port);
    m_Peer = fmt::format("{}:{}", address, port);
    const tcp::endpoint peer(asio::ip::make_address_v4(address), static_cast<uint16_t>(port));
    m_Native->socket.async_connect(peer, [self = shared_from_this(), done = std::move(done)](asio::error_code error) {
        if (self->m_Closed) return;
        self->m_Connected = !error;
        done(error ? fmt::format("cannot connect to {}: {}", self->m_Peer, error.message()) : "");
    });
}

void TcpSocket::Close() {
    m_Closed = true;
    ::shutdown(m_Native->descriptor, SHUT_RDWR);
}

bool TcpSocket::isWritable() const {
    return AwaitWritable(0);
}

size_t TcpSocket::Send(ByteView bytes) {
    while (true) {
        asio::error_code error;
        const size_t taken = m_Native->socket.send(asio::buffer(bytes.data(), bytes.size()), 0, error);
        if (!error) return taken;
        if (error != asio::error::would_block) Break(error.message());
        if (!AwaitWritable(m_SendTimeoutMilliseconds)) Break("the send timed out");
    }
}

std::optional<size_t> TcpSocket::Receive(std::span<uint8_t> storage) {
    ByteView& unread = m_Native->unread;
    if (unread.empty()) {
        if (storage.size() >= kReadAheadBytes) return ReceiveFromSystem(storage);
        const std::optional<size_t> received = ReceiveFromSystem(m_Native->readAhead);
        if (!received) return std::nullopt;
        unread = ByteView(m_Native->readAhead).first(*received);
    }
    const size_t count = std::min(unread.size(), storage.size());
    std::copy_n(unread.begin(), count, storage.begin());
    unread = unread.subspan(count);
    return count;
}

std::optional<size_t> TcpSocket::ReceiveFromSystem(std::span<uint8_t> storage) {
    asio::error_code error;
    const size_t received = m_Native->socket.receive(asio::buffer(storage.data(), storage.size()), 0, error);
    if (error == asio::error::eof) return std::nullopt;
    if (error && error != asio::error::would_block) Break(error.message());
    return received;
}

bool TcpSocket::AwaitWritable(int milliseconds) const {
    pollfd wanted{m_Native->descriptor, POLLOUT, 0};
    int ready = 0;
    do {
        ready = ::poll(&wanted, 1, milliseconds);
    } while (ready < 0 && errno == EINTR);
    return ready > 0;
}

void TcpSocket::Break(const std::string& reason) {
    m_Connected = false;
    throw SocketError(reason);
}

void SocketJob::Start() {
    const auto run = [self = shared_from_this()] { self->Run(); };
    asio::post(Pool(), InPlace<decltype(run)>{m_QueueEntry, run});
}

std::vector<std::string> HostNames::Resolve(const std::string& host) {
    asio::error_code error;
    if (const auto dotted = asio::ip::make_address_v4(host, error); !error) return {dotted.to_string()};

    std::vector<std::string> addresses;
    for (const auto& entry : tcp::resolver(Pool()).resolve(tcp::v4(), host, "0", tcp::resolver::flags(), error))
        addresses.push_back(entry.endpoint().address().to_string());
    if (addresses.empty()) Fail("cannot resolve the host \"{}\": {}", host, error.message());
    return addresses;
}

std::string HostNames::Own() {
    return asio::ip::host_name();
}

} // namespace Engine
