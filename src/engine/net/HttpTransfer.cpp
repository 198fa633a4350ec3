/*
 * Runs each transfer on a thread of its own and passes what arrives to a receiver. Start hands a
 * job to Workers, which keeps the thread until it is joined. The job calls Run, which picks a web
 * exchange or a local file and finishes with OnEnd, whether or not something failed. A web
 * exchange borrows a Session, sets up a CurlCall and pumps it until it ends or the abort flag is
 * seen. Exceptions from the library's receiving callbacks are stored and thrown again outside the
 * library.
 */
#include "engine/net/HttpTransfer.h"

#include "engine/base/Encoding.h"
#include "engine/base/Error.h"
#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/base/Strings.h"
#include "engine/scene/Frame.h"

#include <curl/curl.h>

#include <list>
#include <thread>

namespace Engine {

namespace {

constexpr long kPieceSize = 256 << 10;
constexpr long kMaxRedirects = 16;
// The longest wait between two looks at the abort flag when nothing else wakes the poll.
constexpr int kLongestSleepMilliseconds = 1000;
constexpr size_t kMaxHeaders = 1000;

// Turns a C release function into a deleter type, so that unique_ptr can own the library's
// handles.
template <auto Free> struct Freeing {
    void operator()(auto* handle) const { Free(handle); }
};

/// A multi handle keeps its connections open, so idle ones are kept for later transfers.
using Session = std::unique_ptr<CURLM, Freeing<curl_multi_cleanup>>;

/// The threads of all transfers, so that none outlives the engine.
class Workers {
public:
    // Built on first use. Transfers start through here, so the library is initialised before a
    // worker makes its first handle.
    static Workers& Instance() {
        static Workers workers;
        return workers;
    }

    Workers() { curl_global_init(CURL_GLOBAL_DEFAULT); }
    ~Workers() { AbortAll(); }

    void Launch(const std::shared_ptr<HttpTransfer>& transfer, std::function<void()> job) {
        const std::lock_guard lock(m_Mutex);
        // Erasing a worker joins its thread. That is brief, since `finished` is the last thing the
        // thread sets.
        m_Workers.remove_if([](const Worker& worker) { return worker.finished.load(); });
        // While AbortAll runs, a new transfer is still launched but already aborted, so its
        // receiver gets its OnEnd and the loop there can come to an end.
        if (m_Aborting) transfer->Abort();
        Worker& worker = m_Workers.emplace_back();
        worker.transfer = transfer;
        // The reference to `finished` stays valid because list nodes keep their place, even when
        // AbortAll moves the whole list.
        worker.thread = std::jthread([&finished = worker.finished, job = std::move(job)]() mutable {
            job();
            // What the job holds may run any destructor, which must not happen while Launch waits to join.
            job = nullptr;
            finished = true;
        });
    }

    void AbortAll() {
        std::unique_lock lock(m_Mutex);
        m_Aborting = true;
        // A receiver may answer its end by starting another transfer.
        while (!m_Workers.empty()) {
            // The workers are taken out and the lock released before joining, since a transfer on
            // its way out may call Launch or KeepSession, which need the same mutex.
            std::list<Worker> ending = std::exchange(m_Workers, {});
            lock.unlock();
            // All are signalled before the first is joined, so they wind down side by side.
            for (Worker& worker : ending) worker.transfer->Abort();
            ending.clear();
            lock.lock();
        }
        m_Aborting = false;
        m_IdleSessions.clear();
    }

    Session TakeSession() {
        const std::lock_guard lock(m_Mutex);
        if (m_IdleSessions.empty()) return Session(curl_multi_init());
        // The session used last is taken first, as its connections are the likeliest to be open
        // still. Taking it out of the list gives it to one thread alone, as a multi handle
        // requires.
        Session session = std::move(m_IdleSessions.back());
        m_IdleSessions.pop_back();
        return session;
    }

    void KeepSession(Session session) {
        constexpr size_t kMaxIdleSessions = 4;
        const std::lock_guard lock(m_Mutex);
        if (m_IdleSessions.size() < kMaxIdleSessions) m_IdleSessions.push_back(std::move(session));
    }

private:
    struct Worker {
        std::shared_ptr<HttpTransfer> transfer;
        std::atomic<bool> finished = false;
        // Declared last, so it is destroyed and joined first, while the flag that the thread
        // writes still exists.
        std::jthread thread;
    };

