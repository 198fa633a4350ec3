#pragma once

#include "network/ByteStream.h"

namespace Network {

/// The codec between the scripts and the game servers. A caller writes the fields of a request one by one and then
/// sends it; the handlers of pushes and replies read the fields of the record that is being dispatched.
class LuaSerialization {
public:
    static void WriteString(std::string_view value);
    static void WriteByte(uint8_t value);
    static void WriteSize(int value);
    static void WriteBool(bool value);
    static void WriteShort(int16_t value);
    static void WriteUShort(uint16_t value);
    static void WriteInt(int32_t value);
    static void WriteLong(int64_t value);
    static void WriteDouble(double value);
    static void WriteFloat(float value);

    /// Sends what was written since the last send, on the active connection. Without a usable one the request is
    /// dropped, and the manager's `onSendInvalid` is raised at most every six seconds. Either way it uses up a send id.
    static void Send(std::string_view identity, std::string_view operation);
    /// The same for a finished frame.
    HOST_ONLY static void Send(const ByteStream& frame);
    /// Adds a request head in front of the one that the next send writes.
    static void MakeMessageBodyHead(std::string_view identity, std::string_view operation);
    /// Empties the receive stream and the request being written.
    static void Resert();
    /// The id that the next send will use.
    static int messageSendId();

    static std::string ReadString();
    static uint8_t ReadByte();
    static int ReadSize();
    /// True only for the byte 1.
    static bool ReadBool();
    static int16_t ReadShort();
    static uint16_t ReadUShort();
    static int32_t ReadInt();
    static int64_t ReadLong();
    static double ReadDouble();
    static float ReadFloat();
    static int ReadPos();

    /// What the readers above read: the stream of the connection that connected last, unless a script replaces it.
    static Ref<ByteStream> s_ReveiverByteStream();
    static void set_s_ReveiverByteStream(Ref<ByteStream> stream);
    HOST_ONLY static ByteStream& GetReceiverByteStream();

private:
    static void Encrypt(ByteStream& block, const ByteStream& plain);
    static int getMaskRandom();
};

} // namespace Network
