/*
 * Wraps one loopback TCP descriptor so that a test can play server or client at the level of
 * bytes. A listener comes from Listen, its port goes to the code under test, and Accept gives the
 * connection as a RawSocket of its own. Each object owns its descriptor, with -1 for none. The
 * waits go through AwaitReadable, which gives up after kPatienceMilliseconds.
 */
#include "tests/support/RawSocket.h"

#include "engine/base/Error.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <unistd.h>

namespace Testing {
namespace {

constexpr int kPatienceMilliseconds = 20000;

int Checked(int result) {
    if (result < 0) Engine::Fail("RawSocket: {}", std::generic_category().message(errno));
    return result;
}

sockaddr_in Loopback(int port) {
    return {AF_INET, htons(static_cast<uint16_t>(port)), {htonl(INADDR_LOOPBACK)}};
}

} // namespace

RawSocket RawSocket::Listen() {
    RawSocket listener(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    // Port 0 lets the system pick a free one, which port() then reads back with getsockname.
    const sockaddr_in address = Loopback(0);
    Checked(bind(listener.m_Descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address));
    Checked(listen(listener.m_Descriptor, SOMAXCONN));
    return listener;
}

RawSocket RawSocket::Connect(int port) {
    RawSocket client(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    const sockaddr_in address = Loopback(port);
    Checked(connect(client.m_Descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address));
    return client;
}

// Checked runs in the initialiser, so a failed socket() or accept4() throws before an object
// exists. TCP_NODELAY sends small writes without holding them back to join them with later ones.
RawSocket::RawSocket(int descriptor) : m_Descriptor(Checked(descriptor)) {
    const int on = 1;
    setsockopt(m_Descriptor, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
}

RawSocket::RawSocket(RawSocket&& other) noexcept : m_Descriptor(std::exchange(other.m_Descriptor, -1)) {}

// The argument is taken by value, so after the swap it carries the old descriptor and closes it as
// it goes.
RawSocket& RawSocket::operator=(RawSocket other) noexcept {
    std::swap(m_Descriptor, other.m_Descriptor);
    return *this;
}

RawSocket::~RawSocket() {
    if (m_Descriptor >= 0) close(m_Descriptor);
}

int RawSocket::port() const {
    sockaddr_in address{};
    socklen_t size = sizeof address;
    Checked(getsockname(m_Descriptor, reinterpret_cast<sockaddr*>(&address), &size));
    return ntohs(address.sin_port);
}

RawSocket RawSocket::Accept() const {
    if (!AwaitReadable()) Engine::Fail("RawSocket: no client came");
    return RawSocket(accept4(m_Descriptor, nullptr, nullptr, SOCK_CLOEXEC));
}

void RawSocket::Write(std::string_view bytes) const {
    while (!bytes.empty()) {
        // MSG_NOSIGNAL turns a write to a closed connection into an error instead of a SIGPIPE,
        // which would end the test program. send may take just a part, hence the loop.
        const ssize_t written = send(m_Descriptor, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (written < 0) return;
        bytes.remove_prefix(written);
    }
}

std::string RawSocket::Read(size_t most) const {
    std::string bytes(most, '\0');
    // recv gives -1 when nothing has arrived and 0 at the end of the stream. Both become an empty
    // string here.
    bytes.resize(std::max<ssize_t>(recv(m_Descriptor, bytes.data(), most, MSG_DONTWAIT), 0));
    return bytes;
}

bool RawSocket::AwaitEnd() const {
    while (AwaitReadable()) {
        // An empty Read means the end only because poll has just reported the socket readable.
        // Data that arrives before the end is thrown away, and a reset counts as an end too.
        if (Read().empty()) return true;
    }
    return false;
}

void RawSocket::EndStream() const {
    shutdown(m_Descriptor, SHUT_WR);
}

void RawSocket::Abort() {
    // Lingering for zero seconds makes close() send a reset instead of an orderly end. The
    // assignment below then does the closing.
    const linger atOnce{1, 0};
    setsockopt(m_Descriptor, SOL_SOCKET, SO_LINGER, &atOnce, sizeof atOnce);
    *this = RawSocket();
}

bool RawSocket::AwaitReadable() const {
    pollfd wanted{m_Descriptor, POLLIN, 0};
    return poll(&wanted, 1, kPatienceMilliseconds) > 0;
}

} // namespace Testing