    std::mutex m_Mutex;
    std::list<Worker> m_Workers;
    std::vector<Session> m_IdleSessions;
    bool m_Aborting = false;
};

bool HasScheme(std::string_view url, std::string_view scheme) {
    return Strings::EqualsIgnoreCase(url.substr(0, scheme.size()), scheme);
}

bool IsWebAddress(std::string_view url) {
    return HasScheme(url, "http://") || HasScheme(url, "https://");
}

/// Escapes what a request line cannot hold, and leaves the host and existing escapes alone.
std::string Escaped(std::string_view url) {
    const size_t path = std::min(url.find_first_of("/?#", url.find("://") + 3), url.size());
    return std::string(url.substr(0, path)) + Url::Escape(url.substr(path), "-._~:/?#[]@!$&'()*+,;=%");
}

bool IsLoopback(std::string_view url) {
    const std::string_view rest = url.substr(url.find("://") + 3);
    const std::string_view host = rest.substr(0, rest.find_first_of(":/?#"));
    return host == "localhost" || host == "127.0.0.1" || rest.starts_with("[::1]");
}

/// Callers put "file://" before a raw path as often as before an escaped one with a query.
std::string LocalPathOf(const std::string& address) {
    constexpr std::string_view kScheme = "file://";
    const std::string path = HasScheme(address, kScheme) ? address.substr(kScheme.size()) : address;
    if (Files::Exists(path)) return path;
    const std::string bare = path.substr(0, path.find('?'));
    return Files::Exists(bare) ? bare : Url::UnescapePath(bare);
}

/// One call as the library sees it, passing what arrives to the receiver.
class CurlCall {
public:
    // The call must outlive this object, because the library reads a posted body straight from it.
    CurlCall(const HttpCall& call, HttpReceiver& receiver) : m_Receiver(receiver) {
        if (!m_Easy) Fail("cannot create a transfer");
        SetAddress(call);
        SetBody(call);
        SetHeaders(call);
        SetCallbacks();
    }

    CURL* handle() const { return m_Easy.get(); }

    /// Throws what went wrong, if anything did.
    void Finish(CURLcode result) {
        // The receiver's own exception comes first; the library knows it only as a failed write.
        if (m_Failure) std::rethrow_exception(m_Failure);
        if (result != CURLE_OK) Fail("{}", m_ErrorText[0] ? m_ErrorText.data() : curl_easy_strerror(result));
        // A reply without a body has not reported its head yet.
        ReportHead();
    }

private:
    // The value passes through C varargs, so its type must be exactly what the option reads: long
    // for plain numbers, curl_off_t for the _LARGE ones.
    template <class Value> void Set(CURLoption option, Value value) {
        const CURLcode result = curl_easy_setopt(handle(), option, value);
        if (result != CURLE_OK) Fail("cannot set up the transfer: {}", curl_easy_strerror(result));
    }

