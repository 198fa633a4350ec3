/*
 * Builds requests for the game server and reads fields out of received records, with all state in
 * one static object. The writers append to a body; Send puts a head in front of it, masks the
 * result into a block, wraps that in a frame and passes it to the active connection. The four
 * staging streams are then emptied together and the send id moves on. The readers share their
 * stream with the message reader, so each read also moves the position that the reader sees.
 */
#include "network/LuaSerialization.h"

#include "core/XLogger.h"
#include "engine/base/DateTime.h"
#include "engine/base/Random.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Time.h"
#include "network/NetworkManager.h"
#include "network/NetworkProfiler.h"

using namespace Engine;

namespace Network {
namespace {

constexpr int kFirstSendId = 1001;
constexpr uint8_t kFrameMark = 0x12;
constexpr size_t kMaskLength = 3;
constexpr int kMaskLimit = 200;
constexpr double kSecondsBetweenNotices = 6;

struct State {
    int messageSendId = kFirstSendId;
    ByteStream body{512};
    ByteStream headAndBody{512};
    ByteStream block{1024};
    ByteStream frame{1024};
    // Starts at the creation of the state, so no notice is raised in the first six seconds after
    // it.
    double lastNoticeTime = Time::preciseRealtime();
    std::optional<RandomSequence> masks;
    Ref<ByteStream> received;

