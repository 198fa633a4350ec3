/*
 * Streams an HTTP reply into a file as the pieces arrive. The download shares a Writer with its
 * transfer, which calls it on a worker thread; an exception from OnHead or OnData ends the
 * transfer and comes back as the error given to OnEnd. Cancel can come from another thread, so the
 * mutex guards the file and the cancelled flag, while the byte counts belong to the worker.
 */
#include "engine/net/FileDownload.h"

#include "engine/base/Error.h"
#include "engine/base/Files.h"

namespace Engine {

/// The lock guards only the file. Handlers run outside it, since they take locks under which their owners cancel.
class FileDownload::Writer final : public HttpReceiver {
public:
    Writer(std::string path, Handlers handlers, int64_t maxBytes)
        : m_Path(std::move(path)), m_Handlers(std::move(handlers)), m_MaxBytes(maxBytes) {}

    void Cancel() {
        // Waits for a piece that is just being written; later ones find the flag set.
        const std::lock_guard lock(m_Mutex);
        m_Cancelled = true;
        m_File.reset();
    }

    void OnHead(const HttpReplyHead& head) override {
        if (head.status < 200 || head.status >= 300) Fail("{}", head.DescribeStatus());
        if (IsBeyondBound(head.contentLength)) FailTooLong();
        m_Total = head.contentLength;
        const std::lock_guard lock(m_Mutex);
        // After an early Cancel the path may belong to another download, so the file must not be
        // created or emptied.
        if (!m_Cancelled) m_File.emplace(m_Path, File::Mode::Write);
    }

    void OnData(ByteView piece) override {
        // The announced length may be missing, so the bound is checked here too. With a bound of
        // 100 and 90 bytes received, a piece of 10 passes and one of 11 fails before it is
        // written.
        if (IsBeyondBound(m_Received + int64_t(piece.size()))) FailTooLong();
        {
            const std::lock_guard lock(m_Mutex);
            if (m_Cancelled) return;
            m_File->Write(piece);
            // A download is synced before it takes its name.
            m_File->BeginWriting();
        }
        m_Received += int64_t(piece.size());
        if (m_Handlers.onProgress) m_Handlers.onProgress(m_Received, m_Total);
    }

    void OnEnd(const std::string& error, bool aborted) override {
        const Result result = CloseFile(error, aborted);
        // The handlers often own the download; letting go of them breaks that cycle.
        const Handlers handlers = std::exchange(m_Handlers, {});
        if (handlers.onCompleted) handlers.onCompleted(result);
    }

private:
    bool IsBeyondBound(int64_t bytes) const { return m_MaxBytes >= 0 && bytes > m_MaxBytes; }
    [[noreturn]] void FailTooLong() const { Fail("the reply is longer than the {} bytes expected", m_MaxBytes); }

    Result CloseFile(const std::string& error, bool aborted) {
        const std::lock_guard lock(m_Mutex);
        std::optional<File> file = std::exchange(m_File, std::nullopt);
        // Checked before the file is used, since a cancelled download has none. Cancelling also
        // outranks any error.
        if (aborted || m_Cancelled) return {.cancelled = true};
        try {
            // No error means that OnHead has opened the file. Closing can still fail, and that
            // becomes the result.
            if (error.empty()) file->Close();
            return {error};
        } catch (const Error& failure) {
            return {failure.what()};
        }
    }

    std::string m_Path;
    Handlers m_Handlers;
    int64_t m_Received = 0;
    int64_t m_Total = -1;
    const int64_t m_MaxBytes;
    std::mutex m_Mutex;
    std::optional<File> m_File;
    bool m_Cancelled = false;
};

FileDownload::FileDownload(const std::string& url, const std::string& path, Handlers handlers, AddressScope scope,
                           int64_t maxBytes)
    : m_Writer(std::make_shared<Writer>(path, std::move(handlers), maxBytes)),
      m_Transfer(HttpTransfer::Start({.url = url, .scope = scope, .useSystemProxy = false}, m_Writer)) {}

FileDownload::~FileDownload() {
    Cancel();
}

void FileDownload::Cancel() {
    // The writer goes first, because Abort only signals the worker and does not wait for it.
    m_Writer->Cancel();
    m_Transfer->Abort();
}

} // namespace Engine
