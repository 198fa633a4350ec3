/*
 * Answers HTTP or HTTPS requests on loopback from registered handlers or folders, and spoils
 * chosen replies. The test's thread fills the tables in State under its mutex, while the library's
 * threads run Answer, which records the request, takes one queued fault, picks a handler and then
 * works unlocked. Faults that hold a reply back wait for m_Releases to pass the count noted when
 * the request arrived. Teardown has to wake those waiters before it stops the server, since the
 * listener's thread is joined afterwards.
 */
#include "tests/support/HttpTestServer.h"

#include "engine/base/Error.h"
#include "engine/base/Files.h"
#include "engine/base/Strings.h"

#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/x509v3.h>

#include <condition_variable>
#include <deque>
#include <filesystem>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

namespace Testing {

namespace {

using namespace Engine;

/// Each stalled reply and each idle connection holds one thread.
constexpr size_t kThreads = 32;

// Where a name is repeated, the first query value is kept, because insert skips existing keys, but
// the last header or form part wins, because assignment overwrites.
HttpTestServer::Request Record(const httplib::Request& raw) {
    HttpTestServer::Request request{raw.method, raw.path, raw.target};
    request.query.insert(raw.params.begin(), raw.params.end());
    for (const auto& [name, value] : raw.headers) request.headers[Strings::ToLower(name)] = value;
    request.body = raw.body;
    for (const auto& [name, part] : raw.files) request.form[name] = {part.content, part.filename, part.content_type};
    return request;
}

// Carries the C library's free function in its type, so a unique_ptr with it needs no stored
// function pointer.
template <auto Free> struct Freeing {
    void operator()(auto* handle) const { Free(handle); }
};

/// A key and a certificate for 127.0.0.1 that the key signs itself.
class SelfSignedIdentity {
public:
    // The signature covers the fields, so signing comes last; a change made after it would
    // invalidate the certificate.
    SelfSignedIdentity() {
        constexpr long kValidSeconds = 24 * 60 * 60;
        if (!m_Key || !m_Certificate) Fail("the test server cannot make a key");
        X509* certificate = m_Certificate.get();
        // Versions are encoded from zero: 2 means X.509 v3, the version that allows the extension
        // added below.
        X509_set_version(certificate, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(certificate), 1);
        // The validity runs from a day before now to a day after, which leaves room for a client
        // whose clock is set differently.
        X509_gmtime_adj(X509_getm_notBefore(certificate), -kValidSeconds);
        X509_gmtime_adj(X509_getm_notAfter(certificate), kValidSeconds);
        X509_set_pubkey(certificate, m_Key.get());
        X509_NAME* name = X509_get_subject_name(certificate);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1,
                                   -1, 0);
        X509_set_issuer_name(certificate, name);
        // With the right address in it, trust is the only thing that a client can find wrong.
        X509V3_CTX context;
        X509V3_set_ctx_nodb(&context);
        X509V3_set_ctx(&context, certificate, certificate, nullptr, nullptr, 0);
        const std::unique_ptr<X509_EXTENSION, Freeing<X509_EXTENSION_free>> address(
            X509V3_EXT_conf_nid(nullptr, &context, NID_subject_alt_name, "IP:127.0.0.1"));
        if (!address || !X509_add_ext(certificate, address.get(), -1) ||
            !X509_sign(certificate, m_Key.get(), EVP_sha256()))
            Fail("the test server cannot sign its certificate");
    }

    X509* certificate() const { return m_Certificate.get(); }
    EVP_PKEY* key() const { return m_Key.get(); }

private:
    std::unique_ptr<EVP_PKEY, Freeing<EVP_PKEY_free>> m_Key{EVP_EC_gen("P-256")};
    std::unique_ptr<X509, Freeing<X509_free>> m_Certificate{X509_new()};
};

} // namespace

// The mutex guards handlers, faults, folders, requests and m_Releases, which the test's thread and
// the server's threads share. The port and the server are set up before the listener starts.
class HttpTestServer::State {
public:
    struct QueuedFault {
        Fault fault;
        int times;
    };

