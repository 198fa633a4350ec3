#pragma once

#include "engine/base/Bytes.h"
#include "engine/base/Ref.h"

#include <string>

namespace Network {

/// A growable buffer with a read and a write position, in the encodings of the game-server protocol: little-endian
/// numbers, the Size (one byte below 255, else 0xFF and an Int32) and the String (a Size and UTF-8 bytes).
///
/// Reads do not look at the write position. One that leaves the storage throws, with the read position already moved.
class ByteStream : public Engine::Counted {
public:
    /// The default capacity, and the most that Clear keeps.
    static constexpr int BUFFER_MAX = 5840;

    explicit ByteStream(int capacity = BUFFER_MAX);

    int readpos() const { return m_Readpos; }
    void set_readpos(int position) { m_Readpos = position; }
    int writepos() const { return m_Writepos; }
    void set_writepos(int position) { m_Writepos = position; }
    /// The whole storage, until it next grows or shrinks.
    Engine::ByteView buffer() const { return m_Buffer; }

    int8_t ReadInt8();
    uint8_t ReadUint8();
    int16_t ReadInt16();
    uint16_t ReadUint16();
    int32_t ReadInt32();
    uint32_t ReadUint32();
    int64_t ReadInt64();
    uint64_t ReadUint64();
    float ReadFloat();
    double ReadDouble();
    int ReadSize();
    /// Bytes that are not UTF-8 become U+FFFD.
    std::string ReadString();

    void WriteInt8(int8_t value);
    void WriteUint8(uint8_t value);
    void WriteInt16(int16_t value);
    void WriteUint16(uint16_t value);
    void WriteInt32(int32_t value);
    void WriteUint32(uint32_t value);
    void WriteInt64(int64_t value);
    void WriteUint64(uint64_t value);
    void WriteFloat(float value);
    void WriteDouble(double value);
    void WriteSize(int size);
    void WriteString(std::string_view text);
    void WriteBytes(Engine::ByteView bytes, uint32_t offset, uint32_t size);
    /// `offset` counts from the start of the other stream's storage.
    void WriteBytes(const ByteStream& stream, uint32_t offset, uint32_t size);

    /// The storage that lies after the write position.
    uint32_t Space() const { return static_cast<uint32_t>(m_Buffer.size()) - m_Writepos; }
    /// The number of readable bytes.
    uint32_t Length() const { return m_Writepos - m_Readpos; }
    void Clear();
    /// A copy of the readable bytes.
    Engine::Bytes GetBuffer() const;
    /// The readable bytes in decimal; of a long stream only the last run of up to 200.
    std::string ToString() const;
    /// Adds room for `size` bytes, in whole cells. Throws when the storage would pass 1 MiB.
    void adjustSize(int size);

    HOST_ONLY Engine::ByteView Readable() const;
    /// A range of the storage, to be filled or changed in place. Throws when it lies outside.
    HOST_ONLY std::span<uint8_t> Storage(int64_t offset, int64_t size);

private:
    static constexpr int growthCell = 512;
    static constexpr int max_message_size = 1 << 20;

    template <class T> T Read();
    template <class T> void Write(T value);
    Engine::ByteView Take(int size);
    void Put(Engine::ByteView bytes);
    void SafeSpace(size_t size);
    void Grow(size_t extra);
    void CheckRange(int64_t offset, int64_t size) const;

    int m_Readpos = 0;
    int m_Writepos = 0;
    Engine::Bytes m_Buffer;
};

} // namespace Network
