/*
 * Takes client requests apart and builds the frames that go back, working on byte strings alone.
 * TakeRequest cuts one frame off the receive buffer, lifts the mask from its block and parses the
 * fields inside. On the way out, ReplyRecord, ErrorRecord and PushRecord build records that carry
 * their own length, and Frame puts a head before them. Both directions rest on FieldReader and
 * FieldWriter, whose methods mirror one another, so an encoding has to change in both.
 */
#include "tools/server/Wire.h"

#include "engine/base/Error.h"

#include <bit>

namespace Server {
namespace {

using Engine::Fail;

constexpr uint8_t kFrameMark = 0x12;
constexpr size_t kFrameHeadLength = 5;
constexpr int32_t kLongestBlock = 1 << 16;
constexpr size_t kMaskLength = 3;
constexpr uint8_t kLongSizeMark = 0xFF;

enum RecordType : uint8_t { kReply = 1, kPush = 4 };
enum ReplyState : uint8_t { kNormal = 0, kError = 2 };

// The first three bytes are masks, XORed over the rest in rotation, so plain bytes 0 and 3 share
// the first one. A block too short to hold them fails in Take.
std::string Unmask(std::string_view block) {
    FieldReader fields(block);
    const std::string_view masks = fields.Take(kMaskLength);
    std::string plain(fields.rest());
    for (size_t index = 0; index < plain.size(); ++index) plain[index] ^= masks[index % kMaskLength];
    return plain;
}

Request ParseRequest(std::string_view plain) {
    FieldReader fields(plain);
    const size_t announced = fields.Size();
    if (announced != fields.rest().size()) Fail("a block of {} bytes announces {}", fields.rest().size(), announced);
    const auto expect = [](int found, int wanted) {
        if (found != wanted) Fail("a request head holds {} in place of {}", found, wanted);
    };

    Request request;
    expect(fields.Byte(), 0);
    request.sendId = fields.Int();
    expect(fields.Byte(), 1);
    // Two statements, because C++ does not fix which operand of + is evaluated first, and the two
    // strings must be read in wire order.
    request.name = fields.String() + ".";
    request.name += fields.String();
    expect(fields.Int(), 0);
    expect(fields.Byte(), 0);
    request.body = fields.rest();
    return request;
}

std::string Record(const FieldWriter& content) {
    return FieldWriter().String(content.bytes()).bytes();
}

std::string Reply(int32_t sendId, ReplyState state, std::string_view payload) {
    return Record(FieldWriter().Byte(kReply).Int(sendId).Byte(state).Int(0).Byte(0).Raw(payload));
}

} // namespace

std::string_view FieldReader::Take(size_t count) {
    if (count > m_Rest.size()) Fail("a field of {} bytes has only {} left", count, m_Rest.size());
    const std::string_view taken = m_Rest.substr(0, count);
    m_Rest.remove_prefix(count);
    return taken;
}

uint8_t FieldReader::Byte() {
    return Take(1).front();
}

int32_t FieldReader::Int() {
    uint32_t value = 0;
    for (int shift = 0; shift < 32; shift += 8) value |= uint32_t(Byte()) << shift;
    return static_cast<int32_t>(value);
}

float FieldReader::Float() {
    return std::bit_cast<float>(Int());
}

size_t FieldReader::Size() {
    const uint8_t first = Byte();
    return first == kLongSizeMark ? static_cast<uint32_t>(Int()) : first;
}

std::string FieldReader::String() {
    return std::string(Take(Size()));
}

Point FieldReader::Position() {
    // Braces evaluate their items from left to right, which keeps x, y and z in wire order.
    return {Float(), Float(), Float()};
}

FieldWriter& FieldWriter::Raw(std::string_view bytes) {
    m_Bytes += bytes;
    return *this;
}

FieldWriter& FieldWriter::Byte(uint8_t value) {
    m_Bytes += static_cast<char>(value);
    return *this;
}

FieldWriter& FieldWriter::Int(int32_t value) {
    for (int shift = 0; shift < 32; shift += 8) Byte(static_cast<uint8_t>(value >> shift));
    return *this;
}

FieldWriter& FieldWriter::Float(float value) {
    return Int(std::bit_cast<int32_t>(value));
}

// Sizes up to 254 take one byte. From 255 on, the mark and four little-endian bytes follow: 300
// becomes FF 2C 01 00 00.
FieldWriter& FieldWriter::Size(size_t size) {
    return size < kLongSizeMark ? Byte(static_cast<uint8_t>(size))
                                : Byte(kLongSizeMark).Int(static_cast<int32_t>(size));
}

FieldWriter& FieldWriter::String(std::string_view text) {
    return Size(text.size()).Raw(text);
}

FieldWriter& FieldWriter::Position(const Point& point) {
    return Float(point.x).Float(point.y).Float(point.z);
}

std::optional<Request> TakeRequest(std::string& received) {
    if (received.size() < kFrameHeadLength) return std::nullopt;
    FieldReader fields(received);
    if (fields.Byte() != kFrameMark) Fail("a frame does not begin with its mark");
    const int32_t length = fields.Int();
    // Checked before waiting for the block, so that an absurd length fails at once and does not
    // leave the caller gathering bytes for it.
    if (length < 0 || length > kLongestBlock) Fail("a frame announces {} bytes", length);
    if (std::ssize(fields.rest()) < length) return std::nullopt;

    // Unmask returns a copy, which the erase below needs: it invalidates the views that `fields`
    // holds. The frame is gone before parsing, so a malformed request is not met again in the
    // buffer.
    const std::string plain = Unmask(fields.Take(length));
    received.erase(0, kFrameHeadLength + length);
    return ParseRequest(plain);
}

std::string ReplyRecord(int32_t sendId, std::string_view payload) {
    return Reply(sendId, kNormal, payload);
}

std::string ErrorRecord(int32_t sendId, std::string_view reason) {
    return Reply(sendId, kError, FieldWriter().String(reason).bytes());
}

// Unlike a reply, whose payload runs to the end of its record, a push gives its payload a length
// of its own.
std::string PushRecord(int number, std::string_view payload) {
    return Record(FieldWriter().Byte(kPush).Size(number).Byte(0).Byte(0).String(payload));
}

std::string Frame(std::string_view records) {
    return FieldWriter().Byte(kFrameMark).Int(static_cast<int32_t>(records.size())).Raw(records).bytes();
}

} // namespace Server