    void ClearStaging() {
        // All four at once: each step of Send appends to its stream and copies the next one from
        // offset 0, so leftovers would end up in the next request.
        for (ByteStream* stream : {&body, &headAndBody, &block, &frame}) stream->Clear();
    }
};

GameStatic<State> s_State;

void NoticeInvalidSend(const NetworkManager& manager) {
    const double now = Time::preciseRealtime();
    if (now - s_State->lastNoticeTime < kSecondsBetweenNotices) return;
    // Set before the handler runs, so that a failing send made inside the handler returns above
    // instead of raising the notice again.
    s_State->lastNoticeTime = now;
    try {
        manager.onSendInvalid();
    } catch (const std::exception& failure) {
        XLogger::ERROR(failure.what());
    }
}

} // namespace

void LuaSerialization::WriteString(std::string_view value) {
    s_State->body.WriteString(value);
}

void LuaSerialization::WriteByte(uint8_t value) {
    s_State->body.WriteUint8(value);
}

void LuaSerialization::WriteSize(int value) {
    s_State->body.WriteSize(value);
}

void LuaSerialization::WriteBool(bool value) {
    s_State->body.WriteUint8(value);
}

void LuaSerialization::WriteShort(int16_t value) {
    s_State->body.WriteInt16(value);
}

void LuaSerialization::WriteUShort(uint16_t value) {
    s_State->body.WriteUint16(value);
}

void LuaSerialization::WriteInt(int32_t value) {
    s_State->body.WriteInt32(value);
}

void LuaSerialization::WriteLong(int64_t value) {
    s_State->body.WriteInt64(value);
}

void LuaSerialization::WriteDouble(double value) {
    s_State->body.WriteDouble(value);
}

void LuaSerialization::WriteFloat(float value) {
    s_State->body.WriteFloat(value);
}

void LuaSerialization::Send(std::string_view identity, std::string_view operation) {
    State& state = *s_State;
    MakeMessageBodyHead(identity, operation);
    state.headAndBody.WriteBytes(state.body, 0, state.body.Length());
    Encrypt(state.block, state.headAndBody);
    state.frame.WriteUint8(kFrameMark);
    // The length covers the block alone. A head and body of 30 bytes make a block of 3 mask bytes,
    // 1 size byte and 30 more, so 34 is written and the frame has 39 bytes.
    state.frame.WriteUint32(state.block.Length());
    state.frame.WriteBytes(state.block, 0, state.block.Length());

    // Taken before the send, which empties the frame and advances the id.
    const int sendId = state.messageSendId, frameLength = state.frame.writepos();
    Send(state.frame);
    if (NetworkProfiler::Enabled) NetworkProfiler::BeginProfilerInvoke(sendId, identity, operation, frameLength);
}

void LuaSerialization::Send(const ByteStream& frame) {
    const Ref<NetworkManager> manager = NetworkManager::Instance();
    const Ref<NetworkInterface> connection = manager->activeNetworkInterface();
    const bool usable = connection && connection->Valid();
    if (usable) connection->Send(frame);
    // Before the notice, so that a request which its handler writes starts clean and gets an id of its own.
    s_State->ClearStaging();
    ++s_State->messageSendId;
    if (!usable) NoticeInvalidSend(*manager);
}

void LuaSerialization::MakeMessageBodyHead(std::string_view identity, std::string_view operation) {
    ByteStream& head = s_State->headAndBody;
    head.WriteUint8(0);
    head.WriteInt32(s_State->messageSendId);
    head.WriteUint8(1);
    head.WriteString(identity);
    head.WriteString(operation);
    head.WriteInt32(0);
    head.WriteUint8(0);
}

// Writes the mask bytes, then the size and the plain bytes, and XORs all that follows the mask
// with it in turn: byte 3 with byte 0, byte 4 with byte 1, byte 5 with byte 2, byte 6 with byte 0
// again. The mask itself stays readable, and the same XOR undoes the rest. The block must be empty
// on entry.
void LuaSerialization::Encrypt(ByteStream& block, const ByteStream& plain) {
    for (size_t index = 0; index < kMaskLength; ++index) block.WriteUint8(static_cast<uint8_t>(getMaskRandom()));
    block.WriteSize(static_cast<int>(plain.Length()));
    block.WriteBytes(plain, 0, plain.Length());
    // Taken only after the last write, since growing would leave the span pointing at the old
    // storage.
    const std::span<uint8_t> bytes = block.Storage(0, block.writepos());
    for (size_t index = kMaskLength; index < bytes.size(); ++index) bytes[index] ^= bytes[index % kMaskLength];
}

int LuaSerialization::getMaskRandom() {
    // Seeded once, on first use, with the day of the month; later calls go on in the same
    // sequence.
    if (!s_State->masks) s_State->masks.emplace(DateTime::now().day());
    return s_State->masks->RangeInt(0, kMaskLimit);
}

void LuaSerialization::Resert() {
    // Clearing the stream in the middle of a dispatch also makes the message reader end its frame.
    // The send id is left alone, so numbering goes on after a reset.
    if (s_State->received) s_State->received->Clear();
    s_State->ClearStaging();
}

int LuaSerialization::messageSendId() {
    return s_State->messageSendId;
}

std::string LuaSerialization::ReadString() {
    return GetReceiverByteStream().ReadString();
}

uint8_t LuaSerialization::ReadByte() {
    return GetReceiverByteStream().ReadUint8();
}

int LuaSerialization::ReadSize() {
    return GetReceiverByteStream().ReadSize();
}

bool LuaSerialization::ReadBool() {
    return GetReceiverByteStream().ReadUint8() == 1;
}

int16_t LuaSerialization::ReadShort() {
    return GetReceiverByteStream().ReadInt16();
}

uint16_t LuaSerialization::ReadUShort() {
    return GetReceiverByteStream().ReadUint16();
}

int32_t LuaSerialization::ReadInt() {
    return GetReceiverByteStream().ReadInt32();
}

int64_t LuaSerialization::ReadLong() {
    return GetReceiverByteStream().ReadInt64();
}

double LuaSerialization::ReadDouble() {
    return GetReceiverByteStream().ReadDouble();
}

float LuaSerialization::ReadFloat() {
    return GetReceiverByteStream().ReadFloat();
}

int LuaSerialization::ReadPos() {
    return GetReceiverByteStream().readpos();
}

Ref<ByteStream> LuaSerialization::s_ReveiverByteStream() {
    return s_State->received;
}

void LuaSerialization::set_s_ReveiverByteStream(Ref<ByteStream> stream) {
    // Shared, not copied: a reader that clears or refills its stream changes what the functions
    // above read.
    s_State->received = std::move(stream);
}

ByteStream& LuaSerialization::GetReceiverByteStream() {
    // A stream must have been set before the first read; constructing a MessageReader does that.
    return *s_State->received;
}

} // namespace Network
