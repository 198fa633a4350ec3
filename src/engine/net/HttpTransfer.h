#pragma once

// What HttpRequest and FileDownload share: one exchange, run to its end on a thread of its own.

#include "engine/base/Bytes.h"
#include "engine/base/Markers.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <string>

namespace Engine {

/// Which addresses a transfer accepts. Redirects lead to http or https only, whichever is chosen.
enum class AddressScope {
    /// http and https. The only choice for an address that came from a server.
    Web,
    /// Also "file://" addresses and bare paths.
    WebOrLocal,
};

/// One part of a multipart form. The file name and the content type are sent when they are not empty.
struct HttpFormSection {
    std::string name;
    Bytes data;
    std::string fileName;
    std::string contentType;

    HttpFormSection() = default;
    HttpFormSection(std::string name, Bytes data, std::string fileName = "", std::string contentType = "")
        : name(std::move(name)), data(std::move(data)), fileName(std::move(fileName)),
          contentType(std::move(contentType)) {}
};

struct HOST_ONLY HttpHeader {
    std::string name;
    std::string value;
};

/// What to send.
struct HOST_ONLY HttpCall {
    enum class Kind { Get, Post, PostForm };

    /// May hold raw blanks and non-ASCII text.
    std::string url;
    AddressScope scope = AddressScope::Web;
    Kind kind = Kind::Get;
    std::vector<HttpHeader> headers;
    Bytes body;
    std::vector<HttpFormSection> form;
    bool useSystemProxy = true;
};

/// The head of the last reply, after redirects. A local file answers with status 200.
struct HOST_ONLY HttpReplyHead {
    int status = 0;
    /// -1 when the peer does not say.
    int64_t contentLength = -1;
    std::vector<HttpHeader> headers;

    bool IsError() const { return status >= 400; }
    /// Such as "HTTP status 404".
    std::string DescribeStatus() const;
};

/// Hears of a transfer, on the transfer's thread. Throwing from OnHead or OnData ends it with that error.
class HOST_ONLY HttpReceiver {
public:
    virtual ~HttpReceiver() = default;

    virtual void OnSent(int64_t /*bytes*/, int64_t /*total*/) {}
    /// Once, before any of the body, if the peer answers at all.
    virtual void OnHead(const HttpReplyHead& head) = 0;
    virtual void OnData(ByteView piece) = 0;
    /// Once, last. `error` is empty when the whole reply arrived, whatever its status.
    virtual void OnEnd(const std::string& error, bool aborted) = 0;
};

/// A running exchange. It has no time-out of its own and verifies TLS peers. Any thread may start or abort one.
class HOST_ONLY HttpTransfer {
public:
    static std::shared_ptr<HttpTransfer> Start(HttpCall call, std::shared_ptr<HttpReceiver> receiver);
    /// Aborts every transfer and waits until their receivers have heard of it. Not for a receiver to call.
    static void AbortAll();

    /// Returns at once; the receiver hears of it in OnEnd.
    void Abort();

private:
    void Run(const HttpCall& call, HttpReceiver& receiver);
    void ReadLocalFile(const std::string& address, HttpReceiver& receiver) const;
    void Exchange(const HttpCall& call, HttpReceiver& receiver);
    void SetWaiter(void* waiter);

    std::atomic<bool> m_Aborted = false;
    std::mutex m_WaiterMutex;
    /// The library's handle on which the thread sleeps, for Abort to wake it.
    void* m_Waiter = nullptr;
};

} // namespace Engine
