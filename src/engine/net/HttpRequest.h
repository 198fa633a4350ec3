#pragma once

#include "engine/base/Ref.h"
#include "engine/net/HttpTransfer.h"

#include <optional>

namespace Engine {

/// Takes a reply's body piece by piece, in place of memory. It is called on the transfer's thread, and never after the
/// request's Abort has returned.
class HOST_ONLY HttpBodySink {
public:
    virtual ~HttpBodySink() = default;

    virtual void Begin(const HttpReplyHead& head) = 0;
    /// Throwing ends the request with that error.
    virtual void Write(ByteView piece) = 0;
    /// The whole body has arrived. Runs before the request is done.
    virtual void Complete() = 0;
};

/// One HTTP exchange that the main thread polls, or a routine awaits. The transfer runs whether or not frames do, and
/// has no time-out: the caller watches a clock and aborts. Every result can be read at any time, also after Abort.
/// Letting go of the last reference aborts.
class HttpRequest : public Counted {
public:
    static Ref<HttpRequest> Get(const std::string& url);
    /// Sends the bytes as they are.
    static Ref<HttpRequest> Post(const std::string& url, Bytes body,
                                 const std::string& contentType = "application/octet-stream");
    static Ref<HttpRequest> PostForm(const std::string& url, std::vector<HttpFormSection> sections);
    /// A GET that also reads "file://" addresses and bare paths. Never for an address that came from a server.
    static Ref<HttpRequest> Load(const std::string& address);

    HOST_ONLY explicit HttpRequest(HttpCall call);
    ~HttpRequest() override;

    /// These three and Send itself throw once the request has been sent. A header replaces one of the same name.
    void SetHeader(const std::string& name, const std::string& value);
    /// Asks for the bytes from `first` to `last` inclusive, or to the end when `last` is negative.
    void SetRange(int64_t first, int64_t last = -1);
    HOST_ONLY void StreamTo(std::shared_ptr<HttpBodySink> sink);
    void Send();

    /// Ends an unfinished request at once, with the error "aborted".
    void Abort();
    /// Blocks until a sent request is done: for small local files at start-up.
    HOST_ONLY void Wait() const;

    const std::string& url() const { return m_Url; }
    bool isDone() const;
    /// Empty unless the request is done and either the transfer failed or the status is 400 or above.
    std::string error() const;
    bool isNetworkError() const;
    bool isHttpError() const;
    /// 0 until the reply begins.
    int responseCode() const;
    /// The name is matched in any case.
    std::optional<std::string> GetResponseHeader(const std::string& name) const;

    /// The body so far; empty when it is streamed.
    Bytes data() const;
    /// The body as UTF-8, without a byte-order mark.
    std::string text() const;
    int64_t downloadedBytes() const;
    /// -1 while unknown.
    int64_t contentLength() const;
    /// From 0 to 1; 0 until the end when the length is unknown.
    float progress() const;
    float uploadProgress() const;

private:
    class Reply;

    void CheckUnsent() const;

    std::string m_Url;
    HttpCall m_Call;
    std::shared_ptr<Reply> m_Reply;
    std::shared_ptr<HttpTransfer> m_Transfer;
};

} // namespace Engine