    std::mutex mutex;
    std::map<std::string, std::function<Reply(const Request&)>> handlers;
    std::map<std::string, std::deque<QueuedFault>> faults;
    std::vector<std::string> folders;
    std::vector<Request> requests;
    int port = 0;
    const bool secure;

    // The initializer of m_Server calls MakeServer, which reads `secure` and fills m_Identity, so
    // both must stay declared before m_Server.
    explicit State(Transport transport) : secure(transport == Transport::SelfSignedTls), m_Server(MakeServer()) {
        const auto answer = [this](const httplib::Request& raw, httplib::Response& response) {
            Answer(Record(raw), raw.remote_port, response);
        };
        m_Server->Get(".*", answer).Post(".*", answer);
        m_Server->set_pre_routing_handler(&AcceptBoundlessForm);
        m_Server->new_task_queue = [] { return new httplib::ThreadPool(kThreads); };
        // An idle connection would keep the server from stopping until it times out.
        m_Server->set_keep_alive_max_count(1);
        // Without this, small writes such as the single bytes of Trickle could be held back to be
        // merged with later ones.
        m_Server->set_tcp_nodelay(true);
        // The library's own options would let two servers of parallel tests share one port.
        m_Server->set_socket_options([](auto) {});
        port = m_Server->bind_to_any_port("127.0.0.1");
        if (port < 0) Fail("the test server finds no free port");
        // The port is already bound, so Url works at once; the wait below makes sure that a stop
        // soon after construction meets a running server.
        m_Listener = std::jthread([this] { m_Server->listen_after_bind(); });
        while (!m_Server->is_running()) std::this_thread::yield();
    }

    ~State() {
        // The flag is set before Release takes the mutex, so a waiter either sees it in its check
        // or is woken by the notification. A reply left waiting would hold its pool thread and
        // keep the listener from ending.
        m_Stopping = true;
        Release();
        m_Server->stop();
    }

    // A count instead of a flag lets one call free the replies that wait now, while requests that
    // arrive later wait for the next call.
    void Release() {
        const std::lock_guard lock(mutex);
        ++m_Releases;
        m_Released.notify_all();
    }

private:
    std::unique_ptr<httplib::Server> MakeServer() {
        if (!secure) return std::make_unique<httplib::Server>();
        m_Identity.emplace();
        auto server = std::make_unique<httplib::SSLServer>(m_Identity->certificate(), m_Identity->key());
        if (!server->is_valid()) Fail("the test server cannot use its certificate");
        return server;
    }

    /// The client posts raw bytes as "multipart/form-data" with no boundary, which the library would refuse.
    static httplib::Server::HandlerResponse AcceptBoundlessForm(const httplib::Request& raw, httplib::Response&) {
        auto& headers = const_cast<httplib::Headers&>(raw.headers);
        // The type is swapped so that the library reads the body as raw bytes; the type that was
        // sent travels in a header of its own, and Answer puts it back before the request is
        // recorded.
        if (raw.get_header_value("Content-Type") == "multipart/form-data") {
            headers.find("Content-Type")->second = "application/octet-stream";
            headers.emplace(kSentContentType, "multipart/form-data");
        }
        return httplib::Server::HandlerResponse::Unhandled;
    }

    void Answer(Request request, int clientPort, httplib::Response& response) {
        if (auto sent = request.headers.extract(kSentContentType)) request.headers["content-type"] = sent.mapped();
        std::unique_lock lock(mutex);
        requests.push_back(request);
        const std::optional<Fault> fault = TakeFault(request.path);
        // The handler is copied under the lock and run without it, so it may itself call the
        // server's methods, which take the same mutex, and a slow one doesn't hold up other
        // requests.
        const auto handler = handlers.contains(request.path) ? handlers.at(request.path) : FolderHandler();
        // Noted before the handler runs, so a Release during the handler already counts for this
        // reply.
        const int releases = m_Releases;
        lock.unlock();

        Reply reply = handler(request);
        const auto is = [&](Fault::Kind kind) { return fault && fault->kind == kind; };
        // The handler has run by now even though its reply, headers included, is discarded.
        if (is(Fault::Kind::Status)) reply = {"injected fault", int(fault->value)};
        // XOR with a nonzero value changes every byte and keeps the length: 'a' (0x61) becomes '4'
        // (0x34).
        if (is(Fault::Kind::WrongBytes)) std::ranges::for_each(reply.body, [](char& c) { c ^= 0x55; });
        if (is(Fault::Kind::Silence)) AwaitRelease(releases);

        // Left unset, the status becomes 200 or, for a range, 206.
        if (reply.status != 200) response.status = reply.status;
        for (const auto& [name, value] : reply.headers) response.set_header(name, value);
        if (is(Fault::Kind::Stall) || is(Fault::Kind::Cut) || is(Fault::Kind::Reset)) {
            SendInterrupted(std::move(reply.body), *fault, releases, clientPort, response);
        } else if (is(Fault::Kind::Endless)) {
            SendEndless(std::move(reply.body), response);
        } else if (is(Fault::Kind::Trickle)) {
            SendTrickle(std::move(reply.body), releases, response);
        } else {
            response.body = std::move(reply.body);
        }
    }

