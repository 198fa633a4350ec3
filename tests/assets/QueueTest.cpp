/*
 * Drives the foreground and background download queues against a local HTTP server whose transfers
 * can be held, failed or let go. A test gets a queue from Foreground or Background, stops it
 * inside a known transfer with StallAt, pauses, restarts or refills it there, and lets Finish step
 * to the end. The queues write to the shared text ended, so "abbc" shows the order of the files
 * and that b ended twice.
 */
#include "assets/AssetDownloadManager.h"
#include "assets/BackgroundDownloadQueue.h"
#include "core/LocalCacheUtility.h"
#include "engine/scene/Time.h"
#include "tests/support/AssetFixture.h"
#include "tests/support/HttpTestServer.h"
#include "tests/support/LuaFixture.h"

#include <gmock/gmock.h>

namespace {

using namespace AssetManagement;
using namespace Engine;
using Fault = Testing::HttpTestServer::Fault;
using FileList = XAssetsFiles::FileList;

/// Five bundles, "a.asset" to "e.asset", each with one asset: "A.txt" and so on.
class QueueTest : public Testing::WithLua<Testing::AssetFixture> {
public:
    QueueTest() {
        ServeAssets(
            {{"a/A.txt", "a"}, {"b/B.txt", "bb"}, {"c/C.txt", "ccc"}, {"d/D.txt", "dddd"}, {"e/E.txt", "eeeee"}});
        // Ten thousand steps make one second of engine time, so a transfer can be held over many
        // steps without a time-out.
        Time::set_steppedDelta(0.0001);
    }

    Testing::HttpTestServer& server() { return assets().server(); }

    /// The first bundles, with these tags, and with priorities in the order of their names.
    static Ref<FileList> Files(const std::vector<int8_t>& tags) {
        const auto files = New<FileList>();
        for (const int8_t tag : tags) {
            // Count() grows with each Add: the first pass takes a.asset with priority 10, the
            // second b.asset with 9. Five bundles are served, so five tags are the most.
            const auto file =
                (*XAssetsFiles::s_CurrentAssets->allFilesMap())[fmt::format("{:c}.asset", 'a' + files->Count())];
            file->tag = tag;
            file->priority = int16_t(10 - files->Count());
            files->Add(file);
        }
        return files;
    }

    Ref<AssetFileDownloadQueue> Foreground() {
        return Watched(SceneObject::Create()->AddComponent<AssetFileDownloadQueue>()->SetFiles(Files({-1, -1, -1})));
    }
    Ref<BackgroundDownloadQueue> Background(const std::vector<int8_t>& tags) {
        Watched(BackgroundDownloadQueue::Instance()->SetFiles(Files(tags)));
        // Watched returns the base type, so the instance is fetched again for its own.
        return BackgroundDownloadQueue::Instance();
    }

    /// Holds the bundle's next transfers after their first bytes.
    void Hold(const std::string& bundle, int times = 1) { server().Inject("/" + bundle, Fault::Stall(10), times); }
    /// Steps until the queue is at a held transfer of the bundle.
    void StepUntilHeld(const Ref<AssetFileDownloadQueue>& queue, const std::string& bundle) {
        // The 10 has to match the stall in Hold. Between two files there may be no downloader.
        ASSERT_TRUE(StepUntil([&] {
            const auto downloader = queue->currentDownloader();
            return downloader && queue->currentFS()->path == bundle && downloader->bytesReceived == 10;
        }));
    }
    /// Holds the bundle's next transfer, and steps until the queue is there.
    void StallAt(const Ref<AssetFileDownloadQueue>& queue, const std::string& bundle) {
        Hold(bundle);
        StepUntilHeld(queue, bundle);
    }

    void Finish(const Ref<AssetFileDownloadQueue>& queue) {
        server().Release();
        ASSERT_TRUE(StepUntil([&] {
            EXPECT_LE(queue->progress(), 1);
            return queue->isDone();
        }));
        // The bytes of failed files are summed apart, so the two sums make up the total with
        // nothing counted twice.
        EXPECT_EQ(queue->bytesReceived() + queue->bytesReceivedError(), queue->bytesTotal());
    }

