/*
 * Downloads listed bundles from a local server that sends too much, breaks off, trickles or swaps
 * contents, and checks what is left on disk. Faults are set before Request starts a transfer, and
 * Finish steps until it is done. ExpectUntouched then looks at the stored copy and the temporary
 * part, and ExpectRepaired downloads once more to show that the failure doesn't stand in the way
 * of a later success.
 */
#include "assets/AssetBundleDownloader.h"
#include "assets/XAssetsFiles.h"
#include "assets/XWebFileClient.h"
#include "core/AssetDefine.h"
#include "engine/base/Files.h"
#include "engine/scene/Time.h"
#include "tests/support/AssetFixture.h"
#include "tests/support/DiskLimit.h"
#include "tests/support/HttpTestServer.h"

#include <gmock/gmock.h>

namespace {

using namespace AssetManagement;
using namespace Engine;
using testing::HasSubstr;
using Testing::HttpTestServer;
using Fault = HttpTestServer::Fault;
using State = AssetDownloader::State;

/// Letters that no archive shrinks, so that a bundle of them is about as large.
std::string Noise(size_t size) {
    // The fixed seed gives the same text on each run, and unsigned overflow just wraps. The first
    // state is 1664525 + 1013904223 = 1015568748, whose remainder by 26 is 12, so the text begins
    // with m. One of 26 letters carries at most 4.7 bits, which is why a megabyte of them stays
    // above half a megabyte.
    std::string text(size, ' ');
    uint32_t state = 1;
    for (char& letter : text) letter = char('a' + (state = state * 1664525 + 1013904223) % 26);
    return text;
}

/// A content server that turns against the downloads of listed bundles: "small.asset" and "other.asset" of about a
/// hundred bytes, and "large.asset" of over half a megabyte. Both of the client's addresses lead to it.
class UpdaterAttackTest : public Testing::AssetFixture {
public:
    UpdaterAttackTest() {
        ServeAssets({{"small/S.txt", "small"}, {"other/O.txt", "other"}, {"large/L.txt", Noise(1 << 20)}});
        // Slow clocks, so that no time-out comes between a busy machine and its server.
        Time::set_steppedDelta(0.0001);
    }

    HttpTestServer& server() { return assets().server(); }
    static Ref<XAssetsFiles::FileStruct> Listed(const std::string& name) {
        return (*XAssetsFiles::s_CurrentAssets->allFilesMap())[name];
    }
    static std::string Saved(const std::string& name) { return AssetDefine::ExternalSDCardsPath() + name; }
    std::string ServerCopy(const std::string& name) {
        return Files::ReadText(Paths::Join(assets().content().serverFolder(), name));
    }

    /// As the queues and the bundle loader ask for it.
    static Ref<AssetDownloader> Request(const std::string& name) {
        // The md5 handed over is the listed one, so another bundle's content under this name ends
        // in ErrorMd5.
        const auto file = Listed(name);
        return AssetBundleDownloader::GetAssetBundle(name, "", file->md5, file->md5, 0, -2);
    }
    Ref<AssetDownloader> Finish(Ref<AssetDownloader> downloader) {
        EXPECT_TRUE(StepUntil([&] { return downloader->IsDone(); }));
        return downloader;
    }

