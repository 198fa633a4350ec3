#pragma once

#include "engine/base/Files.h"
#include "engine/net/HttpRequest.h"

#include <atomic>

namespace AssetManagement {

/// Appends the body of a reply with status 200 or 206 to a file, which it opens at the first byte.
class HOST_ONLY FileDownloadHandle final : public Engine::HttpBodySink {
public:
    /// The file is written in pieces of at most `bufferSize` bytes.
    FileDownloadHandle(std::string path, int bufferSize);

    static bool CarriesFile(int status) { return status == 200 || status == 206; }

    /// From any thread; 0 while the length is unknown.
    float GetProgress() const;
    /// Closes the file. Only once the request is done or aborted.
    void Clear() { m_FileStream.reset(); }

private:
    void Begin(const Engine::HttpReplyHead& head) override;
    void Write(Engine::ByteView piece) override;
    void Complete() override;

    std::string m_Path;
    size_t m_BufferSize;
    bool m_Wanted = false;
    std::atomic<int64_t> m_ContentLength = 0;
    std::atomic<int64_t> m_ReceiveLength = 0;
    std::optional<Engine::File> m_FileStream;
};

} // namespace AssetManagement