    // With a body of 10 bytes and Cut(4), the first call writes 4 bytes and the next, at offset 4,
    // returns false, which ends the connection 6 bytes short. Stall waits there and then sends
    // those 6. The limit counts from the start of the body, not of a requested range, so a range
    // from byte 6 gets nothing before the fault. A limit at or beyond the body's size leaves the
    // reply whole.
    void SendInterrupted(std::string body, Fault fault, int releases, int clientPort, httplib::Response& response) {
        const size_t size = body.size();
        const auto provide = [this, body = std::move(body), fault, releases, clientPort](size_t offset, size_t length,
                                                                                         httplib::DataSink& sink) {
            if (offset < fault.value) return sink.write(body.data() + offset, std::min(length, fault.value - offset));
            if (fault.kind == Fault::Kind::Reset) ResetConnection(clientPort);
            if (fault.kind != Fault::Kind::Stall) return false;
            AwaitRelease(releases);
            return sink.write(body.data() + offset, length);
        };
        response.set_content_provider(size, "application/octet-stream", provide);
    }

    // The offset counts the bytes sent so far: the real body goes out first, then pieces of 64
    // KiB. The check of m_Stopping ends the reply for a client that keeps reading, which would
    // otherwise hold up the shutdown.
    void SendEndless(std::string body, httplib::Response& response) {
        constexpr size_t kPiece = 64 << 10;
        const auto provide = [this, body = std::move(body), more = std::string(kPiece, 'z')](size_t offset,
                                                                                             httplib::DataSink& sink) {
            if (m_Stopping) return false;
            if (offset < body.size()) return sink.write(body.data() + offset, body.size() - offset);
            return sink.write(more.data(), more.size());
        };
        response.set_chunked_content_provider("application/octet-stream", provide);
    }

    void SendTrickle(std::string body, int releases, httplib::Response& response) {
        const size_t size = body.size();
        const auto provide = [this, body = std::move(body), releases](size_t offset, size_t, httplib::DataSink& sink) {
            // If 3 releases were counted on arrival, byte 1 waits for the 4th and byte 2 for the
            // 5th. Releases that come in quick succession therefore add up, and none is lost while
            // a byte is being sent.
            if (offset > 0) AwaitRelease(releases + int(offset) - 1);
            return !m_Stopping && sink.write(body.data() + offset, 1);
        };
        response.set_content_provider(size, "application/octet-stream", provide);
    }

