/*
 * Takes bytes from a connection's socket, joins them into frames and hands each record in a frame
 * to the manager as a push or a reply. While m_MsgLen is 0 a head is awaited, otherwise a body;
 * m_ExpectSize counts the bytes of that piece received so far, so a pass can stop anywhere and the
 * next one goes on. The handlers read from the same stream through LuaSerialization, which is how
 * the reader can tell how much they consumed. Receive errors and broken records raise a disconnect
 * event.
 */
#include "network/MessageReader.h"

#include "core/XLogger.h"
#include "engine/base/Log.h"
#include "engine/net/TcpSocket.h"
#include "network/LuaSerialization.h"
#include "network/NetworkDefine.h"
#include "network/NetworkManager.h"
#include "network/NetworkProfiler.h"

using namespace Engine;

namespace Network {
namespace {

constexpr int kReplyRecord = 1;
constexpr int kPushRecord = 4;
/// The type, the send id and the state.
constexpr int kSmallestReply = 6;
constexpr int kUnusedReplyBytes = 5;
constexpr int kUnusedPushBytes = 2;
/// What the profiler leaves out of the size of each kind of record.
constexpr int kUncountedReplyBytes = 6;
constexpr int kUncountedPushBytes = 4;
/// A server that sends faster than the handlers read must not hold the frame for ever.
constexpr int kMostBytesPerPass = 1 << 20;

std::string ReceiveErrorText(const TcpSocket& socket, std::string_view reason) {
    return Format("NetworkReceiver::ProcessNotThread(): receive error, disconnect from '{0}'! error = '{1}'", socket,
                  reason);
}

std::string UnknownTypeText(int type) {
    return Format("MessageReader::OnMessages() 序列化处理消息类型不存在 msgType={0} ", type);
}

} // namespace

MessageReader::MessageReader(NetworkInterface& connection) : m_NetworkInterface(&connection) {
    LuaSerialization::set_s_ReveiverByteStream(m_ByteStream);
}

void MessageReader::ProcessNotThread() {
    // A reference of its own keeps the socket alive through the pass, even if a handler makes the
    // connection let go of it.
    const std::shared_ptr<TcpSocket> socket = m_NetworkInterface->socket();
    for (int total = 0; total < kMostBytesPerPass && !m_Stopped && !socket->isClosed();) {
        const int received = ReceivePiece(*socket);
        // Zero ends the pass, also after a failure. A piece that is only partly there stays in
        // m_Head or the stream for the next call.
        if (received == 0) break;
        total += received;
        NetworkProfiler::CountReceivedBytes(received);
        // After a head with an empty body both numbers are 0, which is also the state that awaits
        // the next head, so there is nothing to parse.
        if (m_MsgLen > 0 && m_ExpectSize == m_MsgLen) ParseFrame(*socket);
    }
}

int MessageReader::ReceivePiece(TcpSocket& socket) {
    try {
        return m_MsgLen == 0 ? ReceiveHead(socket) : ReceiveBody(socket);
    } catch (const std::exception& failure) {
        // There is no room for this body, and no way to find the head after it.
        m_Stopped = true;
        ReportFailure(socket, failure);
        return 0;
    }
}

int MessageReader::ReceiveHead(TcpSocket& socket) {
    const int received =
        Receive(socket, std::span(m_Head).subspan(m_ExpectSize), "MessageReader.ProcessNotThread_Head");
    m_ExpectSize += received;
    if (m_ExpectSize < PACKAGE_LEN) return received;
    NetworkDefine::Trace("MessageReader::ProcessNotThread() 接取消息头head:{0} <m_ExpectSize={1}>", m_ExpectSize);

    ByteStream& stream = *m_ByteStream;
    // Drops the previous frame, and any large storage it needed, before the head goes to the
    // front.
    stream.Clear();
    stream.WriteBytes(m_Head, 0, PACKAGE_LEN);
    stream.set_readpos(1);
    // The length follows the first byte of the head. A negative one counts as an empty body.
    m_MsgLen = std::max(stream.ReadInt32(), 0);
    m_ExpectSize = 0;
    // The body is received straight into the storage, so the room must exist beforehand. A length
    // that would take the storage past its limit throws here, and ReceivePiece then stops the
    // reader.
    if (stream.Space() < static_cast<uint32_t>(m_MsgLen)) stream.adjustSize(m_MsgLen);
    return received;
}

int MessageReader::ReceiveBody(TcpSocket& socket) {
    const bool isFirst = m_ExpectSize == 0;
    const int received =
        Receive(socket, m_ByteStream->Storage(int64_t(PACKAGE_LEN) + m_ExpectSize, m_MsgLen - m_ExpectSize),
                isFirst ? "MessageReader.ProcessNotThread_Body" : "MessageReader.ProcessNotThread_Other");
    if (received == 0) return 0;
    m_ExpectSize += received;
    NetworkDefine::Trace(isFirst
                             ? "MessageReader::ProcessNotThread() 接取消息尾tail:{0} <m_ExpectSize={1}> 消息长度:{2}"
                             : "MessageReader::ProcessNotThread() 接取剩下消息remain:{0} <m_ExpectSize={1}>",
                         m_ExpectSize, m_MsgLen);
    return received;
}

// A missing result and a SocketError end alike: logged, a disconnect raised, the reader stopped,
// and 0 returned so that the caller's loop ends.
int MessageReader::Receive(TcpSocket& socket, std::span<uint8_t> storage, const char* reportName) {
    try {
        if (const std::optional<size_t> received = socket.Receive(storage)) return static_cast<int>(*received);
        LogAndDisconnect(ReceiveErrorText(socket, "Socket接受数据异常"));
        NetworkDefine::Trace("MessageReader::ProcessNotThread() 接受数据异常Exception:{0}>");
    } catch (const SocketError& failure) {
        const std::string text = Format(
            "MessageReader::ProcessNotThread(): receive error, disconnect from '{0}'! error = '{1}'", socket, failure);
        XLogger::ReportException(reportName, text, "");
        LogAndDisconnect(text);
        NetworkDefine::TraceText(text);
    }
    m_Stopped = true;
    return 0;
}

void MessageReader::ParseFrame(const TcpSocket& socket) {
    m_ByteStream->set_readpos(PACKAGE_LEN);
    m_ByteStream->set_writepos(PACKAGE_LEN + m_MsgLen);
    // Reset before any handler runs, so that an exception from one still leaves the reader waiting
    // for a new head.
    m_MsgLen = m_ExpectSize = 0;
    try {
        OnMessages();
    } catch (const std::exception& failure) {
        ReportFailure(socket, failure);
    }
}

void MessageReader::ReportFailure(const TcpSocket& socket, const std::exception& failure) {
    Log::Error(failure.what());
    // Once the connection is disposed, the failure is logged but raises no further disconnect.
    if (!m_NetworkInterface->isDispose()) LogAndDisconnect(ReceiveErrorText(socket, failure.what()));
    NetworkDefine::Trace("MessageReader::ProcessNotThread() 接取消息报错error:{0} <ex.Message={1}>", failure);
}

void MessageReader::OnMessages() {
    const Ref<NetworkManager> manager = NetworkManager::Instance();
    const ByteStream& stream = *m_ByteStream;
    // Stands until a record in this frame sets an id.
    m_MsgId = -1;
    // A handler that resets the network clears the stream, which ends the frame.
    while (!WasStreamCleared() && stream.readpos() != stream.writepos()) {
        if (stream.readpos() > stream.writepos()) {
            XLogger::ERROR_Format("MessageReader::OnMessages() 消息处理异常序列化错误 readpos={0} writepos={1}",
                                  stream.readpos(), stream.writepos());
            return Disconnect(std::nullopt);
        }
        if (!HandleRecord(*manager)) return;
    }
}

// Gives false when the rest of the frame must be dropped, and true when the next record can be
// read.
bool MessageReader::HandleRecord(NetworkManager& manager) {
    ByteStream& stream = *m_ByteStream;
    Record record{.start = stream.readpos()};
    record.size = stream.ReadSize();
    record.contentStart = stream.readpos();

    // Counted from behind the size field, because the record's size does not include that field.
    const int bytesLeft = stream.writepos() - record.contentStart;
    if (record.size > bytesLeft) {
        XLogger::DEBUG_Format("MessageReader::OnMessages() msgSize > m_ByteStream.Length()  readpos={0}  writepos={1} "
                              "msgSize={2} Length={3}",
                              record.contentStart, stream.writepos(), record.size, bytesLeft);
        // The record claims more than the frame holds. The rest of the frame is given up, but the
        // connection stays.
        stream.set_readpos(record.start);
        return false;
    }

    // A record too short for its own head would borrow the next one's bytes, and a negative one would never end.
    const int type = record.size > 0 ? stream.ReadUint8() : -1;
    if (type == kPushRecord) {
        HandlePush(manager, record);
    } else if (type == kReplyRecord && record.size >= kSmallestReply) {
        // A reply needs 1 byte of type, 4 of send id and 1 of state; one of 5 bytes goes to the
        // error below.
        HandleReply(manager, record);
    } else {
        LogAndDisconnect(UnknownTypeText(type));
        return false;
    }
    // Set to the record's end however much the handler read, so a wrong read cannot shift the next
    // record. After a clear the position must stay at the start, or the stream would no longer
    // look empty.
    if (!WasStreamCleared()) stream.set_readpos(record.end());
    return true;
}

void MessageReader::HandlePush(NetworkManager& manager, const Record& record) {
    if (NetworkProfiler::Enabled) ProfilePush(record);
    try {
        manager.OnMessage();
    } catch (const std::exception& failure) {
        XLogger::ERROR(failure.what());
    }

    const int handled = m_ByteStream->readpos() - record.contentStart;
    // The count includes the type byte. One unread byte at the end is accepted without a warning.
    if (handled != record.size && handled != record.size - 1 && !WasStreamCleared()) {
        XLogger::WARNING_Format("MessageReader::OnMessages() 下推消息序列化异常 msgId={0} msgSize={1} handleSize={2}",
                                m_MsgId, record.size, handled);
    }
    if (NetworkProfiler::Enabled) NetworkProfiler::EndProfilerCall(m_MsgId);
}

// Reads ahead to learn the id and size, then puts the position back so that the handler finds the
// record untouched. A record of size 20 at position 0, with one-byte sizes, leaves the position at
// 6 and is counted as 20 + 6 - 0 - 4 = 22.
void MessageReader::ProfilePush(const Record& record) {
    ByteStream& stream = *m_ByteStream;
    const int afterType = stream.readpos();
    m_MsgId = stream.ReadSize();
    stream.set_readpos(stream.readpos() + kUnusedPushBytes);
    stream.ReadSize();
    NetworkProfiler::BeginProfilerCall(m_MsgId, record.size + stream.readpos() - record.start - kUncountedPushBytes);
    stream.set_readpos(afterType);
}

void MessageReader::HandleReply(NetworkManager& manager, const Record& record) {
    ByteStream& stream = *m_ByteStream;
    const int sendId = m_MsgId = stream.ReadInt32();
    const int state = stream.ReadUint8();
    stream.set_readpos(stream.readpos() + kUnusedReplyBytes);
    if (state != NetworkManager::kNormalReply && state != NetworkManager::kErrorReply) {
        XLogger::ERROR_Format("MessageReader::OnMessages() 序列化处理消息回调状态不存在 state={0} ", state);
        NetworkDefine::Trace("MessageReader::OnMessages() 序列化处理消息回调状态不存在:{0} <state={1}>", state);
        // An unknown state skips only this reply: the caller moves on to the next record, and the
        // connection stays.
        return;
    }

    if (NetworkProfiler::Enabled) {
        const int counted = record.size + stream.readpos() - record.start - kUncountedReplyBytes;
        NetworkProfiler::BeginProfilerInvokeResponse(sendId, counted);
    }
    // Not guarded as a push is: an exception that leaves this call ends the whole frame, and
    // ParseFrame reports it and disconnects.
    manager.OnMessageInvoke(state, sendId);

    // Type, send id, state and the skipped bytes already make 11, so in a reply of size 20 the
    // handler has 9 bytes to read.
    const int handled = stream.readpos() - record.contentStart;
    if (handled != record.size && !WasStreamCleared()) {
        XLogger::WARNING_Format("MessageReader::OnMessages() 回调消息序列化异常 msgId={0} msgSize={1} handleSize={2}",
                                sendId, record.size, handled);
        NetworkDefine::Trace("MessageReader::OnMessages 回调消息序列化异常:{0} <msgId={1} msgSize={2} handleSize={3}>",
                             sendId, record.size, handled);
    }
    if (NetworkProfiler::Enabled) NetworkProfiler::EndProfilerInvoke(sendId);
}

void MessageReader::LogAndDisconnect(const std::string& text) {
    XLogger::ERROR(text);
    Disconnect(NetworkEventData{text});
}

void MessageReader::Disconnect(NetworkEvent::Data data) {
    // Only raises the event; closing the socket is left to whoever handles it. The data is empty
    // when there is no text to pass on.
    m_NetworkInterface->netEvent().Dispatch(NetworkEventType::__DISCONNECTEINTERNAL, std::move(data));
}

} // namespace Network
