/*
 * Times a 200 MB download through AssetFileThreadDownloader against the same transfer made with
 * plain libcurl, and measures how far resident memory rises during the former. A thread of this
 * process serves both over loopback HTTP. The reference run writes, syncs, hashes and deletes its
 * file inside the timed section, because the downloader is handed the expected MD5 and answers for
 * the same work. The downloader is driven by stepping frames until it is done, with a memory
 * sample after each step.
 */
#include "assets/AssetFileThreadDownloader.h"
#include "assets/AssetManager.h"
#include "assets/GameLoaderOptions.h"
#include "bench/support/Bench.h"
#include "core/AssetDefine.h"
#include "engine/base/Digest.h"
#include "engine/base/Files.h"
#include "engine/base/Folders.h"
#include "engine/base/Log.h"
#include "engine/scene/Frame.h"
#include "tests/support/TempFolder.h"

#include <curl/curl.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <fstream>
#include <thread>
#include <unistd.h>

namespace {

using namespace AssetManagement;
using namespace Engine;

/// An engine with folders of its own.
struct Device {
    Device() {
        Folders::SetRoots(folder / "data", folder / "storage");
        Log::set_consoleEnabled(false);
    }
    // A destructor's body runs before members are destroyed, so the engine shuts down while the
    // folder still exists.
    ~Device() { Frame::Shutdown(); }

    Testing::TempFolder folder;
};

// Steps at least once before the first test, and has no time limit, so the condition must come
// true in the end.
void StepUntil(const std::function<bool()>& condition) {
    for (Frame::Step(); !condition(); Frame::Step()) std::this_thread::sleep_for(std::chrono::microseconds(200));
}

/// Answers every request with 200 MB out of one small buffer, so that the server's memory and copying do not count.
class LargeFileServer {
public:
    LargeFileServer() {
        // The port stays zero, which lets the system pick a free one; getsockname then writes the
        // chosen port back for the URL.
        sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
        socklen_t size = sizeof address;
        const auto generic = reinterpret_cast<sockaddr*>(&address);
        if (bind(m_Socket, generic, size) || listen(m_Socket, 1) || getsockname(m_Socket, generic, &size))
            Fail("the server finds no free port");
        url = fmt::format("http://127.0.0.1:{}", ntohs(address.sin_port));
        m_Thread = std::thread([this] {
            // Serves one connection at a time and ends when accept fails, which the destructor
            // brings about.
            for (int peer; (peer = accept(m_Socket, nullptr, nullptr)) >= 0; close(peer)) Answer(peer);
        });
    }
    ~LargeFileServer() {
        // The shutdown wakes the blocked accept, so the join can return. Closing comes last, since
        // the thread uses the descriptor until then.
        shutdown(m_Socket, SHUT_RDWR);
        m_Thread.join();
        close(m_Socket);
    }

    // Hashes the one piece 200 times, which equals the MD5 of the body that Answer sends, without
    // holding 200 MB.
    std::string Digest() const {
        Md5 md5;
        for (int piece = 0; piece < kPieces; ++piece) md5.Add(m_Piece);
        return md5.Finish();
    }

    std::string url;

private:
    static constexpr int kPieces = 200;

    void Answer(int peer) const {
        char request[4096];
        recv(peer, request, sizeof request, 0);
        // The length is 200 * 1,048,576 = 209,715,200 bytes and must agree with the loop below, or
        // the client would wait for more or stop early.
        const std::string head = fmt::format("HTTP/1.1 200 OK\r\nContent-Length: {}\r\n\r\n", kPieces * m_Piece.size());
        // With MSG_NOSIGNAL a client that has gone makes send fail instead of raising SIGPIPE,
        // which would end the process.
        send(peer, head.data(), head.size(), MSG_NOSIGNAL);
        for (int piece = 0; piece < kPieces; ++piece) send(peer, m_Piece.data(), m_Piece.size(), MSG_NOSIGNAL);
    }

    const Bytes m_Piece = Bytes(1 << 20, 'x');
    const int m_Socket = socket(AF_INET, SOCK_STREAM, 0);
    std::thread m_Thread;
};

/// The file is synced before it counts as downloaded, as the client syncs a download before it takes its name, and
/// its writing to the disk begins every 8 MB, as the client's does.
struct DurableFile {
    // A libcurl write callback: returning less than it was given makes the transfer fail, so a
    // short fwrite surfaces as a curl error.
    static size_t Write(char* bytes, size_t size, size_t count, void* self) {
        auto& file = *static_cast<DurableFile*>(self);
        const size_t written = std::fwrite(bytes, size, count, file.stream);
        if ((file.unbegun += written * size) >= 8 << 20) {
            // The stream's buffer must reach the kernel first, since sync_file_range sees only
            // what is there.
            std::fflush(file.stream);
            const off_t end = ftello(file.stream);
            // Starts the writing without waiting for it to finish, which leaves less for the final
            // fsync.
            sync_file_range(fileno(file.stream), file.unbegunFrom, end - file.unbegunFrom, SYNC_FILE_RANGE_WRITE);
            file.unbegun = 0;
            file.unbegunFrom = end;
        }
        return written;
    }

    std::FILE* stream;
    size_t unbegun = 0;
    off_t unbegunFrom = 0;
};

void FetchWithPlainCurl(const std::string& url, const std::string& path) {
    DurableFile file{std::fopen(path.c_str(), "wb")};
    CURL* curl = curl_easy_init();
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROXY, "");
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, DurableFile::Write);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &file);
    const CURLcode result = curl_easy_perform(curl);
    curl_easy_cleanup(curl);
    if (std::fflush(file.stream) != 0 || fsync(fileno(file.stream)) != 0) Fail("cannot sync {}", path);
    std::fclose(file.stream);
    if (result != CURLE_OK) Fail("{}", curl_easy_strerror(result));
}

double ResidentMegabytes() {
    double pages = 0, resident = 0;
    // The first two fields are total and resident size in pages; the first is read only to reach
    // the second. With 4,096-byte pages, 25,600 of them make 100 MB.
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return resident * double(sysconf(_SC_PAGESIZE)) / (1 << 20);
}

BENCH(ALargeDownload) {
    const Device device;
    const LargeFileServer server;
    const std::string md5 = server.Digest();
    AssetDefine::RemoteDownloadUrl = server.url;
    AssetDefine::RemoteSpareUrls->Add(server.url);
    AssetManager::Instance()->Initialize(New<GameLoaderOptions>());

    const std::string path = device.folder / "large";
    const double plain = Bench::WallSeconds([&] {
        FetchWithPlainCurl(server.url, path);
        if (Md5::OfFile(path) != md5) Fail("the reference download is damaged");
        Files::Delete(path);
    });

    // Taken after the reference run, so that memory which that run left resident is not charged to
    // the downloader.
    const double before = ResidentMegabytes();
    double peak = before;
    const double ours = Bench::WallSeconds([&] {
        const auto downloader = AssetFileThreadDownloader::Get("large", path, md5, "");
        StepUntil([&] {
            peak = std::max(peak, ResidentMegabytes());
            return downloader->IsDone();
        });
        if (!Files::Delete(path)) Fail("{}", downloader->Error());
    });
    Bench::Compare("download 200 MB, test its MD5 and sync it, against libcurl and a sync", ours * 1000, plain * 1000,
                   "ms", 1.5);
    Bench::Report("memory gained during that download", peak - before, "MB", 16);
}

} // namespace
