/*
 * Lets the main thread follow an HTTP exchange that runs on a transfer's thread. The request
 * collects its settings in a call, and Send moves that into a transfer, after which the settings
 * are closed to change. The transfer fills a shared Reply under its mutex, either in memory or
 * through a sink, and the getters read it under the same mutex. The first OnEnd, from the transfer
 * or from Abort, settles the outcome; whatever arrives later is ignored.
 */
#include "engine/net/HttpRequest.h"

#include "engine/base/Error.h"
#include "engine/base/Strings.h"
#include "engine/base/Utf8.h"

#include <condition_variable>

namespace Engine {

namespace {

/// A peer must not be able to fill the memory. Larger bodies are streamed.
constexpr size_t kMaxBodySize = size_t(512) << 20;

// An unknown length of -1 and a length of 0 both give 0, so nothing is divided by zero. 50 of 200
// gives 0.25, and a part larger than the whole is held at 1.
float Fraction(int64_t part, int64_t whole) {
    return whole > 0 ? std::min(float(double(part) / double(whole)), 1.0f) : 0;
}

} // namespace

/// What the transfer's thread writes and the main thread reads. Nothing changes once it is done.
class HttpRequest::Reply final : public HttpReceiver {
public:
    /// Recursive, so that a sink may read its request.
    using Lock = std::unique_lock<std::recursive_mutex>;

    std::recursive_mutex mutex;
    // The _any variant is needed because the mutex is recursive.
    std::condition_variable_any ended;
    std::shared_ptr<HttpBodySink> sink;
    HttpReplyHead head;
    Bytes body;
    int64_t received = 0;
    float uploaded = 0;
    std::string networkError;
    bool done = false;

    void OnSent(int64_t bytes, int64_t total) override {
        const Lock lock(mutex);
        if (!done) uploaded = Fraction(bytes, total);
    }

    void OnHead(const HttpReplyHead& newHead) override {
        const Lock lock(mutex);
        if (done) return;
        head = newHead;
        if (sink) sink->Begin(head);
    }

    void OnData(ByteView piece) override {
        const Lock lock(mutex);
        if (done) return;
        if (sink) {
            sink->Write(piece);
        } else {
            // Checked before the body grows, so it never exceeds the bound. Throwing makes the
            // transfer end with this error.
            if (body.size() + piece.size() > kMaxBodySize) Fail("the reply is larger than {} bytes", kMaxBodySize);
            body.insert(body.end(), piece.begin(), piece.end());
        }
        received += int64_t(piece.size());
    }

