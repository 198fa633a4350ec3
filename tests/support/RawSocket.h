#pragma once

#include <string>
#include <string_view>

namespace Testing {

/// A loopback socket under a test's own hand, for playing a peer byte by byte.
class RawSocket {
public:
    /// On a free port.
    static RawSocket Listen();
    static RawSocket Connect(int port);

    RawSocket() = default;
    RawSocket(RawSocket&& other) noexcept;
    RawSocket& operator=(RawSocket other) noexcept;
    ~RawSocket();

    int port() const;
    /// Waits for a client, and throws when none comes.
    RawSocket Accept() const;

    /// Waits until all is written, or the peer has gone.
    void Write(std::string_view bytes) const;
    /// What has arrived, without waiting.
    std::string Read(size_t most = 65536) const;
    /// Waits for the peer's end of stream, and says whether it came.
    bool AwaitEnd() const;
    /// Ends this side's stream in order, and goes on receiving.
    void EndStream() const;
    /// Closes with a reset.
    void Abort();

private:
    explicit RawSocket(int descriptor);
    bool AwaitReadable() const;

    int m_Descriptor = -1;
};

} // namespace Testing
