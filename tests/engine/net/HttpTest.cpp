/*
 * Runs HTTP requests and file downloads against a server inside the test process, which can be
 * told to cut, stall or silence its replies. Simple cases send a request, wait for its end and
 * look at the result. Cases about timing hold a transfer at a known byte count, act on it and then
 * release the server. Downloads report through handlers, which a small shared record turns into a
 * counter and a future the test can wait on.
 */
#include "engine/base/Error.h"
#include "engine/base/Files.h"
#include "engine/net/FileDownload.h"
#include "engine/net/HttpRequest.h"
#include "engine/scene/Frame.h"
#include "tests/support/HttpTestServer.h"
#include "tests/support/TempFolder.h"

#include <gmock/gmock.h>

#include <future>

namespace Engine {
namespace {

using testing::HasSubstr;
using Testing::HttpTestServer;
using Fault = HttpTestServer::Fault;

class Http : public testing::Test {
protected:
    Http() {
        // The second term keeps the pattern from repeating every 256 bytes: byte 0 is 0 while byte
        // 256 is 1. A piece that is lost, doubled or misplaced therefore shows in a comparison.
        for (size_t i = 0; i < body.size(); ++i) body[i] = char(i * 31 + i / 251);
        server.Serve("/file", body);
    }
    // Runs before the members are destroyed, so transfers are ended while the server and the
    // folder still exist.
    ~Http() override { Frame::Shutdown(); }

    // Takes a request that has not been sent, blocks until it is done and gives the same one back,
    // so the checks can follow in one expression.
    static Ref<HttpRequest> Finish(Ref<HttpRequest> request) {
        request->Send();
        request->Wait();
        return request;
    }

    // Polls once a millisecond. The limit of 60 seconds only turns a hang into a failure.
    static void WaitUntil(const std::function<bool()>& condition) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline) Fail("the transfer makes no progress");
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    void Redirect(const std::string& path, const std::string& location) {
        server.Handle(path, [location](const auto&) {
            return HttpTestServer::Reply{"moved", 302, {{"Location", location}}};
        });
    }

    /// A download of "/file", and what its handlers have heard.
    struct Watched {
        // Atomic because the test polls it while the transfer is reporting.
        std::atomic<int64_t> received = 0;
        std::promise<FileDownload::Result> end;
        std::unique_ptr<FileDownload> download;

        // May be called once for each download, since a promise hands out its future only once.
        FileDownload::Result Await() { return end.get_future().get(); }
    };

    std::shared_ptr<Watched> Download(const std::string& path) {
        auto watched = std::make_shared<Watched>();
        // The transfer starts on construction and may report before this assignment is done, so
        // the handlers use only the counter and the promise. They share ownership of the record,
        // which keeps it alive for late calls.
        watched->download = std::make_unique<FileDownload>(
            server.Url("/file"), path,
            FileDownload::Handlers{[watched](int64_t received, int64_t) { watched->received = received; },
                                   [watched](const FileDownload::Result& result) { watched->end.set_value(result); }});
        return watched;
    }