    /// The first letters of the files that have ended, in order.
    std::string ended;

private:
    Ref<AssetFileDownloadQueue> Watched(const Ref<AssetFileDownloadQueue>& queue) {
        // The weak reference keeps the queue from owning itself through its callback.
        queue->onEndStep = [ended = &ended, queue = WeakRef(queue.get())] { *ended += queue->currentFS()->path[0]; };
        return queue;
    }
};

// Priorities 1, 5 and 3 give the order b, c, a. c.asset fails on the first try and on the retry,
// and the queue goes on to a. Progress still reaches 1, with c's size among the error bytes.
TEST_F(QueueTest, AScriptDownloadsByPriorityAndAFailedFileIsSkipped) {
    server().Inject("/c.asset", Fault::Status(404), 2);
    PlayLua(R"(
        local listed = Host.XAssetsFiles.s_CurrentAssets.allFilesMap
        local a, b, c = listed["a.asset"], listed["b.asset"], listed["c.asset"]
        a.priority, b.priority, c.priority = 1, 5, 3
        local queue = Host.Engine.SceneObject():AddComponent(Host.AssetManagement.AssetFileDownloadQueue)
        local begun, completions = "", 0
        queue.onBeginStep = function() begun = begun .. queue.currentDownloader.WebUrl:match("(.)%.asset") end
        queue.onComplete = function() completions = completions + 1 end
        queue:SetFiles({a, b, c}):StartDownload(0)
        repeat
            coroutine.yield()
            assert(queue.progress <= 1)
        until queue.isDone
        assert(begun == "bca" and completions == 1 and queue.progress == 1 and queue.downloadSpeed > 0)
        assert(queue.errorCount == 1 and queue.error == queue.errors["c.asset"] .. "\n")
        assert(queue.bytesReceivedError == c.size and queue.bytesReceived == a.size + b.size)
    )");
}

// The pause leaves the index at 0, which is a, so the next start moves on to b again. That gives
// a, b failed, b loaded, c, and the error is gone afterwards.
TEST_F(QueueTest, WithErrorPauseTheNextStartTakesTheFailedFileAgain) {
    server().Inject("/b.asset", Fault::Status(500), 2);
    const auto queue = Foreground();
    queue->errorPause = true;
    queue->StartDownload();
    ASSERT_TRUE(StepUntil([&] { return queue->isPause(); }));
    EXPECT_EQ(queue->currentFileIdx(), 0);
    queue->StartDownload();
    Finish(queue);
    EXPECT_EQ(ended, "abbc");
    EXPECT_EQ(queue->errorCount(), 0);
}

TEST_F(QueueTest, EachFileEndsOnceWheneverThePauseComes) {
    const auto queue = Foreground();
    const auto pauseFor = [&](int frames) {
        queue->Pause();
        Step(frames);
        queue->StartDownload();
    };
    queue->StartDownload();
    StallAt(queue, "a.asset");
    // b's transfer may begin in the frame in which a ends and, let through, end before the pause that follows: it is
    // held from the start, twice, since that pause stops a transfer on its way and the queue begins it again.
    Hold("b.asset", 2);
    pauseFor(20);
    ASSERT_TRUE(StepUntil([&] { return ended == "a"; }));
    pauseFor(20);

    StepUntilHeld(queue, "b.asset");
    // Whichever transfer is held now, no later one of b is.
    server().ClearFaults();
    while (Time::frameCount() % 10 != 9) Step();
    pauseFor(0);
    ASSERT_TRUE(StepUntil([&] { return ended == "ab"; }));

    // c ends while the queue itself is paused, and the start that follows must not end it a second
    // time.
    AssetDownloadManager::Instance()->IsPause = true;
    Step(10);
    queue->Pause();
    AssetDownloadManager::Instance()->IsPause = false;
    ASSERT_TRUE(StepUntil([&] { return ended == "abc"; }));
    queue->StartDownload();
    Finish(queue);
    EXPECT_EQ(ended, "abc");
    // The restarted transfers of a and b don't add to the count.
    EXPECT_EQ(AssetDownloadManager::Instance()->downloadTotalCount(), 3);
}

// The asset loader waits for the same bundle as the queue, so the pause must not take the transfer
// away from it. Both queues write to ended: "abc" means that a ended in just one of them.
TEST_F(QueueTest, PausingAQueueHoldsUpNobodyWhoSharesItsDownload) {
    const auto paused = Background({1});
    paused->StartAutoDownload();
    StallAt(paused, "a.asset");
    const auto loader = AssetUtility::LoadAsset<Object>("A.txt");
    Step(3);
    paused->Pause();
    EXPECT_EQ(assets().Finish(loader)->Error(), "");

    const auto other = Foreground();
    other->StartDownload();
    StallAt(other, "b.asset");
    // An abort from outside must not lose the file: b still ends once, and B.txt then needs no
    // further bundle.
    other->currentDownloader()->Abort();
    Finish(other);
    EXPECT_EQ(ended, "abc");
    EXPECT_EQ(AssetUtility::GetNeedDownloadBundleCount("B.txt"), 0);
}

// The tags put a and e in group 3, b in -1, c in 120 and d in 0. The automatic run takes d, then a
// and e, then b. A limit of 7 adds nothing, and 120 brings in c, so the order is "daebc", although
// group -1 stands first in allGroups.
TEST_F(QueueTest, GroupsRunByTagWithTheUntaggedLastAndHighTagsOnlyOnRequest) {
    const auto queue = Background({3, -1, 120, 0, 3});
    PlayLua(R"(
        local queue = Host.AssetManagement.BackgroundDownloadQueue.Instance
        assert(queue.allGroups[0].donwloadtag == -1 and queue:GetDownloadGroup(3).totalFileCount == 2)
        queue:StartAutoDownload()
        repeat coroutine.yield() until queue.isDone
        assert(queue.totalNeedDownload.Count == 1 and not queue:GetDownloadGroup(120).downloadable)
        queue:StartLimitDownload(7)
        assert(queue.isDone)
        queue:StartLimitDownload(120)
        repeat coroutine.yield() until queue.isDone
        local group = queue:GetDownloadGroup(120)
        assert(group.donwloadedBtyes == group.totalBytes and queue:GetSignalSize() == group.totalBytes)
    )");
    EXPECT_EQ(ended, "daebc");
}

TEST_F(QueueTest, RestartingTheRunningGroupCountsTheFileInFlightOnce) {
    const auto queue = Background({127, 127});
    // The saved asset names of tag 127 must outlast the restart and the first file, and be emptied
    // once the group is done.
    LocalCacheUtility::SaveString("DownloadTag127", "A.txt,B.txt");
    queue->StartDownload(127);
    StallAt(queue, "a.asset");
    queue->StartDownload(127);
    server().Release();
    StallAt(queue, "b.asset");
    EXPECT_NE(LocalCacheUtility::GetString("DownloadTag127"), "");
    Finish(queue);
    EXPECT_EQ(ended, "ab");
    EXPECT_EQ(LocalCacheUtility::GetString("DownloadTag127"), "");
}

// With -1 the pulled files join the running group: a, b, c and d make 4, since the unknown name is
// passed over and a is in it already. c and d move ahead of b, and group 2 is left empty.
TEST_F(QueueTest, PulledFilesFollowTheFileInFlightAndLeaveTheirGroups) {
    const auto queue = Background({1, 1, 1, 2, 3});
    queue->StartAutoDownload();
    StallAt(queue, "a.asset");
    queue->ExternalDownload("C.txt,D.txt,Unknown,A.txt", -1);
    EXPECT_EQ(queue->totalFileCount(), 4);
    EXPECT_EQ(queue->GetDownloadGroup(1)->totalBytes, queue->bytesTotal());
    EXPECT_EQ(queue->GetDownloadGroup(2)->totalFileCount, 0);
    Finish(queue);
    EXPECT_EQ(ended, "acdbe");
}

// c moves to group 127 while group 3 is at a. After a the queue turns to 127, goes back to group 3
// for b, and ends with d from group 4.
TEST_F(QueueTest, PullingIntoAnotherGroupRunsThatOneAndThenGoesBack) {
    const auto queue = Background({3, 3, 3, 4});
    queue->StartAutoDownload();
    StallAt(queue, "a.asset");
    queue->ExternalDownload("C.txt", 127);
    Finish(queue);
    EXPECT_EQ(ended, "acbd");
    EXPECT_EQ(queue->currentDownloadStr, "");
}

// a fails and is skipped, then the pause interrupts b. Pulling a into its own group puts it behind
// b and before c, which gives a, b, a, c, and takes its bytes out of the error sum.
TEST_F(QueueTest, PullingIntoAPausedGroupKeepsTheInterruptedFileAndRetriesASkippedOne) {
    server().Inject("/a.asset", Fault::Status(404), 2);
    const auto queue = Background({1, 1, 1});
    queue->StartAutoDownload();
    StallAt(queue, "b.asset");
    queue->Pause();
    queue->ExternalDownload("A.txt", 1);
    EXPECT_TRUE(queue->isPause());
    queue->AssetFileDownloadQueue::StartDownload();
    Finish(queue);
    EXPECT_EQ(ended, "abac");
    EXPECT_EQ(queue->bytesReceivedError(), 0);
}

} // namespace
