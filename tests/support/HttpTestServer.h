#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Testing {

/// A real HTTP server on a free loopback port, which records what it is asked and fails on demand.
/// Paths begin with "/" and are matched decoded and without their query, but otherwise as they are asked, as an object
/// store looks up its keys: "//a" is not "/a". An unknown path answers 404.
class HttpTestServer {
public:
    struct FormPart {
        std::string content;
        std::string fileName;
        std::string contentType;
    };

    struct Request {
        std::string method;
        std::string path;
        /// The path and query exactly as they were sent.
        std::string target;
        std::map<std::string, std::string> query;
        /// By lower-case name.
        std::map<std::string, std::string> headers;
        /// Empty for a multipart form that names its boundary.
        std::string body;
        std::map<std::string, FormPart> form;
    };

    struct Reply {
        std::string body;
        int status = 200;
        std::map<std::string, std::string> headers;
    };

    struct Fault {
        enum class Kind { Status, WrongBytes, Silence, Stall, Cut, Reset, Endless, Trickle };
        Kind kind;
        size_t value = 0;

        static Fault Status(int status) { return {Kind::Status, size_t(status)}; }
        /// The right length with other content.
        static Fault WrongBytes() { return {Kind::WrongBytes}; }
        /// Sends nothing at all until Release.
        static Fault Silence() { return {Kind::Silence}; }
        /// Announces the whole body but sends only this much of it until Release.
        static Fault Stall(size_t afterBytes) { return {Kind::Stall, afterBytes}; }
        /// Announces the whole body, sends this much of it and closes the connection.
        static Fault Cut(size_t afterBytes) { return {Kind::Cut, afterBytes}; }
        /// As Cut, but the connection ends with a reset. Bytes still on their way may be lost to it.
        static Fault Reset(size_t afterBytes) { return {Kind::Reset, afterBytes}; }
        /// Sends the body in chunks with no length, and then more bytes until the client goes away.
        static Fault Endless() { return {Kind::Endless}; }
        /// Announces the whole body, sends its first byte, and each next one at a Release.
        static Fault Trickle() { return {Kind::Trickle}; }
    };

    enum class Transport {
        Plain,
        /// https with a certificate for 127.0.0.1 that the server signs itself as it starts, so no client trusts it.
        SelfSignedTls,
    };

    static constexpr int kAlways = -1;

    explicit HttpTestServer(Transport transport = Transport::Plain);
    ~HttpTestServer();

    /// "http://127.0.0.1:port" or "https://..." followed by `path`.
    std::string Url(const std::string& path = "") const;

    /// Ranges are honoured.
    void Serve(const std::string& path, std::string body);
    /// The files below `folder`, as they are at each request, for paths that nothing else answers.
    void ServeFolder(const std::string& folder);
    /// The handler runs on a thread of the server.
    void Handle(const std::string& path, std::function<Reply(const Request&)> handler);

    /// Spoils the next `times` requests for the path, after the faults already queued for it.
    void Inject(const std::string& path, Fault fault, int times = 1);
    void ClearFaults();
    /// Lets the replies that are silent or stalled now go on.
    void Release();

    /// In order of arrival, recorded before they are answered.
    std::vector<Request> Requests() const;
    int RequestCount(const std::string& path) const;

private:
    class State;
    std::unique_ptr<State> m_State;
};

} // namespace Testing