    // Called by the transfer and by Abort, in either order; the second call finds `done` set and
    // changes nothing.
    void OnEnd(const std::string& error, bool) override {
        const Lock lock(mutex);
        if (done) return;
        networkError = error;
        try {
            // The sink completes only after a whole reply. If it throws here, the request counts
            // as failed even though all bytes arrived.
            if (sink && error.empty()) sink->Complete();
        } catch (const std::exception& failure) {
            networkError = failure.what();
        }
        // Released under the lock, so once Abort has returned from here no later piece can reach
        // the sink.
        sink.reset();
        done = true;
        ended.notify_all();
    }
};

Ref<HttpRequest> HttpRequest::Get(const std::string& url) {
    return New<HttpRequest>(HttpCall{.url = url});
}

Ref<HttpRequest> HttpRequest::Post(const std::string& url, Bytes body, const std::string& contentType) {
    auto request = New<HttpRequest>(HttpCall{.url = url, .kind = HttpCall::Kind::Post, .body = std::move(body)});
    request->SetHeader("Content-Type", contentType);
    return request;
}

Ref<HttpRequest> HttpRequest::PostForm(const std::string& url, std::vector<HttpFormSection> sections) {
    return New<HttpRequest>(HttpCall{.url = url, .kind = HttpCall::Kind::PostForm, .form = std::move(sections)});
}

Ref<HttpRequest> HttpRequest::Load(const std::string& address) {
    return New<HttpRequest>(HttpCall{.url = address, .scope = AddressScope::WebOrLocal});
}

// The address is copied before the call is moved, which relies on m_Url being declared ahead of
// m_Call. Send moves the call away later, and url() must still answer.
HttpRequest::HttpRequest(HttpCall call)
    : m_Url(call.url), m_Call(std::move(call)), m_Reply(std::make_shared<Reply>()) {}

// The transfer shares the Reply and may outlive the request, so late callbacks still find a valid
// object.
HttpRequest::~HttpRequest() {
    Abort();
}

void HttpRequest::SetHeader(const std::string& name, const std::string& value) {
    CheckUnsent();
    std::erase_if(m_Call.headers,
                  [&](const HttpHeader& header) { return Strings::EqualsIgnoreCase(header.name, name); });
    m_Call.headers.push_back({name, value});
}

void HttpRequest::SetRange(int64_t first, int64_t last) {
    // SetRange(0, 99) asks for "bytes=0-99", and SetRange(500) for "bytes=500-".
    SetHeader("Range", fmt::format("bytes={}-{}", first, last < 0 ? "" : std::to_string(last)));
}

void HttpRequest::StreamTo(std::shared_ptr<HttpBodySink> sink) {
    CheckUnsent();
    m_Reply->sink = std::move(sink);
}

void HttpRequest::Send() {
    CheckUnsent();
    m_Transfer = HttpTransfer::Start(std::move(m_Call), m_Reply);
}

void HttpRequest::Abort() {
    // Marks the request done without waiting for the worker, whose own OnEnd then has no effect.
    // This also works before Send, and CheckUnsent refuses a later Send.
    m_Reply->OnEnd("aborted", true);
    if (m_Transfer) m_Transfer->Abort();
}

void HttpRequest::Wait() const {
    Reply::Lock lock(m_Reply->mutex);
    // With nothing sent and nothing aborted, no one would ever signal the end and the wait would
    // not return.
    if (!m_Transfer && !m_Reply->done) Fail("the request has not been sent");
    m_Reply->ended.wait(lock, [this] { return m_Reply->done; });
}

bool HttpRequest::isDone() const {
    const Reply::Lock lock(m_Reply->mutex);
    return m_Reply->done;
}

std::string HttpRequest::error() const {
    // Read without the lock, which is fine once isDone has returned true: the reply no longer
    // changes.
    if (isNetworkError()) return m_Reply->networkError;
    return isHttpError() ? m_Reply->head.DescribeStatus() : "";
}

bool HttpRequest::isNetworkError() const {
    return isDone() && !m_Reply->networkError.empty();
}
bool HttpRequest::isHttpError() const {
    return isDone() && m_Reply->head.IsError();
}

int HttpRequest::responseCode() const {
    const Reply::Lock lock(m_Reply->mutex);
    return m_Reply->head.status;
}

std::optional<std::string> HttpRequest::GetResponseHeader(const std::string& name) const {
    const Reply::Lock lock(m_Reply->mutex);
    for (const HttpHeader& header : m_Reply->head.headers) {
        if (Strings::EqualsIgnoreCase(header.name, name)) return header.value;
    }
    return std::nullopt;
}

Bytes HttpRequest::data() const {
    const Reply::Lock lock(m_Reply->mutex);
    return m_Reply->body;
}

std::string HttpRequest::text() const {
    const Reply::Lock lock(m_Reply->mutex);
    return Utf8::Sanitize(Utf8::WithoutByteOrderMark(AsText(m_Reply->body)));
}

int64_t HttpRequest::downloadedBytes() const {
    const Reply::Lock lock(m_Reply->mutex);
    return m_Reply->received;
}

int64_t HttpRequest::contentLength() const {
    const Reply::Lock lock(m_Reply->mutex);
    return m_Reply->head.contentLength;
}

float HttpRequest::progress() const {
    const Reply::Lock lock(m_Reply->mutex);
    // A finished reply counts as 1 even if its length was never known. After a network error the
    // fraction reached so far stays. The nested isNetworkError locks again, which the recursive
    // mutex allows.
    return m_Reply->done && !isNetworkError() ? 1 : Fraction(m_Reply->received, m_Reply->head.contentLength);
}

float HttpRequest::uploadProgress() const {
    const Reply::Lock lock(m_Reply->mutex);
    return m_Reply->done && !isNetworkError() ? 1 : m_Reply->uploaded;
}

void HttpRequest::CheckUnsent() const {
    if (m_Transfer || isDone()) Fail("the request has been sent or aborted already");
}

} // namespace Engine