    std::string body = std::string(600'000, '\0');
    HttpTestServer server;
    Testing::TempFolder folder;
};

TEST_F(Http, GetsBodiesHeadersAndRangesThroughRedirects) {
    Redirect("/old", "/file");
    const auto whole = Finish(HttpRequest::Get(server.Url("/old")));
    EXPECT_EQ(whole->error(), "");
    EXPECT_EQ(whole->responseCode(), 200);
    EXPECT_TRUE(AsText(whole->data()) == body);
    EXPECT_EQ(whole->GetResponseHeader("content-length"), "600000");
    // The headers are those of the final reply, not of the redirect that led to it.
    EXPECT_EQ(whole->GetResponseHeader("Location"), std::nullopt);
    EXPECT_THROW(whole->Send(), Error);

    const auto part = HttpRequest::Get(server.Url("/file"));
    // Both ends are included, so 10 to 19 asks for 10 bytes.
    part->SetRange(10, 19);
    EXPECT_EQ(Finish(part)->responseCode(), 206);
    EXPECT_EQ(AsText(part->data()), body.substr(10, 10));
}

TEST_F(Http, AddressesMayHoldRawTextBlanksAndDoubledSlashes) {
    server.Serve("//01//万 a.asset", "found");
    EXPECT_EQ(Finish(HttpRequest::Get(server.Url("//01//万 a.asset?v=a b%2F")))->text(), "found");
    // Raw text and blanks are escaped, while the %2F that was escaped already is not escaped again
    // and the doubled slashes stay.
    EXPECT_EQ(server.Requests().at(0).target, "//01//%E4%B8%87%20a.asset?v=a%20b%2F");
}

TEST_F(Http, PostsRawBodiesAndForms) {
    server.Serve("/up", "ok");
    // The content type alone does not make a form: the body must arrive byte for byte as given.
    EXPECT_EQ(Finish(HttpRequest::Post(server.Url("/up"), ToBytes(body), "multipart/form-data"))->text(), "ok");
    EXPECT_EQ(Finish(HttpRequest::Post(server.Url("/up"), {}))->text(), "ok");
    EXPECT_EQ(Finish(HttpRequest::PostForm(server.Url("/up"), {{"0", ToBytes(body)}, {"1", {}, "a.png", "image/png"}}))
                  ->text(),
              "ok");

    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_TRUE(requests[0].body == body);
    EXPECT_EQ(requests[0].headers.at("content-type"), "multipart/form-data");
    EXPECT_EQ(requests[1].method, "POST");
    EXPECT_TRUE(requests[2].form.at("0").content == body);
    EXPECT_EQ(requests[2].form.at("1").fileName, "a.png");
}

TEST_F(Http, TellsErrorStatusesFromBrokenTransfers) {
    const auto missing = Finish(HttpRequest::Get(server.Url("/none")));
    // A reply with an error status is still a complete transfer: it sets the error and keeps the
    // body, but is no network error.
    EXPECT_EQ(missing->error(), "HTTP status 404");
    EXPECT_EQ(missing->text(), "not found");
    EXPECT_FALSE(missing->isNetworkError());

    server.Inject("/file", Fault::Cut(1000));
    const auto cut = Finish(HttpRequest::Get(server.Url("/file")));
    EXPECT_TRUE(cut->isNetworkError());
    // The status line arrived before the connection broke, so the code is 200 although the
    // transfer failed.
    EXPECT_EQ(cut->responseCode(), 200);
    EXPECT_LT(cut->progress(), 1);

    Redirect("/loop", "/loop");
    EXPECT_TRUE(Finish(HttpRequest::Get(server.Url("/loop")))->isNetworkError());
    EXPECT_TRUE(Finish(HttpRequest::Get("http://127.0.0.1:1/"))->isNetworkError());

    const auto smuggling = HttpRequest::Get(server.Url("/file"));
    // Sent as it stands, the line break would end this header and begin another one named X-Other.
    smuggling->SetHeader("X-Name", "a\r\nX-Other: b");
    EXPECT_THAT(Finish(smuggling)->error(), HasSubstr("line break"));
}

TEST_F(Http, ReadsLocalFilesOnlyWhenAskedAndNeverByRedirect) {
    const std::string path = folder / "a b.txt";
    Files::WriteText(path, "local");
    // A plain path, a file address with a raw blank, and one with an escaped blank and a query
    // must all lead to the same file through Load, and be refused by Get.
    for (const std::string& address : {path, "file://" + path, "file://" + folder / "a%20b.txt?v=1"}) {
        EXPECT_EQ(Finish(HttpRequest::Load(address))->text(), "local") << address;
        EXPECT_THAT(Finish(HttpRequest::Get(address))->error(), HasSubstr("not an http or https address"));
    }
    EXPECT_THAT(Finish(HttpRequest::Load(folder / "none"))->error(), HasSubstr(folder / "none"));

    // Load may read local files when given one directly, but a server must not be able to send it
    // there.
    Redirect("/steal", "file://" + folder / "a%20b.txt");
    const auto redirected = Finish(HttpRequest::Load(server.Url("/steal")));
    EXPECT_TRUE(redirected->isNetworkError());
    EXPECT_EQ(redirected->text(), "");
}

TEST_F(Http, RefusesAnHttpsPeerWhoseCertificateItCannotVerifyAlsoAfterARedirect) {
    HttpTestServer untrusted(HttpTestServer::Transport::SelfSignedTls);
    untrusted.Serve("/file", "secret");
    Redirect("/to-untrusted", untrusted.Url("/file"));
    for (const std::string& address : {untrusted.Url("/file"), server.Url("/to-untrusted")}) {
        const auto request = Finish(HttpRequest::Get(address));
        EXPECT_TRUE(request->isNetworkError()) << address;
        EXPECT_THAT(request->error(), HasSubstr("SSL certificate problem")) << address;
        EXPECT_EQ(request->text(), "") << address;
    }
    // No request was recorded at all, so the connection ended during the handshake, before a
    // request reached the peer.
    EXPECT_THAT(untrusted.Requests(), testing::IsEmpty());
}

TEST_F(Http, AnAbortedRequestIsDoneAtOnceAndStaysReadable) {
    // The server sends a quarter of the body, 150,000 of 600,000 bytes, and then holds the rest
    // back until Release.
    server.Inject("/file", Fault::Stall(150'000));
    const auto request = HttpRequest::Get(server.Url("/file"));
    request->Send();
    WaitUntil([&] { return request->downloadedBytes() == 150'000; });
    EXPECT_FALSE(request->isDone());
    EXPECT_EQ(request->error(), "");

    request->Abort();
    EXPECT_TRUE(request->isDone());
    // The checks come after the server is let go, so they also show that nothing arriving late
    // changes the error, the progress or the data of an aborted request.
    server.Release();
    HttpTransfer::AbortAll();
    EXPECT_EQ(request->error(), "aborted");
    EXPECT_EQ(request->progress(), 0.25f);
    EXPECT_EQ(request->data().size(), 150'000u);
}

TEST_F(Http, StreamsToASinkWhichMayRefuse) {
    // Writes down the calls in order: the status and length, the pieces, then a full stop. A body
    // of "abc" thus gives "200 3:abc.".
    struct Sink : HttpBodySink {
        std::string heard;
        void Begin(const HttpReplyHead& head) override {
            heard = fmt::format("{} {}:", head.status, head.contentLength);
        }
        void Write(ByteView piece) override {
            // Tested before the piece is added, so the first piece is accepted whatever its size
            // and a later one is refused. The exception's text becomes the error of the request.
            if (heard.size() > 1000) Fail("too much");
            heard += AsText(piece);
        }
        void Complete() override { heard += "."; }
    };
    server.Serve("/small", "abc");
    const auto sink = std::make_shared<Sink>();
    const auto small = HttpRequest::Get(server.Url("/small")), large = HttpRequest::Get(server.Url("/file"));
    small->StreamTo(sink);
    large->StreamTo(std::make_shared<Sink>());
    // A body that goes to a sink is not kept in the request as well.
    EXPECT_EQ(Finish(small)->text(), "");
    EXPECT_EQ(sink->heard, "200 3:abc.");
    EXPECT_EQ(Finish(large)->error(), "too much");
}

TEST_F(Http, ADownloadReportsEachWayOfFailing) {
    server.Inject("/file", Fault::Status(500));
    EXPECT_EQ(Download(folder / "a")->Await().error, "HTTP status 500");
    EXPECT_FALSE(Files::Exists(folder / "a"));

    server.Inject("/file", Fault::Cut(1000));
    EXPECT_NE(Download(folder / "a")->Await().error, "");
    EXPECT_THAT(Download(folder / "none/a")->Await().error, HasSubstr("none/a"));
    // On Linux, writes to this device fail as if the disk were full.
    EXPECT_THAT(Download("/dev/full")->Await().error, HasSubstr("No space"));
    // A body this short can wait in a buffer, so the failure may come up only on closing and must
    // be reported all the same.
    server.Serve("/file", "small enough to fail only when the file is closed");
    EXPECT_THAT(Download("/dev/full")->Await().error, HasSubstr("No space"));
}

TEST_F(Http, ACancelledDownloadLeavesItsFileToTheNext) {
    server.Inject("/file", Fault::Stall(1000));
    const auto stalled = Download(folder / "a");
    // Waits until the first download is under way, so that the cancelling meets a transfer in
    // progress.
    WaitUntil([&] { return stalled->received == 1000; });
    stalled->download->Cancel();

    server.Serve("/file", "second");
    EXPECT_EQ(Download(folder / "a")->Await().error, "");
    // Only now can the stalled reply go on. The cancelled download must neither overwrite nor
    // remove the file that the second one has finished.
    server.Release();
    EXPECT_TRUE(stalled->Await().cancelled);
    EXPECT_EQ(Files::ReadText(folder / "a"), "second");
}

TEST_F(Http, ADownloadCanBeDisposedAndRetriedFromItsOwnCompletion) {
    server.Inject("/file", Fault::Status(500));
    std::mutex mutex;
    std::unique_ptr<FileDownload> first;
    std::promise<std::shared_ptr<Watched>> retry;
    const auto disposeAndRetry = [&](const FileDownload::Result&) {
        // The lock makes the handler wait until the assignment to first below is complete;
        // otherwise it could reset a pointer that is still empty. It relies on the handler running
        // on another thread, as the mutex cannot be locked twice by one.
        const std::lock_guard lock(mutex);
        // Destroys the download whose handler is running at this moment.
        first.reset();
        retry.set_value(Download(folder / "a"));
    };
    {
        const std::lock_guard lock(mutex);
        first = std::make_unique<FileDownload>(server.Url("/file"), folder / "a",
                                               FileDownload::Handlers{nullptr, disposeAndRetry});
    }
    // The injected status met only the first request, so the retry gets the whole body.
    EXPECT_EQ(retry.get_future().get()->Await().error, "");
    EXPECT_TRUE(AsText(Files::ReadBytes(folder / "a")) == body);
    HttpTransfer::AbortAll();
}

TEST_F(Http, ShuttingDownEndsTransfersThatWaitForASilentPeer) {
    // The fault has to last, because both the request and the download must meet it.
    server.Inject("/file", Fault::Silence(), HttpTestServer::kAlways);
    const auto request = HttpRequest::Get(server.Url("/file"));
    request->Send();
    const auto watched = Download(folder / "a");
    // Both requests have reached the server by then, so the shutdown meets two transfers that are
    // waiting for a reply.
    WaitUntil([&] { return server.RequestCount("/file") == 2; });

    // The fixture's destructor calls this again, so a second shutdown must do no harm.
    Frame::Shutdown();
    EXPECT_EQ(request->error(), "aborted");
    EXPECT_TRUE(watched->Await().cancelled);
}

} // namespace
} // namespace Engine
