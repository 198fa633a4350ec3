#pragma once

#include "engine/base/Ref.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

/// Downloads one file to a temporary path, tests its digest and moves it into place, all on a worker thread. It retries
/// four times after a time-out, once after an error and once after a wrong digest, alternating between two addresses.
/// A download that fails for good deletes its temporary file. Its owner calls it from the main thread only.
class XWebFileClient : public Engine::Counted {
public:
    struct Status {
        /// These three are of the current attempt.
        int64_t bytesReceived = 0;
        int64_t secondByte = 0;
        float progress = 0;
        /// Not empty once the download has failed for good.
        std::string error;
        bool isDone = false;
        bool isMD5Error = false;
        bool isClientCancelled = false;
        /// The address of the latest attempt. It outlasts the download, and so steers the next one's first attempt.
        std::string donwloadUrl;
        int md5ErrRepairCount = 0;
        int defErrRepairCount = 0;
        int timeoutErrRepairCount = 0;
    };

    /// The real seconds without a byte after which an attempt is given up.
    static constexpr int TIME_OUT_VALUE = 10;

    XWebFileClient();
    ~XWebFileClient() override;

    /// Allows all retries again.
    void Reset();
    /// `url2`, `md5` and `version` may be empty. The folders must exist. With `maxBytes` not negative, an attempt that
    /// would write more fails as a transfer error, before the temporary file grows beyond it.
    void DownloadFileAsync(const std::string& url, const std::string& url2, const std::string& saveTempPath,
                           const std::string& savePath, const std::string& md5, const std::string& version,
                           int64_t maxBytes = -1);
    /// The time-out watch, for each frame of the download. Testing the finished file does not count towards it.
    void Update();
    /// Once this returns, the download changes no file any more.
    void CancelDownload();

    /// A snapshot.
    Status status() const;

    /// Each file is synced before it takes its name, since a saved list may already vouch for it by its digest. While
    /// the update fetches what its new list will name, it defers those syncs: each placed file is synced on a worker
    /// while the next ones download, and the update waits for them all before that list.
    HOST_ONLY static void DeferSyncs();
    /// While syncs are deferred, a file fetched for one of these paths, for which a list on the device already vouches,
    /// keeps its temporary name until the deferred syncs have ended: it is synced before it takes its name.
    HOST_ONLY static void HoldUntilSynced(const std::vector<std::string>& paths);
    /// Waits for the syncs of the files placed since DeferSyncs, then puts the held ones in place, then syncs their
    /// folders and `folders`, and syncs each file before its move again from then on.
    HOST_ONLY static void SyncDeferred(const std::set<std::string>& folders);

private:
    class Transfer;

    std::shared_ptr<Transfer> m_Transfer;
};