    /// Finds the server's end of the connection from that port, and disconnects it, which sends a reset while the
    /// library keeps a descriptor that it can still close.
    void ResetConnection(int clientPort) const {
        for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
            const int descriptor = std::stoi(entry.path().filename().string());
            sockaddr_in local{}, peer{};
            socklen_t localSize = sizeof local, peerSize = sizeof peer;
            // Descriptors that are not connected sockets fail one of the two calls and are
            // skipped. A client in this same process has the two ports the other way round, so
            // matching local and peer separately picks the server's end.
            if (getsockname(descriptor, reinterpret_cast<sockaddr*>(&local), &localSize) != 0 ||
                getpeername(descriptor, reinterpret_cast<sockaddr*>(&peer), &peerSize) != 0 ||
                local.sin_family != AF_INET || ntohs(local.sin_port) != port || ntohs(peer.sin_port) != clientPort)
                continue;
            const sockaddr unspecified{.sa_family = AF_UNSPEC};
            connect(descriptor, &unspecified, sizeof unspecified);
            return;
        }
    }

    // The caller holds the mutex. A fault queued with times 2 stays in front after the first
    // request and is removed at the second; one with kAlways stays there, so faults queued behind
    // it wait until ClearFaults.
    std::optional<Fault> TakeFault(const std::string& path) {
        auto& queue = faults[path];
        if (queue.empty()) return std::nullopt;
        const Fault fault = queue.front().fault;
        if (queue.front().times != kAlways && --queue.front().times == 0) queue.pop_front();
        return fault;
    }

    // The returned function owns a copy of the folder list, so it can read files without the lock.
    // Folders are tried in the order they were added, and the first that has the file wins.
    std::function<Reply(const Request&)> FolderHandler() const {
        return [folders = folders](const Request& request) -> Reply {
            const std::string name = request.path.substr(1);
            for (const std::string& folder : folders) {
                if (!Files::IsPlain(name) || !Files::Exists(Files::Confine(folder, name))) continue;
                return {std::string(AsText(Files::ReadBytes(Files::Confine(folder, name))))};
            }
            return {"not found", 404};
        };
    }

    // Call this without holding the mutex, which it locks itself. It returns at once if the count
    // has already passed, and also when the server is stopping, so callers that must not go on
    // then check m_Stopping.
    void AwaitRelease(int releasesBefore) {
        std::unique_lock lock(mutex);
        m_Released.wait(lock, [&] { return m_Stopping || m_Releases > releasesBefore; });
    }

    static constexpr const char* kSentContentType = "x-sent-content-type";

    std::condition_variable m_Released;
    int m_Releases = 0;
    // Atomic because the content providers read it without the mutex.
    std::atomic<bool> m_Stopping = false;
    std::optional<SelfSignedIdentity> m_Identity;
    std::unique_ptr<httplib::Server> m_Server;
    // Declared last so that it is destroyed first: its join lets the server's threads finish while
    // the server and the members they use still exist.
    std::jthread m_Listener;
};

HttpTestServer::HttpTestServer(Transport transport) : m_State(std::make_unique<State>(transport)) {}

// Defined here because destroying the unique_ptr needs the complete State.
HttpTestServer::~HttpTestServer() = default;

std::string HttpTestServer::Url(const std::string& path) const {
    return fmt::format("{}://127.0.0.1:{}{}", m_State->secure ? "https" : "http", m_State->port, path);
}

void HttpTestServer::Serve(const std::string& path, std::string body) {
    // The shared pointer keeps the copy of the handler that Answer makes for each request from
    // copying the body too. A reply under way keeps its old body when the path is served anew.
    Handle(path, [body = std::make_shared<std::string>(std::move(body))](const Request&) { return Reply{*body}; });
}

void HttpTestServer::ServeFolder(const std::string& folder) {
    const std::lock_guard lock(m_State->mutex);
    m_State->folders.push_back(folder);
}

void HttpTestServer::Handle(const std::string& path, std::function<Reply(const Request&)> handler) {
    const std::lock_guard lock(m_State->mutex);
    m_State->handlers[path] = std::move(handler);
}

void HttpTestServer::Inject(const std::string& path, Fault fault, int times) {
    const std::lock_guard lock(m_State->mutex);
    m_State->faults[path].push_back({fault, times});
}

void HttpTestServer::ClearFaults() {
    const std::lock_guard lock(m_State->mutex);
    m_State->faults.clear();
}

void HttpTestServer::Release() {
    m_State->Release();
}

// Gives a copy, since server threads may append to the list as soon as the lock is gone.
std::vector<HttpTestServer::Request> HttpTestServer::Requests() const {
    const std::lock_guard lock(m_State->mutex);
    return m_State->requests;
}

// Counts requests of any method, including those whose replies are still held back.
int HttpTestServer::RequestCount(const std::string& path) const {
    const std::lock_guard lock(m_State->mutex);
    return int(std::ranges::count(m_State->requests, path, &Request::path));
}

} // namespace Testing