    /// What an attack must leave: the stored copy as it was, and no part of the new one.
    static void ExpectUntouched(const std::string& name, const std::string& stored) {
        // Pass "none" as the stored text when there must be no file.
        EXPECT_EQ(Files::Exists(Saved(name)) ? Files::ReadText(Saved(name)) : "none", stored);
        EXPECT_FALSE(Files::Exists(Saved(name + ".temp")));
    }
    void ExpectRepaired(const std::string& name) {
        // This takes back injected faults but not a replaced body: a test that called Serve must
        // serve the true copy again first.
        server().ClearFaults();
        EXPECT_EQ(Finish(Request(name))->state(), State::Done);
        EXPECT_TRUE(Files::ReadText(Saved(name)) == ServerCopy(name)) << name;
    }
};

TEST_F(UpdaterAttackTest, AFileThatKeepsComingIsCutOffAtItsListedSize) {
    const int32_t size = Listed("large.asset")->size;
    ASSERT_GT(size, 256 << 10) << "more than a transfer's piece";
    // The first body goes on without end, the second is the whole bundle and eight bytes more.
    // Both must stop at the listed size with the old copy still in place.
    const std::function<void()> attacks[] = {
        [&] { server().Inject("/large.asset", Fault::Endless(), HttpTestServer::kAlways); },
        [&] { server().Serve("/large.asset", ServerCopy("large.asset") + "and more"); },
    };
    Files::WriteText(Saved("large.asset"), "old");
    for (const auto& attack : attacks) {
        attack();
        {
            // A write beyond the listed size would fail on this limit with another error.
            const Testing::DiskLimit limit(size);
            const auto failed = Finish(Request("large.asset"));
            EXPECT_EQ(failed->state(), State::Error);
            EXPECT_THAT(failed->Error(), HasSubstr(Format("longer than the {0} bytes expected", size)));
        }
        ExpectUntouched("large.asset", "old");
        server().ClearFaults();
        server().Serve("/large.asset", ServerCopy("large.asset"));
    }
    EXPECT_EQ(server().RequestCount("/large.asset"), 4) << "each attack is tried once more";
    ExpectRepaired("large.asset");
}

TEST_F(UpdaterAttackTest, AConnectionThatEndsAtAnyByteLeavesTheStoredFileAndNoPart) {
    const int32_t size = Listed("small.asset")->size;
    Files::WriteText(Saved("small.asset"), "old");
    for (const auto& [name, end] : {std::pair{"cut", &Fault::Cut}, std::pair{"reset", &Fault::Reset}}) {
        // Offset 0 ends the connection before the first byte of the body, and size itself is left
        // out because the file would then be complete. The fault stays on for the retry, which
        // would otherwise succeed.
        for (int32_t offset = 0; offset < size; ++offset) {
            SCOPED_TRACE(Format("{0} at {1} of {2}", name, offset, size));
            server().ClearFaults();
            server().Inject("/small.asset", end(size_t(offset)), HttpTestServer::kAlways);
            const auto failed = Finish(Request("small.asset"));
            ASSERT_EQ(failed->state(), State::Error);
            ASSERT_THAT(failed->Error(), HasSubstr("OnDownloadFileCompleted 85"));
            ExpectUntouched("small.asset", "old");
        }
    }
    ExpectRepaired("small.asset");
}

TEST_F(UpdaterAttackTest, AByteASecondKeepsADownloadAliveAndTenSecondsWithoutOneEndTheAttempt) {
    const int32_t size = Listed("small.asset")->size;
    server().Inject("/small.asset", Fault::Trickle());
    const auto downloader = Request("small.asset");
    // Ten steps of 0.1 are one second of engine time. The small delta is put back so that waiting
    // for the server adds next to nothing.
    const auto oneSecond = [&] {
        Time::set_steppedDelta(0.1);
        Step(10);
        Time::set_steppedDelta(0.0001);
    };
    // Far longer than a time-out in all, but never without a byte for long.
    const int32_t trickled = size / 2;
    ASSERT_GT(trickled, 3 * XWebFileClient::TIME_OUT_VALUE);
    for (int32_t byte = 1; byte <= trickled; ++byte) {
        // The first byte comes by itself, and Release lets the next one through. A new byte starts
        // the time-out afresh, so the whole may take more than three times its length.
        if (byte > 1) server().Release();
        ASSERT_TRUE(StepUntil([&] { return downloader->bytesReceived == byte; })) << byte;
        oneSecond();
    }
    EXPECT_EQ(server().RequestCount("/small.asset"), 1);
    EXPECT_NEAR(downloader->GetProgress(), 0.5, 0.02);
    EXPECT_FALSE(Files::Exists(Saved("small.asset")));

    // The loop above ended with one silent second. With a limit of 10 this adds seconds 2 to 9,
    // nine in all, and no second request may come yet. The two seconds after it pass the limit.
    for (int second = 2; second < XWebFileClient::TIME_OUT_VALUE; ++second) oneSecond();
    EXPECT_EQ(server().RequestCount("/small.asset"), 1);
    oneSecond();
    oneSecond();
    EXPECT_TRUE(StepUntil([&] { return server().RequestCount("/small.asset") == 2; }));
    EXPECT_EQ(Finish(downloader)->state(), State::Done);
    EXPECT_TRUE(Logged("下载超时重试修复"));
    EXPECT_TRUE(Files::ReadText(Saved("small.asset")) == ServerCopy("small.asset"));
}

// Both archives are whole, just under each other's name, so the md5 is what gives them away: the
// state is ErrorMd5, not Error. Both are requested before either is stepped to its end.
TEST_F(UpdaterAttackTest, ArchivesSwappedBetweenTwoNamesAreNeverPlaced) {
    const std::string small = ServerCopy("small.asset"), other = ServerCopy("other.asset");
    server().Serve("/small.asset", other);
    server().Serve("/other.asset", small);
    const auto failures = {Request("small.asset"), Request("other.asset")};
    for (const auto& failed : failures) {
        Finish(failed);
        EXPECT_EQ(failed->state(), State::ErrorMd5);
        EXPECT_THAT(failed->Error(), HasSubstr("md5 error"));
    }
    for (const char* name : {"small.asset", "other.asset"}) ExpectUntouched(name, "none");

    server().Serve("/small.asset", small);
    server().Serve("/other.asset", other);
    for (const char* name : {"small.asset", "other.asset"}) ExpectRepaired(name);
}

} // namespace