    void SetAddress(const HttpCall& call) {
        Set(CURLOPT_URL, Escaped(call.url).c_str());
        Set(CURLOPT_PROTOCOLS_STR, "http,https");
        Set(CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        Set(CURLOPT_FOLLOWLOCATION, 1L);
        Set(CURLOPT_MAXREDIRS, kMaxRedirects);
        if (!call.useSystemProxy || IsLoopback(call.url)) Set(CURLOPT_PROXY, "");
    }

    void SetBody(const HttpCall& call) {
        if (call.kind == HttpCall::Kind::Post) {
            // Given explicitly, since the library would otherwise measure the body up to its first
            // zero byte.
            Set(CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(call.body.size()));
            Set(CURLOPT_POSTFIELDS, DataOf(call.body));
        } else if (call.kind == HttpCall::Kind::PostForm) {
            m_Form.reset(curl_mime_init(handle()));
            for (const HttpFormSection& section : call.form) AddFormSection(section);
            Set(CURLOPT_MIMEPOST, m_Form.get());
        }
    }

    void AddFormSection(const HttpFormSection& section) {
        RefuseLineBreaks(section.contentType);
        curl_mimepart* part = curl_mime_addpart(m_Form.get());
        curl_mime_name(part, section.name.c_str());
        curl_mime_data(part, DataOf(section.data), section.data.size());
        if (!section.fileName.empty()) curl_mime_filename(part, section.fileName.c_str());
        if (!section.contentType.empty()) curl_mime_type(part, section.contentType.c_str());
    }

    void SetHeaders(const HttpCall& call) {
        bool hasContentType = false;
        for (const HttpHeader& header : call.headers) {
            hasContentType |= Strings::EqualsIgnoreCase(header.name, "Content-Type");
            // The library drops a header written as "Name:" with nothing after it; "Name;" makes
            // it send one with an empty value.
            AddHeaderLine(header.value.empty() ? header.name + ";" : header.name + ": " + header.value);
        }
        // Without this the library would label the body as a URL-encoded form.
        if (call.kind == HttpCall::Kind::Post && !hasContentType)
            AddHeaderLine("Content-Type: application/octet-stream");
        // Otherwise a large upload first waits a second for servers that never answer "100 Continue".
        AddHeaderLine("Expect:");
        Set(CURLOPT_HTTPHEADER, m_Headers.get());
    }

    void AddHeaderLine(const std::string& line) {
        RefuseLineBreaks(line);
        // Appending returns the head of the list, which is new for the first line, so ownership is
        // let go and taken back.
        m_Headers.reset(curl_slist_append(m_Headers.release(), line.c_str()));
    }

    void SetCallbacks() {
        // Keeps the library from using signals, which do not mix with many threads.
        Set(CURLOPT_NOSIGNAL, 1L);
        Set(CURLOPT_BUFFERSIZE, kPieceSize);
        Set(CURLOPT_ERRORBUFFER, m_ErrorText.data());
        Set(CURLOPT_HEADERFUNCTION, &Receive<&CurlCall::OnHeaderLine>);
        Set(CURLOPT_HEADERDATA, this);
        Set(CURLOPT_WRITEFUNCTION, &Receive<&CurlCall::OnBodyPiece>);
        Set(CURLOPT_WRITEDATA, this);
        Set(CURLOPT_XFERINFOFUNCTION, &OnProgress);
        Set(CURLOPT_XFERINFODATA, this);
        Set(CURLOPT_NOPROGRESS, 0L);
    }

    /// Exceptions must not unwind through the library.
    template <auto Method> static size_t Receive(char* data, size_t, size_t size, void* context) {
        auto& self = *static_cast<CurlCall*>(context);
        try {
            (self.*Method)(std::string_view(data, size));
            // Any return value other than the byte count tells the library that the callback
            // failed.
            return size;
        } catch (...) {
            // Kept until Finish throws it again, while the return value below ends the transfer.
            self.m_Failure = std::current_exception();
            return CURL_WRITEFUNC_ERROR;
        }
    }

    static int OnProgress(void* context, curl_off_t, curl_off_t, curl_off_t total, curl_off_t sent) {
        // The library passes the upload's total ahead of the bytes sent; OnSent takes them the
        // other way round.
        static_cast<CurlCall*>(context)->m_Receiver.OnSent(sent, total);
        return 0;
    }

    void OnHeaderLine(std::string_view line) {
        const size_t colon = line.find(':');
        if (line.starts_with("HTTP/")) {
            // Each redirect or interim reply begins with its own status line, so only the headers
            // of the last reply remain.
            m_Head.headers.clear();
        } else if (colon != line.npos) {
            if (m_Head.headers.size() == kMaxHeaders) Fail("the reply has more than {} headers", kMaxHeaders);
            m_Head.headers.push_back({std::string(line.substr(0, colon)), Strings::Trim(line.substr(colon + 1))});
        }
    }

    void OnBodyPiece(std::string_view piece) {
        // The receiver must see the head before any data. By the first piece, the headers are
        // complete.
        ReportHead();
        if (!piece.empty()) m_Receiver.OnData(AsBytes(piece));
    }

    void ReportHead() {
        // Runs once, whether the first piece or Finish gets here first.
        if (std::exchange(m_HeadReported, true)) return;
        long status = 0;
        curl_off_t length = -1;
        curl_easy_getinfo(handle(), CURLINFO_RESPONSE_CODE, &status);
        curl_easy_getinfo(handle(), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
        m_Head.status = int(status);
        m_Head.contentLength = length;
        m_Receiver.OnHead(m_Head);
    }

    /// Given a null body, the library would read one from standard input.
    static const char* DataOf(const Bytes& bytes) { return bytes.empty() ? "" : AsText(bytes).data(); }

    static void RefuseLineBreaks(std::string_view header) {
        if (header.find_first_of("\r\n") != header.npos) Fail("a request header holds a line break");
    }

    HttpReceiver& m_Receiver;
    HttpReplyHead m_Head;
    bool m_HeadReported = false;
    std::exception_ptr m_Failure;
    std::array<char, CURL_ERROR_SIZE> m_ErrorText{};
    std::unique_ptr<curl_slist, Freeing<curl_slist_free_all>> m_Headers;
    std::unique_ptr<curl_mime, Freeing<curl_mime_free>> m_Form;
    // Declared last and so freed first: the handle points to the error buffer, the headers and the
    // form above.
    std::unique_ptr<CURL, Freeing<curl_easy_cleanup>> m_Easy{curl_easy_init()};
};

/// Drives the session's one transfer until it ends or `aborted` is set.
CURLcode Pump(CURLM* session, const std::atomic<bool>& aborted) {
    while (!aborted) {
        int count = 0;
        // Receiver callbacks run inside this call, on the worker's thread.
        if (curl_multi_perform(session, &count) != CURLM_OK) return CURLE_FAILED_INIT;
        if (const CURLMsg* end = curl_multi_info_read(session, &count)) return end->data.result;
        // Sleeps until there is traffic, the time is up or Abort wakes it. A wake-up that comes
        // just before the poll is not lost; the poll then returns at once.
        if (curl_multi_poll(session, nullptr, 0, kLongestSleepMilliseconds, nullptr) != CURLM_OK)
            return CURLE_FAILED_INIT;
    }
    return CURLE_ABORTED_BY_CALLBACK;
}

// Before the game's statics go, since completion handlers use them; and after, for what their release started.
const ShutdownTask s_AbortEarly(ShutdownStage::Scenes, &HttpTransfer::AbortAll);
const ShutdownTask s_AbortLate(ShutdownStage::Facilities, &HttpTransfer::AbortAll);

} // namespace

std::string HttpReplyHead::DescribeStatus() const {
    return fmt::format("HTTP status {}", status);
}

std::shared_ptr<HttpTransfer> HttpTransfer::Start(HttpCall call, std::shared_ptr<HttpReceiver> receiver) {
    auto transfer = std::make_shared<HttpTransfer>();
    // The job shares ownership of the transfer and the receiver, so both last until the end even
    // if the caller lets go of them.
    Workers::Instance().Launch(transfer, [transfer, call = std::move(call), receiver = std::move(receiver)] {
        transfer->Run(call, *receiver);
    });
    return transfer;
}

void HttpTransfer::AbortAll() {
    Workers::Instance().AbortAll();
}

void HttpTransfer::Abort() {
    // Set before looking for the waiter: a worker that has not registered its session yet sees the
    // flag before it first polls.
    m_Aborted = true;
    const std::lock_guard lock(m_WaiterMutex);
    if (m_Waiter) curl_multi_wakeup(m_Waiter);
}

void HttpTransfer::Run(const HttpCall& call, HttpReceiver& receiver) {
    std::string error;
    try {
        // As a C string the address would end at that byte, and a different one would be fetched.
        if (call.url.find('\0') != call.url.npos) Fail("the address holds a zero byte");
        if (IsWebAddress(call.url)) {
            Exchange(call, receiver);
        } else if (call.scope == AddressScope::WebOrLocal && call.kind == HttpCall::Kind::Get) {
            ReadLocalFile(call.url, receiver);
        } else {
            // The query may hold a signature or a token.
            Fail("\"{}\" is not an http or https address", call.url.substr(0, call.url.find('?')));
        }
    } catch (const std::exception& failure) {
        // An empty text would tell the receiver that all went well.
        error = *failure.what() ? failure.what() : "the transfer failed";
    }

    try {
        // Read once, so that the text and the flag agree. An abort that comes before this point
        // outranks success and any other error.
        const bool aborted = m_Aborted;
        receiver.OnEnd(aborted ? "aborted" : error, aborted);
    } catch (const std::exception& failure) {
        Log::Error("the completion handler of a transfer failed: {0}", failure);
    }
}

void HttpTransfer::ReadLocalFile(const std::string& address, HttpReceiver& receiver) const {
    const std::string path = LocalPathOf(address);
    const int64_t size = Files::Size(path);
    File file(path, File::Mode::Read);
    // Status 200 lets receivers treat a file like a successful web reply.
    receiver.OnHead({200, size});
    // One buffer serves all reads, so a receiver has to copy what it wants to keep. If reads fill
    // it, a file of 600 KiB arrives as 256, 256 and 88 KiB.
    Bytes buffer(kPieceSize);
    while (const size_t count = m_Aborted ? 0 : file.Read(buffer)) receiver.OnData({buffer.data(), count});
}

void HttpTransfer::Exchange(const HttpCall& call, HttpReceiver& receiver) {
    Session session = Workers::Instance().TakeSession();
    CurlCall curl(call, receiver);
    if (curl_multi_add_handle(session.get(), curl.handle()) != CURLM_OK) Fail("cannot start a transfer");
    SetWaiter(session.get());
    const CURLcode result = Pump(session.get(), m_Aborted);
    // Must come before the session is freed or passed on, or Abort could wake a handle that is
    // gone or in use by another transfer.
    SetWaiter(nullptr);
    curl_multi_remove_handle(session.get(), curl.handle());
    // Only a session whose transfer succeeded is reused; otherwise it is closed with its
    // connections. This comes before Finish, which may throw.
    if (result == CURLE_OK) Workers::Instance().KeepSession(std::move(session));
    curl.Finish(result);
}

void HttpTransfer::SetWaiter(void* waiter) {
    // Abort holds this mutex while it wakes the session, so clearing the pointer waits for that
    // call to finish.
    const std::lock_guard lock(m_WaiterMutex);
    m_Waiter = waiter;
}

} // namespace Engine
