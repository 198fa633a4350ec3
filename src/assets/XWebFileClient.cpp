#include "assets/XWebFileClient.h"

#include "core/XFileUtility.h"
#include "core/XLogger.h"
#include "engine/base/Encoding.h"
#include "engine/base/Files.h"
#include "engine/base/Math.h"
#include "engine/base/Workers.h"
#include "engine/net/FileDownload.h"
#include "engine/scene/Time.h"

#include <chrono>
#include <filesystem>
#include <future>
#include <mutex>

using namespace Engine;

namespace {

constexpr int kTimeoutRetries = 4;
constexpr int kErrorRetries = 1;
constexpr int kMd5Retries = 1;

/// The files placed while syncs are deferred, those held under their temporary names until then, and the syncs
/// begun on workers.
struct Deferral {
    std::mutex lock;
    bool isOn = false;
    std::vector<std::string> placed;
    std::set<std::string> toHold;
    std::vector<std::pair<std::string, std::string>> held;
    std::vector<std::future<void>> syncs;
};
Deferral& TheDeferral() {
    static Deferral deferral;
    return deferral;
}

/// Downloads name their files with "//" where a list's path meets its folder.
std::string Normal(const std::string& path) {
    return std::filesystem::path(path).lexically_normal().string();
}

/// Syncs a file on a worker, while the next downloads go on. The main thread may delete it at any time: a list's
/// download is read and deleted as soon as it is placed, and an attempt begun again may fetch a held file twice.
std::future<void> SyncOnWorker(const std::string& path) {
    return Workers::Run([path] { Files::SyncIfPresent(path); });
}

/// Moves a download to its place, synced first. While syncs are deferred, it is synced on a worker once in place, and
/// one that a list already vouches for waits under its temporary name until the deferred syncs, its own begun at once.
void Place(const std::string& temporary, const std::string& path) {
    Deferral& deferral = TheDeferral();
    std::unique_lock locked(deferral.lock);
    if (!deferral.isOn) {
        locked.unlock();
        Files::Sync(temporary);
        return Files::Move(temporary, path);
    }
    if (deferral.toHold.contains(Normal(path))) {
        deferral.held.emplace_back(temporary, path);
        deferral.syncs.push_back(SyncOnWorker(temporary));
        return;
    }
    Files::Move(temporary, path);
    deferral.placed.push_back(Normal(path));
    deferral.syncs.push_back(SyncOnWorker(Normal(path)));
}

struct Order {
    std::string weburl;
    std::string weburl2;
    std::string localTempSavePath;
    std::string localSavePath;
    std::string md5Test;
    std::string version;
    /// -1 for no bound.
    int64_t maxBytes = -1;

    std::string Versioned(const std::string& url) const {
        return url.empty() || version.empty() ? url : Format("{0}?v={1}", url, version);
    }
};

/// What reading a finished transfer's files has shown.
struct Digests {
    std::string ofNewFile;
    bool storedFileIsRight = false;
};

Digests ReadDigests(const Order& order) {
    if (order.md5Test.empty()) return {};
    Digests digests{XFileUtility::FileMd5(order.localTempSavePath)};
    digests.storedFileIsRight = digests.ofNewFile == order.md5Test && Files::Exists(order.localSavePath) &&
                                XFileUtility::FileMd5(order.localSavePath) == order.md5Test;
    return digests;
}

} // namespace

/// The state that the main thread shares with the workers of the attempts. A worker changes nothing, neither here nor
/// at the final path, unless it holds the lock and its attempt is still the current one.
class XWebFileClient::Transfer : public std::enable_shared_from_this<Transfer> {
public:
    Status status() const {
        const std::lock_guard lock(m_Mutex);
        return m_Status;
    }

    void Reset() {
        const std::lock_guard lock(m_Mutex);
        m_Status.md5ErrRepairCount = m_Status.defErrRepairCount = m_Status.timeoutErrRepairCount = 0;
        m_TimeoutTag = 0;
    }

    void Begin(Order order) {
        const std::lock_guard lock(m_Mutex);
        m_Order = std::move(order);
        StartAttempt();
    }

    void Cancel() {
        const std::lock_guard lock(m_Mutex);
        if (m_WebClient) m_Status.isClientCancelled = true;
        EndAttempt();
    }

