#include "engine/net/Ping.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/ip.h>
#include <netinet/ip_icmp.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>

namespace Engine {
namespace {

constexpr size_t kPayloadBytes = 16;
constexpr size_t kLargestAnswer = 1500;
constexpr long long kMicrosecondsPerMillisecond = 1000;
/// A clock that jumps must not make the time overflow.
constexpr long long kLongestTime = 1 << 30;

std::atomic<unsigned short> s_NextSequence = 1;

unsigned short Checksum(const unsigned char* bytes, size_t size) {
    unsigned long sum = 0;
    for (size_t i = 0; i + 1 < size; i += 2) sum += (unsigned(bytes[i]) << 8) | bytes[i + 1];
    if (size % 2) sum += unsigned(bytes[size - 1]) << 8;
    while (sum >> 16) sum = (sum & 0xFFFF) + (sum >> 16);
    return htons(static_cast<unsigned short>(~sum & 0xFFFF));
}

long long Microseconds(const timeval& time) {
    return time.tv_sec * 1000000LL + time.tv_usec;
}

long long NowMicroseconds() {
    timeval now{};
    gettimeofday(&now, nullptr);
    return Microseconds(now);
}

/// The datagram form needs `net.ipv4.ping_group_range` to include the process's group; the raw form a privilege.
int OpenSocket(bool& isRaw) {
    constexpr int kFlags = SOCK_NONBLOCK | SOCK_CLOEXEC;
    isRaw = false;
    if (const int datagram = socket(AF_INET, SOCK_DGRAM | kFlags, IPPROTO_ICMP); datagram >= 0) return datagram;
    isRaw = true;
    return socket(AF_INET, SOCK_RAW | kFlags, IPPROTO_ICMP);
}

} // namespace

Ping::Ping(const std::string& address) : m_Address(address) {
    Send(address);
}

Ping::~Ping() {
    Close();
}

void Ping::Send(const std::string& address) {
    sockaddr_in peer{};
    peer.sin_family = AF_INET;
    if (inet_pton(AF_INET, address.c_str(), &peer.sin_addr) != 1) return;
    m_Socket = OpenSocket(m_IsRaw);
    if (m_Socket < 0) return;
    const int on = 1;
    setsockopt(m_Socket, SOL_SOCKET, SO_TIMESTAMP, &on, sizeof on);

    m_Sequence = s_NextSequence++;
    m_Identifier = static_cast<unsigned short>(getpid() ^ (m_Socket << 8));
    std::array<unsigned char, sizeof(icmphdr) + kPayloadBytes> packet{};
    icmphdr head{};
    head.type = ICMP_ECHO;
    head.un.echo.id = htons(m_Identifier);
    head.un.echo.sequence = htons(m_Sequence);
    std::memcpy(packet.data(), &head, sizeof head);
    head.checksum = Checksum(packet.data(), packet.size());
    std::memcpy(packet.data(), &head, sizeof head);

    m_SentMicroseconds = NowMicroseconds();
    if (sendto(m_Socket, packet.data(), packet.size(), 0, reinterpret_cast<const sockaddr*>(&peer), sizeof peer) < 0)
        return Close();
    // The system gives a datagram socket an identifier of its own, and echoes answer with it.
    if (!m_IsRaw) {
        sockaddr_in own{};
        socklen_t size = sizeof own;
        if (getsockname(m_Socket, reinterpret_cast<sockaddr*>(&own), &size) == 0) m_Identifier = ntohs(own.sin_port);
    }
}

bool Ping::isDone() {
    Receive();
    return m_Time >= 0;
}

int Ping::time() {
    Receive();
    return m_Time;
}

void Ping::Receive() {
    while (m_Socket >= 0 && m_Time < 0) {
        std::array<unsigned char, kLargestAnswer> answer{};
        std::array<char, CMSG_SPACE(sizeof(timeval))> control{};
        iovec part{answer.data(), answer.size()};
        msghdr message{};
        message.msg_iov = &part;
        message.msg_iovlen = 1;
        message.msg_control = control.data();
        message.msg_controllen = control.size();
        const ssize_t size = recvmsg(m_Socket, &message, MSG_DONTWAIT);
        if (size < 0) return;

        // A raw socket sees every ICMP message of the machine, behind its IP head.
        size_t start = 0;
        if (m_IsRaw) {
            if (size_t(size) < sizeof(iphdr)) continue;
            start = size_t(answer[0] & 0x0F) * 4;
        }
        if (size_t(size) < start + sizeof(icmphdr)) continue;
        icmphdr head{};
        std::memcpy(&head, answer.data() + start, sizeof head);
        if (head.type != ICMP_ECHOREPLY || ntohs(head.un.echo.id) != m_Identifier ||
            ntohs(head.un.echo.sequence) != m_Sequence)
            continue;

        long long received = NowMicroseconds();
        for (cmsghdr* entry = CMSG_FIRSTHDR(&message); entry; entry = CMSG_NXTHDR(&message, entry))
            if (entry->cmsg_level == SOL_SOCKET && entry->cmsg_type == SO_TIMESTAMP) {
                timeval stamp{};
                std::memcpy(&stamp, CMSG_DATA(entry), sizeof stamp);
                received = Microseconds(stamp);
            }
        const long long milliseconds = std::max(0LL, received - m_SentMicroseconds) / kMicrosecondsPerMillisecond;
        m_Time = int(std::min<long long>(milliseconds, kLongestTime));
        Close();
    }
}

void Ping::Close() {
    if (m_Socket >= 0) close(m_Socket);
    m_Socket = -1;
}

} // namespace Engine
