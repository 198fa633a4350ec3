/*
 * Runs the downloaders against a local HTTP server that answers at a main and a spare address,
 * spoils answers on demand and records the requests. A test serves a body, asks for it by name and
 * steps frames until the downloader is done, then compares its state and error with the stored
 * file and the request log. Time advances by a set amount per frame, so a time-out is brought on
 * by raising that amount, not by waiting.
 */
#include "assets/AssetBundleDownloader.h"
#include "assets/AssetDownloadManager.h"
#include "assets/AssetFileDownloader.h"
#include "core/AssetDefine.h"
#include "engine/base/Digest.h"
#include "engine/base/Files.h"
#include "engine/net/HttpRequest.h"
#include "engine/scene/Time.h"
#include "tests/support/AssetFixture.h"
#include "tests/support/DiskLimit.h"
#include "tests/support/HttpTestServer.h"

#include <gmock/gmock.h>

namespace {

using namespace AssetManagement;
using namespace Engine;
using testing::ElementsAre;
using testing::HasSubstr;
using Testing::HttpTestServer;
using testing::IsEmpty;
using testing::MatchesRegex;
using Fault = HttpTestServer::Fault;
using State = AssetDownloader::State;

class DownloadTest : public Testing::AssetFixture {
public:
    DownloadTest() {
        ServeAssets({{"texts/A.txt", "a"}});
        // The spare address is a path on the same server, so a single request log shows in which
        // order both were asked.
        AssetDefine::RemoteSpareUrls->items = {server().Url("/spare")};
        // Slow clocks, so that no time-out comes between a busy machine and its server.
        Time::set_steppedDelta(0.0001);
    }

    HttpTestServer& server() { return assets().server(); }
    static Ref<AssetDownloadManager> manager() { return AssetDownloadManager::Instance(); }
    static std::string Saved(const std::string& name) { return AssetDefine::ExternalSDCardsPath() + name; }

    /// Offers the body at both addresses, and requests it.
    Ref<AssetDownloader> Request(const std::string& name, int priority = 0) {
        for (const char* base : {"/", "/spare/"}) server().Serve(base + name, body);
        // The hash is taken from the body being served, so only a fault can cause a mismatch. A
        // test that changes the body has to do so before this call. The "7" reappears in the
        // request as "?v=7".
        return AssetBundleDownloader::GetAssetBundle(name, "", Md5::Of(body), "7", 0, priority);
    }
    // With kAlways the fault lasts until ClearFaults, whereas an Inject without a count is used up
    // by one request.
    void Spoil(const std::string& name, Fault fault) {
        for (const char* base : {"/", "/spare/"}) server().Inject(base + name, fault, HttpTestServer::kAlways);
    }
    Ref<AssetDownloader> Finish(Ref<AssetDownloader> downloader) {
        // An expectation, not an assertion: a downloader that does not finish in time is still
        // returned, and the caller's checks then run on its unfinished state.
        EXPECT_TRUE(StepUntil([&] { return downloader->IsDone(); }));
        return downloader;
    }
    std::vector<std::string> Targets() {
        std::vector<std::string> targets;
        for (const auto& request : server().Requests()) targets.push_back(request.target);
        return targets;
    }

