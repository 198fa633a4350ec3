/*
 * Tests the helpers that turn bytes into other forms and put them on disk: digests, encodings,
 * addresses, encryption, signatures, compression and files. Published values or round trips fix
 * the good results, while damaged, cut or malformed input must throw, or return false where a
 * signature is verified. The file tests work in temporary folders and list them afterwards, so
 * leftovers count as failures too. The stamp test holds the engine's shared clock and has to
 * release it at its end.
 */
#include "engine/base/Crypto.h"
#include "engine/base/DateTime.h"
#include "engine/base/Digest.h"
#include "engine/base/Encoding.h"
#include "engine/base/Error.h"
#include "engine/base/Files.h"
#include "engine/base/Folders.h"
#include "engine/base/Zlib.h"
#include "tests/support/TempFolder.h"

#include <sys/wait.h>
#include <unistd.h>

#include <gmock/gmock.h>

namespace Engine {
namespace {

using namespace std::string_literals;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;
using testing::UnorderedElementsAre;

TEST(Digest, MatchesThePublishedValues) {
    EXPECT_EQ(Md5::Of(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(Md5::Of("abc"), "900150983cd24fb0d6963f7d28e17f72");
    // The earlier result is passed on as the start of the next piece, and an empty piece changes
    // nothing, so the three calls equal one over "123456789".
    EXPECT_EQ(Crc32(AsBytes("6789"), Crc32({}, Crc32(AsBytes("12345")))), 0xCBF43926);

    const Testing::TempFolder folder;
    Files::WriteText(folder / "million", std::string(1'000'000, 'a'));
    EXPECT_EQ(Md5::OfFile(folder / "million"), "7707d6ae4e027c70eea2a935c2296f21");
    // A folder can be opened like a file on some systems, so it must fail rather than give the
    // digest of no bytes.
    EXPECT_THROW(Md5::OfFile(folder.path()), Error);
}

TEST(Encoding, RoundTripsAndRefusesMalformedText) {
    for (const auto& [plain, encoded] : {std::pair{"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}}) {
        EXPECT_EQ(Base64::Encode(AsBytes(plain)), encoded);
        // A line break after the text is accepted, as files and command-line tools often add one.
        EXPECT_EQ(AsText(Base64::Decode(encoded + "\r\n"s)), plain);
    }
    // Missing padding, too much padding, data after padding, a foreign character and padding alone
    // are each refused.
    for (const char* text : {"Zg", "Z===", "Zg==Zg==", "Z!==", "=="}) EXPECT_THROW(Base64::Decode(text), Error) << text;
    // An odd length, a letter beyond f and a sign are errors; a general number parser would accept
    // "-1".
    for (const char* text : {"abc", "0g", "-1"}) EXPECT_THROW(Hex::Decode(text), Error) << text;
    EXPECT_EQ(Url::Escape("a é/~"), "a%20%C3%A9%2F~");
    // A plus becomes a space and either case of hex digits works, but the broken escapes %zz and
    // %4 stay as they are.
    EXPECT_EQ(Url::Unescape("a+%c3%A9%2B%zz%4"), "a é+%zz%4");
}

TEST(Url, JoinsAnAddressAndAPathWithExactlyOneSlash) {
    for (const auto& [address, path] : {std::pair{"http://a/cdn", "ui/b.asset"},
                                        {"http://a/cdn/", "ui/b.asset"},
                                        {"http://a/cdn/", "/ui/b.asset"},
                                        {"http://a/cdn//", "//ui/b.asset"}})
        EXPECT_EQ(Url::Join(address, path), "http://a/cdn/ui/b.asset") << address << " + " << path;
    // Slashes are trimmed only where the two parts meet; a double slash inside the path is kept.
    EXPECT_EQ(Url::Join("http://a/cdn/", "ui//b.asset"), "http://a/cdn/ui//b.asset");
}

TEST(Url, AFreshnessStampHoldsTheDateAndTheHourOfTheDayAndNeverRepeats) {
    // With the clock held, repeated calls fall in the same second, which forces the counter to
    // appear.
    DateTime::HoldClock(true);
    const std::string first = Url::FreshnessStamp();
    EXPECT_EQ(first, DateTime::utcNow().ToString("yyyyMMddHHmmss"));
    EXPECT_EQ(Url::FreshnessStamp(), first + "-1");
    DateTime::AdvanceClock(-3600);
    // After the clock goes back an hour the stamp keeps the later time and counts on, so it cannot
    // repeat one already given.
    EXPECT_EQ(Url::FreshnessStamp(), first + "-2");
    // Half a day on and a month on are later stamps, as a 12-hour clock without the month would not give.
    for (const double seconds : {3600.0 + 12 * 3600, 31 * 86400.0}) {
        DateTime::AdvanceClock(seconds);
        const std::string stamp = Url::FreshnessStamp();
        EXPECT_EQ(stamp, DateTime::utcNow().ToString("yyyyMMddHHmmss"));
        // Comparing as text works because the fields have fixed widths and run from year to
        // second.
        EXPECT_GT(stamp, first);
    }
    DateTime::HoldClock(false);
}

TEST(AesEcb, MatchesThePublishedValueAndChecksThePadding) {
    const Bytes key = Hex::Decode("000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f");
    const Bytes plain = Hex::Decode("00112233445566778899aabbccddeeff");
    const Bytes cipher = AesEcb::Encrypt(key, plain);
    // Padding is added even to a whole block, so 16 bytes become 32. Without it, decryption could
    // not tell data from padding.
    ASSERT_EQ(cipher.size(), 32u);
    EXPECT_EQ(Hex::Encode(ByteView(cipher).first(16)), "8ea2b7ca516745bfeafc49904b496089");
    EXPECT_EQ(AesEcb::Decrypt(key, cipher), plain);
    EXPECT_EQ(AesEcb::Decrypt(key, AesEcb::Encrypt(key, {})), Bytes());
    // The first block alone decrypts to the plain bytes, whose last byte, 0xff, is no possible
    // padding length for a block of 16.
    EXPECT_THROW(AesEcb::Decrypt(key, ByteView(cipher).first(16)), Error);
    EXPECT_THROW(AesEcb::Encrypt(AsBytes("short"), plain), Error);
}

TEST(Signature, HoldsOnlyForTheSameKeyPathAndBytes) {
    const SigningKeys keys = SigningKeys::Generate();
    const Bytes signature = Signature::Sign(keys.privateKey, "00/a", AsBytes("code"));
    EXPECT_TRUE(Signature::Verify(keys.publicKey, "00/a", AsBytes("code"), signature));
    EXPECT_FALSE(Signature::Verify(keys.publicKey, "00/a", AsBytes("cove"), signature));
    EXPECT_FALSE(Signature::Verify(keys.publicKey, "00/b", AsBytes("code"), signature));
    // Path and bytes joined give the same text as in the signed pair, so this fails only if the
    // signature also covers where the path ends.
    EXPECT_FALSE(Signature::Verify(keys.publicKey, "00/ac", AsBytes("ode"), signature));
    EXPECT_FALSE(Signature::Verify(SigningKeys::Generate().publicKey, "00/a", AsBytes("code"), signature));
    // An empty key or signature gives false, not an exception.
    EXPECT_FALSE(Signature::Verify({}, "00/a", AsBytes("code"), signature));
    EXPECT_FALSE(Signature::Verify(keys.publicKey, "00/a", AsBytes("code"), {}));
}

TEST(Zlib, RoundTripsAndRefusesDamagedOrOversizedStreams) {
    const Bytes plain(100'000, 'x');
    const Bytes stream = Zlib::Deflate(plain);
    EXPECT_EQ(Zlib::Inflate(stream), plain);
    EXPECT_THROW(Zlib::Inflate({}), Error);
    EXPECT_THROW(Zlib::Inflate(AsBytes("plain text")), Error);
    EXPECT_THROW(Zlib::Inflate(ByteView(stream).first(stream.size() - 1)), Error);
    // The second argument limits the inflated size, so a small stream cannot expand without bound;
    // one byte below the true size is already too little.
    EXPECT_THROW(Zlib::Inflate(stream, plain.size() - 1), Error);
}

TEST(Files, WritesReplaceWholeFilesOrLeaveNothing) {
    const Testing::TempFolder folder;
    Files::WriteText(folder / "a/b/c.txt", "a long first text");
    // The shorter text must leave nothing of the longer one behind, and reading drops the byte
    // order mark at its start.
    Files::WriteText(folder / "a/b/c.txt", "\xEF\xBB\xBFshort");
    Files::AppendText(folder / "a/b/c.txt", "!");
    // Neither d nor f exists yet: copying and moving create the folders they need.
    Files::Copy(folder / "a/b/c.txt", folder / "d/e");
    Files::Move(folder / "d/e", folder / "f/g");
    EXPECT_EQ(Files::ReadText(folder / "f/g"), "short!");

    EXPECT_THAT([&] { Files::WriteText(folder / "a/b", "over a folder"); }, ThrowsMessage<Error>(HasSubstr("a/b")));
    EXPECT_THAT([&] { Files::ReadBytes(folder / "none"); }, ThrowsMessage<Error>(HasSubstr("none")));
    // A system call would stop at the zero byte and delete f/g itself. The sync check that follows
    // shows that the file is still there.
    EXPECT_THROW(Files::Delete(folder / "f/g\0.png"s), Error);
    // A worker may sync a file that another thread has just deleted.
    EXPECT_TRUE(Files::SyncIfPresent(folder / "f/g"));
    EXPECT_FALSE(Files::SyncIfPresent(folder / "none"));
    EXPECT_THAT([&] { Files::Sync(folder / "none"); }, ThrowsMessage<Error>(HasSubstr("cannot sync")));
    // The list covers subfolders and names files only. It also shows that the failed write over a
    // folder left no draft.
    EXPECT_THAT(Files::List(folder.path()), ElementsAre("a/b/c.txt", "f/g"));
}

TEST(Files, AWriteRemovesTheDraftsInItsFolderThatNoRunningProcessCanStillBeWriting) {
    const Testing::TempFolder folder;
    Files::CreateFolder(folder / "b");
    const pid_t ended = fork();
    // _exit ends the child without running the test program's exit handlers or flushing its copied
    // buffers.
    if (ended == 0) _exit(0);
    // Waiting also frees the child's process id; until then the ended child would still count as
    // existing.
    ASSERT_EQ(waitpid(ended, nullptr, 0), ended);
    int count = 0;
    // A draft's name carries its target, its writer's process id and a number, which keeps two
    // drafts of one writer apart.
    const auto draft = [&](const std::string& name, pid_t writer) {
        const std::string path = folder / fmt::format("{}.{}-{}.partial", name, writer, count++);
        File(path, File::Mode::Write).Close();
        return path;
    };
    const std::string ofEnded = draft("a.json", ended), ofThis = draft("a.json", getpid()),
                      ofParent = draft("a.json", getppid()), ofEarlierHolder = draft("a.json", getpid()),
                      ofAnotherFile = draft("b.json", ended), ofAnotherFolder = draft("b/a.json", ended);
    File(folder / "a-1.partial", File::Mode::Write).Close();
    // The id was this process's, but the draft is older than this process.
    std::filesystem::last_write_time(ofEarlierHolder,
                                     std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));

    // This write clears drafts of any target in its own folder if the writer has ended or the
    // draft predates the process now holding that id. Drafts of live processes, other name
    // patterns and subfolders stay.
    Files::WriteDurably(folder / "a.json", AsBytes("{}"));
    EXPECT_THAT(Files::List(folder.path()),
                UnorderedElementsAre("a.json", "a-1.partial", Paths::Name(ofThis), Paths::Name(ofParent),
                                     "b/" + Paths::Name(ofAnotherFolder)));
    EXPECT_FALSE(Files::Exists(ofEnded) || Files::Exists(ofEarlierHolder) || Files::Exists(ofAnotherFile));
}

TEST(Files, ReportsAFullDisk) {
    File file("/dev/full", File::Mode::Write);
    // These few bytes stay in the buffer, so the device's refusal appears only on closing. A
    // caller who skips Close could miss it.
    file.Write(AsBytes("buffered"));
    EXPECT_THAT([&] { file.Close(); }, ThrowsMessage<Error>(HasSubstr("No space")));
}

TEST(Files, ConfinesOutsideNames) {
    // Dots count only as whole path parts, so "c..d" is an ordinary name.
    EXPECT_EQ(Files::Confine("/root/", "a//./b/../c..d"), "/root/a/c..d");
    // Refused are names that are empty, absolute, contain a zero byte, mean the root itself or
    // step outside it, even if they come back as "../root/a" does. The s suffix keeps the text
    // after the zero byte.
    for (const std::string& name : {""s, "/etc"s, "."s, "./"s, ".."s, "a/.."s, "a/../../b"s, "../root/a"s, "a\0b"s}) {
        EXPECT_THROW(Files::Confine("/root", name), Error) << name;
        EXPECT_FALSE(Files::IsPlain(name)) << name;
    }
    EXPECT_TRUE(Files::IsPlain("a/c..d"));
    // Confine could tidy these, but a plain name must already be in its shortest form, so that one
    // file has one name.
    for (const char* name : {"a//c", "a/./c", "a/b/../c", "a/c/"}) EXPECT_FALSE(Files::IsPlain(name)) << name;
    // Parent steps cannot climb above the storage folder, and the final slash survives.
    EXPECT_EQ(Folders::DevicePath("/sdcard/../../DCIM/"), Folders::storage() + "/DCIM/");
}

} // namespace
} // namespace Engine
