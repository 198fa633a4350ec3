#pragma once

#include "engine/net/HttpTransfer.h"

#include <functional>

namespace Engine {

/// Fetches one address into one file on a worker thread, in bounded memory and without a proxy. Any thread may create,
/// cancel or destroy a download, its own handlers included, and none of that waits for a handler.
class HOST_ONLY FileDownload {
public:
    struct Result {
        /// Empty when the whole file is written and closed, and when the download was cancelled.
        std::string error;
        bool cancelled = false;
    };

    /// Both run on the worker, possibly before the constructor returns and after the download is destroyed: they must
    /// share ownership of what they use, and cannot hold a Ref.
    struct Handlers {
        /// After each piece; `total` is -1 when the server does not say.
        std::function<void(int64_t received, int64_t total)> onProgress;
        /// Exactly once, last.
        std::function<void(const Result&)> onCompleted;
    };

    /// Starts at once. The file is created or emptied when a reply with a success status begins, and its folder must
    /// exist. A failure leaves what has arrived in it. With `maxBytes` not negative, a reply that announces or brings
    /// more fails before any byte beyond that bound is written.
    FileDownload(const std::string& url, const std::string& path, Handlers handlers,
                 AddressScope scope = AddressScope::Web, int64_t maxBytes = -1);
    FileDownload(const FileDownload&) = delete;
    FileDownload& operator=(const FileDownload&) = delete;
    /// Cancels.
    ~FileDownload();

    /// Once this returns, the download no longer touches its file, so another may use the same path.
    void Cancel();

private:
    class Writer;

    std::shared_ptr<Writer> m_Writer;
    std::shared_ptr<HttpTransfer> m_Transfer;
};

} // namespace Engine