    // Longer than the 5000 and 1000 bytes after which the Cut and Stall faults stop, so these
    // strike in mid-transfer.
    std::string body = std::string(100'000, 'x');
};

TEST_F(DownloadTest, AFaultIsRetriedOnceAtTheSpareAddressAndNeverTouchesTheStoredFile) {
    struct Case {
        std::string name;
        Fault fault;
        State state;
        std::string error;
    };
    const std::string transferError = "XWebFileClient::OnDownloadFileCompleted 85 url:" + server().Url("/spare/");
    // The first three faults end in a transfer error that names the spare address, the last one
    // tried. Wrong bytes arrive complete and fail only at the hash, hence the separate state.
    for (const Case& one : {Case{"missing", Fault::Status(404), State::Error, transferError},
                            Case{"broken", Fault::Status(500), State::Error, transferError},
                            Case{"cut", Fault::Cut(5000), State::Error, transferError},
                            Case{"wrong", Fault::WrongBytes(), State::ErrorMd5, "md5 error url:"}}) {
        SCOPED_TRACE(one.name);
        Files::WriteText(Saved(one.name), "old");
        Spoil(one.name, one.fault);
        const auto failed = Finish(Request(one.name));
        EXPECT_EQ(failed->state(), one.state);
        EXPECT_THAT(failed->Error(), HasSubstr(one.error));
        EXPECT_EQ((*manager()->AllError())[one.name], failed->Error());
        // The sum over both addresses is the first attempt plus one retry.
        EXPECT_EQ(server().RequestCount("/" + one.name) + server().RequestCount("/spare/" + one.name), 2);
        EXPECT_EQ(Files::ReadText(Saved(one.name)), "old");

        // Now only the first answer from the main address is bad, so the spare one repairs the
        // download, and the success also removes the name from AllError.
        server().ClearFaults();
        server().Inject("/" + one.name, one.fault);
        EXPECT_EQ(Finish(Request(one.name))->state(), State::Done);
        EXPECT_TRUE(Files::ReadText(Saved(one.name)) == body);
        EXPECT_FALSE(Files::Exists(Saved(one.name + ".temp")));
        EXPECT_EQ(manager()->AllError()->Count(), 0);
    }
    EXPECT_TRUE(Logged("成功修复下载文件"));
    EXPECT_EQ(manager()->downloadTotalCount(), 4);
}

TEST_F(DownloadTest, WithoutASpareAddressARetryAsksTheMainOneWithAStampAndNoErrorIsLogged) {
    AssetDefine::RemoteSpareUrls->Clear();
    server().Inject("/a", Fault::WrongBytes());
    EXPECT_EQ(Finish(Request("a"))->state(), State::Done);
    // The retry goes to the same path, but a 14-digit stamp replaces the version, which makes it a
    // different URL to a cache on the way.
    EXPECT_THAT(Targets(), ElementsAre("/a?v=7", MatchesRegex("/a\\?v=[0-9]{14}(-[0-9]+)?")));
    EXPECT_FALSE(TakeError("RemoteSpareUrls.Count"));
}

TEST_F(DownloadTest, AStalledTransferIsGivenUpAfterFiveAttemptsOfTenSeconds) {
    server().Inject("/a", Fault::Stall(1000));
    // The order of the two faults matters: the first request uses up the stall after 1000 bytes,
    // and those after it meet silence.
    Spoil("a", Fault::Silence());
    const auto downloader = Request("a");
    ASSERT_TRUE(StepUntil([&] { return downloader->bytesReceived == 1000; }));
    for (size_t attempts = 1; attempts <= 5; ++attempts) {
        Time::set_steppedDelta(0.0001);
        ASSERT_TRUE(StepUntil([&] { return Targets().size() == attempts; }));
        // 75 steps of 0.1 s make 7.5 s, which the attempt must survive. The single step of 3 s
        // takes it to 10.5 s, past the limit. The tiny delta at the top of the loop keeps the
        // clock almost still until the next request has arrived.
        Time::set_steppedDelta(0.1);
        Step(75);
        EXPECT_EQ(Targets().size(), attempts);
        EXPECT_FALSE(downloader->IsDone());
        Time::set_steppedDelta(3);
        Step();
    }
    // A count of 4 means four repairs after the first attempt, five requests in all, alternating
    // between the two addresses.
    EXPECT_EQ(downloader->Error(),
              "XWebFileClient::Update timeout url:" + server().Url("/a?v=7") + " timeoutErrRepairCount:4");
    EXPECT_THAT(Targets(), ElementsAre("/a?v=7", "/spare/a?v=7", "/a?v=7", "/spare/a?v=7", "/a?v=7"));
    EXPECT_FALSE(Files::Exists(Saved("a")));
    EXPECT_TRUE(Logged("下载超时"));
    TakeError("下载超时");
}

TEST_F(DownloadTest, AFullDiskIsAnErrorAndLeavesNoFile) {
    // One million bytes more than the disk limit below allows; resized before Request, so that the
    // hash matches the longer body.
    body.resize(9'000'000, 'y');
    const Testing::DiskLimit limit(8'000'000);
    EXPECT_THAT(Finish(Request("a"))->Error(), HasSubstr("OnDownloadFileCompleted 85"));
    EXPECT_EQ(Finish(AssetFileDownloader::Get("a", "", "", ""))->state(), State::Error);
    EXPECT_FALSE(Files::Exists(Saved("a")));
}

TEST_F(DownloadTest, QuittingInMidTransferLeavesNoFile) {
    Spoil("a", Fault::Stall(1000));
    const auto downloader = Request("a");
    // Some bytes must have arrived first, or the restart would interrupt nothing.
    ASSERT_TRUE(StepUntil([&] { return downloader->bytesReceived > 0; }));
    Restart();
    server().Release();
    EXPECT_FALSE(Files::Exists(Saved("a")));
}

TEST_F(DownloadTest, AFileThatCannotBePlacedIsAnErrorButAFolderGivesWayToATestedOne) {
    // Creates a folder at the very path where the download is to be stored.
    Files::WriteText(Saved("a/inner"), "");
    server().Serve("/spare/a", body);
    server().Serve("/a", body);
    EXPECT_THAT(Finish(AssetFileThreadDownloader::Get("a", "", "", ""))->Error(), HasSubstr("Completed 109"));
    EXPECT_EQ(Finish(Request("a"))->state(), State::Done);
    // The reverse case: "a" is a file by now, and it has to give way to a folder of that name.
    EXPECT_EQ(Finish(Request("a/below a file"))->state(), State::Done);
}

TEST_F(DownloadTest, NamesThatLeaveTheFolderAreRefused) {
    Files::WriteText(Saved("kept/file"), "");
    for (const char* name : {"", ".", "/tmp/a", "../a", "kept/..", "kept/../a", "kept/.", "kept/"}) {
        EXPECT_THAT(Finish(Request(name))->Error(), HasSubstr("refused")) << name;
        EXPECT_THAT(Finish(AssetFileDownloader::Get(name, "", "", ""))->Error(), HasSubstr("refused")) << name;
    }
    // The refusal comes before a request is sent, not after the transfer.
    EXPECT_THAT(Targets(), IsEmpty());
    EXPECT_TRUE(Files::Exists(Saved("kept/file")));
}

TEST_F(DownloadTest, TwoRunAtOnceStartingOnePerFrameInOrderOfPriority) {
    // Silent answers keep the transfers open, so the set of running ones can be observed.
    for (const char* name : {"queued", "wanted", "01/view"}) Spoil(name, Fault::Silence());
    const auto queued = Request("queued", -2);
    const auto wanted = Request("wanted", 0);
    Request("01/view", -2);
    // A second request for a pending name returns the same downloader, while another kind of
    // downloader for that name gets null.
    EXPECT_EQ(Request("wanted", 999), wanted);
    EXPECT_EQ(AssetFileDownloader::Get("wanted", "", "", ""), nullptr);

    Step();
    // "01/view" starts first in spite of its -2; then 0 goes before the other -2. Five more frames
    // do not start a third.
    EXPECT_THAT(manager()->CurDownloadingKeys()->items, ElementsAre("01/view"));
    Step(5);
    EXPECT_THAT(manager()->CurDownloadingKeys()->items, ElementsAre("01/view", "wanted"));

    int completions = 0;
    wanted->onComplete = [&] {
        ++completions;
        Fail("bad listener");
    };
    // Aborting frees a place for "queued" and calls the listener, whose exception is logged and
    // stops nothing. An aborted download does not count as done, and its listener is not called
    // again when the recovered one completes.
    wanted->Abort();
    Step(2);
    EXPECT_TRUE(TakeError("bad listener"));
    EXPECT_TRUE(queued->IsLoading());
    EXPECT_FALSE(wanted->IsDone());

    server().ClearFaults();
    EXPECT_EQ(manager()->RecoverAbort("wanted"), wanted);
    EXPECT_EQ(Finish(wanted)->state(), State::Done);
    EXPECT_EQ(completions, 1);
    queued->Pause();
    // Release is repeated before each check, so that answers held back since the last one are let
    // go as well.
    EXPECT_TRUE(StepUntil([&] {
        server().Release();
        return manager()->Downloading()->Count() == 0;
    }));
    EXPECT_EQ(queued->state(), State::Done);
}

TEST_F(DownloadTest, ThePlainDownloaderReplacesTheStoredFileOnlyByAWholeAndRightOne) {
    Files::WriteText(Saved("a"), "old");
    server().Serve("/a", body);
    const auto fetch = [&](const std::string& md5) { return Finish(AssetFileDownloader::Get("a", "", md5, "7")); };
    server().Inject("/a", Fault::Status(404));
    EXPECT_EQ(fetch("")->Error(), "404");
    server().Inject("/a", Fault::Cut(5000));
    EXPECT_EQ(fetch("")->state(), State::Error);
    EXPECT_EQ(fetch(Md5::Of("other"))->Error(), "md5 error");
    EXPECT_EQ(Files::ReadText(Saved("a")), "old");
    EXPECT_EQ(fetch(Md5::Of(body))->GetProgress(), 1);
    EXPECT_TRUE(Files::ReadText(Saved("a")) == body);
    // Although earlier attempts broke off, the request starts at byte 0: nothing is resumed.
    EXPECT_EQ(server().Requests().back().headers.at("range"), "bytes=0-");

    const auto robbed = AssetFileDownloader::Get("a", "", "", "");
    Step();
    // Wait lets the transfer end without stepping a frame, so the temporary file disappears before
    // the downloader can move it into place.
    robbed->EngineWebRequest()->Wait();
    Files::Delete(robbed->TempDownloadPath());
    EXPECT_EQ(Finish(robbed)->state(), State::Error);
}

} // namespace