    void WatchTime(float seconds) {
        std::unique_lock lock(m_Mutex);
        if (!m_WebClient || (m_TimeoutTag += seconds) < TIME_OUT_VALUE) return;

        // On this thread the log calls its listeners, which may call the client: the lock must be free by then.
        if (m_Status.timeoutErrRepairCount < kTimeoutRetries) {
            const std::string warning = Format(
                "下载超时重试修复 url:{0} md5Test:{1} timeoutErrRepairCount:{2} localTempSavePath:{3} ",
                m_Status.donwloadUrl, m_Order.md5Test, ++m_Status.timeoutErrRepairCount, m_Order.localTempSavePath);
            ReDownload();
            lock.unlock();
            XLogger::WARNING_Format("{0}", warning);
        } else {
            const std::string error = Format("XWebFileClient::Update timeout url:{0} timeoutErrRepairCount:{1}",
                                             m_Status.donwloadUrl, m_Status.timeoutErrRepairCount);
            Finish(error);
            lock.unlock();
            XLogger::ReportException("下载超时", error, "");
        }
    }

private:
    using Clock = std::chrono::steady_clock;

    void OnDownloadProgressChanged(int attempt, int64_t received, int64_t total) {
        const std::lock_guard lock(m_Mutex);
        if (attempt != m_Attempt) return;
        const double seconds = std::chrono::duration<double>(Clock::now() - m_AttemptStart).count();
        m_TimeoutTag = 0;
        m_Status.bytesReceived = received;
        m_Status.secondByte = Math::ToInt64(double(received) / seconds);
        m_Status.progress = total > 0 ? float(received * 100 / total) * 0.01f : 0;
    }

    void OnDownloadFileCompleted(int attempt, const FileDownload::Result& result) {
        std::unique_lock lock(m_Mutex);
        if (attempt != m_Attempt) return;
        m_WebClient.reset();
        if (!result.error.empty()) return OnTransferError(result.error);
        if (result.cancelled) {
            m_Status.isClientCancelled = true;
            return;
        }

        // Reading a large file takes a while, for which the main thread must not wait.
        const Order order = m_Order;
        lock.unlock();
        try {
            const Digests digests = ReadDigests(order);
            lock.lock();
            if (attempt == m_Attempt) CompleteHandle(digests);
        } catch (const std::exception& failure) {
            if (!lock.owns_lock()) lock.lock();
            if (attempt == m_Attempt) OnPlacingError(failure.what());
        }
    }

    // From here on the caller holds the lock.

    void StartAttempt() {
        EndAttempt();
        const std::string primary = m_Order.Versioned(m_Order.weburl);
        const std::string spare = m_Order.Versioned(m_Order.weburl2);
        m_Status = {.donwloadUrl = m_Status.donwloadUrl == primary && !spare.empty() ? spare : primary,
                    .md5ErrRepairCount = m_Status.md5ErrRepairCount,
                    .defErrRepairCount = m_Status.defErrRepairCount,
                    .timeoutErrRepairCount = m_Status.timeoutErrRepairCount};
        m_TimeoutTag = 0;
        m_AttemptStart = Clock::now();

        const std::shared_ptr<Transfer> self = shared_from_this();
        const int attempt = m_Attempt;
        FileDownload::Handlers handlers{
            [=](int64_t received, int64_t total) { self->OnDownloadProgressChanged(attempt, received, total); },
            [=](const FileDownload::Result& result) { self->OnDownloadFileCompleted(attempt, result); }};
        m_WebClient.emplace(m_Status.donwloadUrl, m_Order.localTempSavePath, std::move(handlers), AddressScope::Web,
                            m_Order.maxBytes);
    }

    void EndAttempt() {
        ++m_Attempt;
        m_WebClient.reset();
    }

    void ReDownload() {
        // Without a spare address, a new version gets past a cache that holds a bad copy.
        if (m_Order.weburl2.empty()) m_Order.version = Url::FreshnessStamp();
        StartAttempt();
    }

    void Finish(std::string error = {}) {
        EndAttempt();
        // Transfers are never resumed, so what a failed one leaves would only fill the disk. This runs on both threads,
        // where a failure to delete must not keep the download from ending.
        std::error_code ignored;
        if (!error.empty()) std::filesystem::remove(m_Order.localTempSavePath, ignored);
        if (error.empty()) m_Status.progress = 1;
        m_Status.error = std::move(error);
        m_Status.isDone = true;
    }

    void OnTransferError(const std::string& reason) {
        if (m_Status.defErrRepairCount >= kErrorRetries)
            return Finish(
                Format("XWebFileClient::OnDownloadFileCompleted 85 url:{0} error:{1}", m_Status.donwloadUrl, reason));
        ++m_Status.defErrRepairCount;
        XLogger::WARNING_Format(
            "下载异常修复 91 url:{0} md5Test:{1} defErrRepairCount:{2} localTempSavePath:{3}  error:{4}",
            m_Status.donwloadUrl, m_Order.md5Test, m_Status.defErrRepairCount, m_Order.localTempSavePath, reason);
        ReDownload();
    }

