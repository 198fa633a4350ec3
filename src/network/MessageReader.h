#pragma once

#include "network/ByteStream.h"
#include "network/NetworkEvent.h"

namespace Engine {
class TcpSocket;
}

namespace Network {

class NetworkInterface;
class NetworkManager;

/// Turns the bytes of one connection into frames, and hands their records to the network manager: pushes and replies.
/// What breaks the protocol ends in the connection's internal disconnect.
class HOST_ONLY MessageReader : public Engine::Counted {
public:
    /// Its stream becomes the one that the scripts read.
    explicit MessageReader(NetworkInterface& connection);

    /// Takes what has arrived, without waiting; an unfinished frame is kept for the next pass. Handlers may drop the
    /// connection, so the caller holds both it and this reader.
    void ProcessNotThread();

    const Ref<ByteStream>& byteStream() const { return m_ByteStream; }

private:
    static constexpr int PACKAGE_LEN = 5;

    struct Record {
        int start;
        int contentStart;
        int size;

        int end() const { return contentStart + size; }
    };

    int ReceivePiece(Engine::TcpSocket& socket);
    int ReceiveHead(Engine::TcpSocket& socket);
    int ReceiveBody(Engine::TcpSocket& socket);
    int Receive(Engine::TcpSocket& socket, std::span<uint8_t> storage, const char* reportName);
    void ParseFrame(const Engine::TcpSocket& socket);
    void ReportFailure(const Engine::TcpSocket& socket, const std::exception& failure);

    void OnMessages();
    bool HandleRecord(NetworkManager& manager);
    void HandlePush(NetworkManager& manager, const Record& record);
    void HandleReply(NetworkManager& manager, const Record& record);
    void ProfilePush(const Record& record);
    bool WasStreamCleared() const { return m_ByteStream->writepos() == 0; }

    void LogAndDisconnect(const std::string& text);
    void Disconnect(NetworkEvent::Data data);

    WeakRef<NetworkInterface> m_NetworkInterface;
    /// The current frame, head included.
    Ref<ByteStream> m_ByteStream = New<ByteStream>();
    /// A head gathers here, which leaves the last frame readable until the next one really begins.
    std::array<uint8_t, PACKAGE_LEN> m_Head{};
    /// The length of the body that is arriving; 0 while a head is.
    int m_MsgLen = 0;
    /// How much of that head or body has arrived.
    int m_ExpectSize = 0;
    /// Set when the stream has ended or can no longer be followed.
    bool m_Stopped = false;
    /// The last push number or send id of the frame, for the log.
    int m_MsgId = -1;
};

} // namespace Network
