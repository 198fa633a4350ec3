/*
 * Pins down the byte stream that network messages are built on: its encodings, the way its storage
 * grows and shrinks, and its bounds checks. Values are appended at a write position and taken from
 * a read position, and scripts can set both, so every misuse tried here has to end in a Lua error.
 */
#include "tests/support/LuaFixture.h"

#include <gmock/gmock.h>

namespace {

using ByteStreamTest = Testing::LuaFixture;

TEST_F(ByteStreamTest, WritesAndReadsTheWireEncodings) {
    // Numbers are little-endian. A size below 255 takes one byte; from 255 on, a 255 byte comes
    // first and four bytes follow, so 2000 becomes FF D0 07 00 00. String sizes count bytes, not
    // characters. Starting with 4 bytes of storage makes the longer values grow it.
    RunLua(R"(
        local long = ("x"):rep(2000)
        for _, case in ipairs {
            {"Int8", -1, "\xFF"}, {"Uint16", 0xFFFE, "\xFE\xFF"}, {"Int16", -2, "\xFE\xFF"},
            {"Uint32", 0xFFFFFFFE, "\xFE\xFF\xFF\xFF"}, {"Int64", math.maxinteger, string.pack("<i8", math.maxinteger)},
            {"Float", 1, "\0\0\x80\x3F"}, {"Double", 0.1, string.pack("<d", 0.1)},
            {"Size", 254, "\xFE"}, {"Size", 255, "\xFF\xFF\0\0\0"},
            {"String", "", "\0"}, {"String", "é", "\2é"}, {"String", long, "\xFF\xD0\7\0\0" .. long},
        } do
            local stream = Host.Network.ByteStream(4)
            stream["Write" .. case[1]](stream, case[2])
            assert(stream:GetBuffer() == case[3], case[1])
            assert(stream["Read" .. case[1]](stream) == case[2] and stream:Length() == 0, case[1])
        end
        local stream = Host.Network.ByteStream()
        stream:WriteBytes("-\2a\xFF", 1, 3)
        assert(stream:ToString() == "2 97 255 " and stream:ReadString() == "a\u{FFFD}")
        assert(stream:ReadInt32() == 0, "a read past the write position stays inside the storage")
    )");
}

TEST_F(ByteStreamTest, GrowsAndShrinksByItsRules) {
    // WriteInt32 grows the storage through a multiple of 512, giving 2 + 512, while WriteBytes
    // adds twice its count: 514 + 1200, then 1714 + 3000. When the stream is its own source, the
    // old content must survive the growth. Clear cuts 10858 bytes back to 5840 but keeps 4714.
    RunLua(R"(
        local stream = Host.Network.ByteStream(2)
        stream:WriteInt32(1);                       assert(#stream.buffer == 514)
        stream:WriteBytes(("x"):rep(600), 0, 600);  assert(#stream.buffer == 1714)
        stream:WriteBytes(stream, 0, 1500);         assert(stream:GetBuffer():sub(605, 609) == "\1\0\0\0x")
        stream:Clear();                             assert(stream:Space() == 4714)
        stream:adjustSize(5836);                    assert(#stream.buffer == 4714 + 6144)
        stream:Clear();                             assert(#stream.buffer == 5840)
        stream:WriteBytes(("\1"):rep(450), 0, 450); assert(stream:ToString() == ("1 "):rep(51))
        full = Host.Network.ByteStream(512)
        full:adjustSize(1048576 - 512)
    )");
    // Exactly 1048576 bytes are still allowed; one more byte asks for another 512.
    EXPECT_THAT(LuaError("full:adjustSize(1)"), testing::HasSubstr("序列化错误，数组过大 1049088"));
}

TEST_F(ByteStreamTest, RefusesToLeaveItsStorage) {
    // The positions near 0x7FFFFFFF would wrap round if the width were simply added to a 32-bit
    // integer, and a size of -1 would pass a check that looks only at the upper end.
    for (const char* misuse :
         {"s.readpos = 6; s:ReadInt32()", "s.readpos = -1; s:ReadUint8()", "s.readpos = 0x7FFFFFFF; s:ReadInt64()",
          "s.writepos = -1; s:WriteUint8(1)", "s.writepos = 0x7FFFFFFF; s:WriteInt64(1)",
          "s.readpos = 3; s:GetBuffer()", "s:WriteUint8(255); s:WriteInt32(-1); s:ReadString()",
          "s:WriteSize(0x7FFFFFFF); s:ReadString()", "s:WriteBytes('abc', 0xFFFFFFFF, 2)",
          "Host.Network.ByteStream(-1)"}) {
        EXPECT_THAT(LuaError(std::string("local s = Host.Network.ByteStream(8); ") + misuse),
                    testing::HasSubstr("out of range"))
            << misuse;
    }
}

} // namespace