    void OnPlacingError(const std::string& reason) {
        if (m_Status.defErrRepairCount >= kErrorRetries)
            return Finish(
                Format("XWebFileClient::OnDownloadFileCompleted 109 url:{0} error:{1}", m_Status.donwloadUrl, reason));
        ++m_Status.defErrRepairCount;
        XLogger::WARNING_Format(
            "下载文件操作异常修复 91 url:{0} md5Test:{1} defErrRepairCount:{2} localTempSavePath:{3} ",
            m_Status.donwloadUrl, m_Order.md5Test, m_Status.defErrRepairCount, m_Order.localTempSavePath);
        ReDownload();
    }

    void CompleteHandle(const Digests& digests) {
        if (digests.ofNewFile != m_Order.md5Test) return OnWrongDigest(digests.ofNewFile);
        const bool isTested = !m_Order.md5Test.empty();
        if (isTested && Files::FolderExists(m_Order.localSavePath)) Files::DeleteFolder(m_Order.localSavePath);
        if (digests.storedFileIsRight) {
            Files::Delete(m_Order.localTempSavePath);
        } else {
            Place(m_Order.localTempSavePath, m_Order.localSavePath);
        }

        const int retries = m_Status.md5ErrRepairCount + m_Status.defErrRepairCount + m_Status.timeoutErrRepairCount;
        if (isTested && retries > 0) XLogger::WARNING_Format("成功修复下载文件 {0}", DescribeDigest(digests.ofNewFile));
        Finish();
    }

    void OnWrongDigest(const std::string& digest) {
        if (m_Status.md5ErrRepairCount < kMd5Retries) {
            ++m_Status.md5ErrRepairCount;
            XLogger::WARNING_Format("md5异常修复 {0}", DescribeDigest(digest));
            return ReDownload();
        }
        m_Status.isMD5Error = true;
        Finish("md5 error " + DescribeDigest(digest));
    }

    std::string DescribeDigest(const std::string& digest) const {
        return Format("url:{0} md5Test:{1} file:{2}  md5ErrRepairCount:{3} localTempSavePath:{4} ",
                      m_Status.donwloadUrl, m_Order.md5Test, digest, m_Status.md5ErrRepairCount,
                      m_Order.localTempSavePath);
    }

    mutable std::mutex m_Mutex;
    Order m_Order;
    Status m_Status;
    int m_Attempt = 0;
    /// Only while bytes are awaited.
    std::optional<FileDownload> m_WebClient;
    Clock::time_point m_AttemptStart;
    /// The seconds since the last byte.
    float m_TimeoutTag = 0;
};

XWebFileClient::XWebFileClient() : m_Transfer(std::make_shared<Transfer>()) {}

XWebFileClient::~XWebFileClient() {
    CancelDownload();
}

void XWebFileClient::Reset() {
    m_Transfer->Reset();
}

void XWebFileClient::DownloadFileAsync(const std::string& url, const std::string& url2, const std::string& saveTempPath,
                                       const std::string& savePath, const std::string& md5, const std::string& version,
                                       int64_t maxBytes) {
    m_Transfer->Begin({url, url2, saveTempPath, savePath, md5, version, maxBytes});
}

void XWebFileClient::Update() {
    m_Transfer->WatchTime(Time::unscaledDeltaTime());
}

void XWebFileClient::CancelDownload() {
    m_Transfer->Cancel();
}

XWebFileClient::Status XWebFileClient::status() const {
    return m_Transfer->status();
}

void XWebFileClient::DeferSyncs() {
    Deferral& deferral = TheDeferral();
    const std::scoped_lock locked(deferral.lock);
    deferral.isOn = true;
}

void XWebFileClient::HoldUntilSynced(const std::vector<std::string>& paths) {
    Deferral& deferral = TheDeferral();
    const std::scoped_lock locked(deferral.lock);
    for (const std::string& path : paths) deferral.toHold.insert(Normal(path));
}

void XWebFileClient::SyncDeferred(const std::set<std::string>& more) {
    Deferral& deferral = TheDeferral();
    const std::scoped_lock locked(deferral.lock);
    std::set<std::string> folders;
    for (const std::string& folder : more) folders.insert(Paths::Folder(Normal(folder + "/")));
    // Each was begun once its file was whole, so the last of a file fetched twice covers what it holds.
    for (std::future<void>& sync : std::exchange(deferral.syncs, {})) sync.get();
    for (const std::string& path : deferral.placed) folders.insert(Paths::Folder(path));
    for (const auto& [temporary, path] : deferral.held) {
        // An attempt begun again may have fetched it twice.
        if (!Files::Exists(temporary)) continue;
        Files::Move(temporary, path);
        folders.insert(Paths::Folder(Normal(path)));
    }
    for (const std::string& folder : folders) {
        if (Files::FolderExists(folder)) Files::SyncFolder(folder);
    }
    deferral.placed.clear();
    deferral.toHold.clear();
    deferral.held.clear();
    deferral.isOn = false;
}
