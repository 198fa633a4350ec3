/*
 * Moves numbers, sizes, text and raw bytes in and out of one growable buffer. A read goes through
 * Take, which advances the read position and has Storage check the range; a write first makes
 * room, then copies through Put, which advances the write position. The setters accept any
 * position, so the range is checked when a position is used, not when it is set. Growth can move
 * the storage, so a view taken earlier must not be used after a write.
 */
#include "network/ByteStream.h"

#include "engine/base/Error.h"
#include "engine/base/Utf8.h"

#include <bit>
#include <cstring>

using namespace Engine;

namespace Network {
namespace {

static_assert(std::endian::native == std::endian::little, "numbers are copied to the wire as they lie in memory");

constexpr int kLongSizeMark = 0xFF;
constexpr size_t kBytesPerTextRun = 200;
/// Far above any message, and low enough that a mistaken size does not exhaust the device.
constexpr int kLargestCapacity = 256 << 20;

// With a step of 512, a size of 1 gives 512, 513 gives 1024, and 0 stays 0.
size_t RoundUp(size_t size, size_t step) {
    return (size + step - 1) / step * step;
}

} // namespace

ByteStream::ByteStream(int capacity) {
    // Tested before the resize, which takes an unsigned size and would read a negative capacity as
    // a huge one.
    if (capacity < 0 || capacity > kLargestCapacity) Fail("ByteStream: the capacity {} is out of range", capacity);
    m_Buffer.resize(capacity);
}

template <class T> T ByteStream::Read() {
    T value;
    // Copied rather than cast, because the position in the buffer need not suit the alignment of
    // T.
    std::memcpy(&value, Take(sizeof(T)).data(), sizeof(T));
    return value;
}

template <class T> void ByteStream::Write(T value) {
    SafeSpace(sizeof(T));
    Put({reinterpret_cast<const uint8_t*>(&value), sizeof(T)});
}

int8_t ByteStream::ReadInt8() {
    return Read<int8_t>();
}

uint8_t ByteStream::ReadUint8() {
    return Read<uint8_t>();
}

int16_t ByteStream::ReadInt16() {
    return Read<int16_t>();
}

uint16_t ByteStream::ReadUint16() {
    return Read<uint16_t>();
}

int32_t ByteStream::ReadInt32() {
    return Read<int32_t>();
}

uint32_t ByteStream::ReadUint32() {
    return Read<uint32_t>();
}

int64_t ByteStream::ReadInt64() {
    return Read<int64_t>();
}

uint64_t ByteStream::ReadUint64() {
    return Read<uint64_t>();
}

float ByteStream::ReadFloat() {
    return Read<float>();
}

double ByteStream::ReadDouble() {
    return Read<double>();
}

int ByteStream::ReadSize() {
    const uint8_t first = ReadUint8();
    // The long form can give a negative size, which Take refuses when it is used for a string.
    return first == kLongSizeMark ? ReadInt32() : first;
}

std::string ByteStream::ReadString() {
    return Utf8::Sanitize(AsText(Take(ReadSize())));
}

void ByteStream::WriteInt8(int8_t value) {
    Write(value);
}

void ByteStream::WriteUint8(uint8_t value) {
    Write(value);
}

void ByteStream::WriteInt16(int16_t value) {
    Write(value);
}

void ByteStream::WriteUint16(uint16_t value) {
    Write(value);
}

void ByteStream::WriteInt32(int32_t value) {
    Write(value);
}

void ByteStream::WriteUint32(uint32_t value) {
    Write(value);
}

void ByteStream::WriteInt64(int64_t value) {
    Write(value);
}

void ByteStream::WriteUint64(uint64_t value) {
    Write(value);
}

void ByteStream::WriteFloat(float value) {
    Write(value);
}

void ByteStream::WriteDouble(double value) {
    Write(value);
}

void ByteStream::WriteSize(int size) {
    // 254 takes one byte; 255 would look like the mark, so it goes out as the mark and four more
    // bytes.
    if (size < kLongSizeMark) return WriteUint8(static_cast<uint8_t>(size));
    WriteUint8(kLongSizeMark);
    WriteInt32(size);
}

void ByteStream::WriteString(std::string_view text) {
    // Repaired before the size is written, since replacing bad bytes can change the length.
    if (!Utf8::IsValid(text)) return WriteString(Utf8::Sanitize(text));
    WriteSize(static_cast<int>(text.size()));
    SafeSpace(text.size());
    Put(AsBytes(text));
}

void ByteStream::WriteBytes(ByteView bytes, uint32_t offset, uint32_t size) {
    if (size_t(offset) + size > bytes.size())
        Fail("ByteStream: {} bytes at {} are out of range of the {} given", size, offset, bytes.size());
    // Must come before Space, whose unsigned subtraction would wrap to a huge number if the write
    // position lay past the storage.
    CheckRange(m_Writepos, 0);
    // Grows by twice the size written, not by cells: 300 bytes that do not fit add 600.
    if (Space() < size) Grow(size_t(size) * 2);
    Put(bytes.subspan(offset, size));
}

void ByteStream::WriteBytes(const ByteStream& stream, uint32_t offset, uint32_t size) {
    if (&stream != this) return WriteBytes(stream.m_Buffer, offset, size);
    // Growing would move the source.
    const Bytes copy = m_Buffer;
    WriteBytes(copy, offset, size);
}

void ByteStream::Clear() {
    // Only the positions go back; the old bytes stay in a storage that is not replaced.
    m_Readpos = m_Writepos = 0;
    if (m_Buffer.size() > BUFFER_MAX) m_Buffer = Bytes(BUFFER_MAX);
}

Bytes ByteStream::GetBuffer() const {
    const ByteView readable = Readable();
    return {readable.begin(), readable.end()};
}

std::string ByteStream::ToString() const {
    const ByteView readable = Readable();
    const size_t runs = readable.size() / kBytesPerTextRun;
    std::string text;
    // With 450 readable bytes there are two whole runs, so the text starts at index 399 and shows
    // the last 51.
    for (const uint8_t byte : readable.subspan(runs ? runs * kBytesPerTextRun - 1 : 0))
        text += fmt::format("{} ", byte);
    return text;
}

void ByteStream::adjustSize(int size) {
    if (size < 0) return;
    // The rounded size comes on top of the whole storage, whatever is still free: 600 bytes add
    // 1024.
    const size_t capacity = m_Buffer.size() + RoundUp(size, growthCell);
    if (capacity > max_message_size) Fail("序列化错误，数组过大 {}", capacity);
    m_Buffer.resize(capacity);
}

ByteView ByteStream::Readable() const {
    // Refuses a read position beyond the write position, for which Length would wrap.
    CheckRange(m_Readpos, int64_t(m_Writepos) - m_Readpos);
    return {m_Buffer.data() + m_Readpos, Length()};
}

std::span<uint8_t> ByteStream::Storage(int64_t offset, int64_t size) {
    CheckRange(offset, size);
    return {m_Buffer.data() + offset, static_cast<size_t>(size)};
}

ByteView ByteStream::Take(int size) {
    const int position = m_Readpos;
    // The sum is capped, because a size from the wire could push the position past the range of an
    // int. Storage then checks the old position with the full size.
    if (size > 0) m_Readpos = static_cast<int>(std::min<int64_t>(int64_t(position) + size, INT32_MAX));
    return Storage(position, size);
}

void ByteStream::Put(ByteView bytes) {
    // Checks nothing itself: the caller must have made room.
    std::ranges::copy(bytes, m_Buffer.begin() + m_Writepos);
    m_Writepos += static_cast<int>(bytes.size());
}

void ByteStream::SafeSpace(size_t size) {
    CheckRange(m_Writepos, 0);
    // Only the shortfall is rounded up: with 3 bytes free and 8 wanted, the storage grows by 512.
    if (Space() < size) Grow(RoundUp(size - Space(), growthCell));
}

void ByteStream::Grow(size_t extra) {
    const size_t capacity = m_Buffer.size() + extra;
    if (capacity > kLargestCapacity) Fail("ByteStream: the capacity {} is out of range", capacity);
    // Cut to the written part first, so that a move need not carry the rest. Anything placed after
    // the write position is lost here.
    m_Buffer.resize(m_Writepos);
    m_Buffer.resize(capacity);
}

void ByteStream::CheckRange(int64_t offset, int64_t size) const {
    // In 64 bits the sum of two int values cannot overflow. An empty range right at the end
    // passes.
    if (offset < 0 || size < 0 || offset + size > std::ssize(m_Buffer)) [[unlikely]]
        Fail("ByteStream: {} bytes at {} are out of range (capacity {})", size, offset, m_Buffer.size());
}

} // namespace Network
