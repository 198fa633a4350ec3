#pragma once

#include "engine/base/Markers.h"

#include <string>

namespace Engine {

/// One ICMP echo to an IPv4 address, sent when it is made. It never waits: `isDone` and `time` look for the answer.
/// It sends from an unprivileged datagram socket where the system allows one, else from a raw socket where the process
/// may open one. Without either socket, for a text that is not a dotted IPv4 address, or when the send fails, it never
/// finishes. Dropping it closes its socket.
class HOST_ONLY Ping {
public:
    explicit Ping(const std::string& address);
    Ping(const Ping&) = delete;
    Ping& operator=(const Ping&) = delete;
    ~Ping();

    /// Whether its own echo (by identifier and sequence) has come back.
    bool isDone();
    /// The round trip in whole milliseconds, as the system stamped the answer; -1 until then.
    int time();
    const std::string& ip() const { return m_Address; }

private:
    void Send(const std::string& address);
    void Receive();
    void Close();

    std::string m_Address;
    int m_Socket = -1;
    bool m_IsRaw = false;
    unsigned short m_Identifier = 0;
    unsigned short m_Sequence = 0;
    long long m_SentMicroseconds = 0;
    int m_Time = -1;
};

} // namespace Engine
