/*
 * Answers the client's HTTP requests for version, login, content and uploads, and offers control
 * paths that steer the game server and plant faults. Screen sees a request before routing and may
 * log it or answer it with a fault. The version and login answers pass through ServicePort, which
 * checks the signature and packs the JSON. Handlers run on the library's threads, so they take
 * m_Lock for the fields they share and reach the game through WithGame or DropConnections, which
 * wait for its own thread.
 */
#include "tools/server/WebServer.h"

#include "engine/base/Digest.h"
#include "engine/base/Encoding.h"
#include "engine/base/Error.h"
#include "engine/base/Files.h"
#include "engine/base/Strings.h"
#include "engine/base/Zlib.h"
#include "tools/server/GameServer.h"

#include <httplib.h>

using namespace Engine;

namespace Server {
namespace {

using HttpRequest = httplib::Request;
using httplib::Response;
using Handled = httplib::Server::HandlerResponse;

constexpr int kSuccessCode = 1000;
constexpr int kRefusalCode = 1001;
constexpr size_t kLargestUpload = 16 << 20;
constexpr size_t kRememberedRequests = 10000;
constexpr const char* kBytesType = "application/octet-stream";
constexpr std::string_view kContentPrefix = "/cdn/";

/// As the client will decode it: inflated, URL-decoded, then freed of one level of backslashes.
void SendServiceReply(Response& response, const Json& reply) {
    // The steps run in the reverse of the client's order. A quote inside a JSON string is dumped
    // as one backslash and the quote; doubled here, the backslash is still there after the client
    // has removed one level.
    const std::string text = Url::Escape(Strings::Replace(reply.Dump(), "\\", "\\\\"));
    response.set_content(std::string(AsText(Zlib::Deflate(AsBytes(text)))), kBytesType);
}

void SendJson(Response& response, const Json& reply) {
    response.set_content(reply.Dump(), "application/json");
}

// The fallback covers a missing parameter only; one that is present but empty goes to ParseInt.
int IntegerParameter(const HttpRequest& request, const char* name, int fallback) {
    return request.has_param(name) ? Strings::ParseInt(request.get_param_value(name)) : fallback;
}

} // namespace

// Keeps a reference to the game server, which must therefore outlive it.
class WebServer::State {
public:
    int port = 0;

    State(const Options& options, GameServer& game) : m_Options(options), m_Game(game) {
        RouteServices();
        RouteControls();
        m_Server.set_pre_routing_handler(std::bind_front(&State::Screen, this));
        m_Server.set_exception_handler(&ExplainFailure);
        m_Server.set_payload_max_length(kLargestUpload);
        // An idle connection would keep the server from stopping until it times out.
        m_Server.set_keep_alive_max_count(1);
        m_Server.set_tcp_nodelay(true);
        // Binding on the constructor's thread lets a failure reach the caller, and sets the port
        // before any request can ask for it.
        Bind();
        // The constructor then waits until the server runs, so that stop() in the destructor has a
        // running server to end.
        m_Listener = std::jthread([this] { m_Server.listen_after_bind(); });
        while (!m_Server.is_running()) std::this_thread::yield();
    }

    ~State() { m_Server.stop(); }

private:
    // A planted failure: requests whose path contains pathPart get the status instead of their
    // handler. When times has counted down to 0 the entry stays in the list but no longer matches.
    struct Fault {
        std::string pathPart;
        int status;
        /// Negative for always.
        int times;
    };

    void Bind() {
        // The library's own options would let two servers share one port.
        m_Server.set_socket_options([](int socket) {
            // This option alone still lets a restarted server bind its port while old connections
            // linger in TIME_WAIT.
            const int on = 1;
            setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        });
        // Without a chosen port the library binds at once and returns the port it got, or a
        // negative number. A chosen port is bound in the condition below, so exactly one of the
        // two calls is made.
        port = m_Options.httpPort ? m_Options.httpPort : m_Server.bind_to_any_port(kLoopback);
        if (port < 0 || (m_Options.httpPort && !m_Server.bind_to_port(kLoopback, port)))
            Fail("cannot listen on port {}", m_Options.httpPort);
    }

    void RouteServices() {
        m_Server.Get("/cdn/.*", std::bind_front(&State::SendContent, this));
        m_Server.Get("/client/get_version", ServicePort(&State::Version));
        m_Server.Get("/login/\\w+", ServicePort(&State::Login));
        // Voices and images differ only in the name that the id has in queries and replies; both
        // are kept in the same map.
        m_Server.Post("/sy_voice/upVoice\\.php", std::bind_front(&State::Store, this, "voiceId"));
        m_Server.Get("/sy_voice/downVoice\\.php", std::bind_front(&State::Fetch, this, "voiceId"));
        m_Server.Post("/image/upImage\\.php", std::bind_front(&State::Store, this, "imageId"));
        m_Server.Get("/image/downImage\\.php", std::bind_front(&State::Fetch, this, "imageId"));
    }

    void RouteControls() {
        Control("drop", [this](const HttpRequest&, Json&) { m_Game.DropConnections(); });
        // Without a count this is 0, and all the bots leave.
        Control("bots", [this](const HttpRequest& request, Json&) {
            // The request can be captured by reference because WithGame returns only when the work
            // is done. An exception in the work comes back through it and ends in ExplainFailure.
            m_Game.WithGame([&](Game& game) { game.bots().SetCount(IntegerParameter(request, "count", 0)); });
        });
        Control("room", [this](const HttpRequest&, Json& reply) {
            m_Game.WithGame([&](Game& game) { reply = game.Members(); });
        });
        Control("messages", [this](const HttpRequest&, Json& reply) {
            m_Game.WithGame([&](Game& game) { reply = game.MapMessages(); });
        });
        Control("fail", [this](const HttpRequest& request, Json&) {
            const std::lock_guard lock(m_Lock);
            // Without further parameters the fault answers 500, and does so until it is mended.
            m_Faults.push_back({request.get_param_value("path"), IntegerParameter(request, "status", 500),
                                IntegerParameter(request, "times", -1)});
        });
        Control("mend", [this](const HttpRequest&, Json&) {
            const std::lock_guard lock(m_Lock);
            m_Faults.clear();
        });
        Control("requests", [this](const HttpRequest&, Json& reply) {
            const std::lock_guard lock(m_Lock);
            // Reading empties the log, so a call gets the paths noted since the one before, at
            // most the latest 10000.
            reply = Json::Array(m_Requests.begin(), m_Requests.end());
            m_Requests.clear();
        });
    }

    void Control(const std::string& name, std::function<void(const HttpRequest&, Json& reply)> carry) {
        m_Server.Get("/control/" + name, [carry](const HttpRequest& request, Response& response) {
            // Starts as an empty object, which is the whole answer of the controls that leave it
            // alone.
            Json reply = Json::Object();
            carry(request, reply);
            SendJson(response, reply);
        });
    }

    /// Tidies a request, notes it and applies the faults. Queries are never noted: they may hold a login code.
    Handled Screen(const HttpRequest& received, Response& response) {
        // The library passes its own request as const, but goes on to use the same object, so the
        // header must go now, before the body is read.
        auto& request = const_cast<HttpRequest&>(received);
        // The client posts an image as a form without a boundary, which the library would refuse.
        if (request.get_header_value("Content-Type") == "multipart/form-data") request.headers.erase("Content-Type");
        // Control requests are neither noted nor failed, so a planted fault cannot block the
        // request that mends it.
        if (request.path.starts_with("/control/")) return Handled::Unhandled;

        const std::lock_guard lock(m_Lock);
        if (m_Requests.size() == kRememberedRequests) m_Requests.pop_front();
        m_Requests.push_back(request.path);
        if (m_Options.logContent && request.path.starts_with(kContentPrefix)) {
            fmt::print("content {}\n", request.path.substr(kContentPrefix.size()));
            // Output to a pipe or a file is buffered, and without the flush a reader would see the
            // names late.
            std::fflush(stdout);
        }
        // The first fault that matches answers, and only that one counts down: with times at 2 it
        // fails two requests, and the third goes on to later faults or to its handler.
        for (Fault& fault : m_Faults) {
            if (fault.times == 0 || !Strings::Contains(request.path, fault.pathPart)) continue;
            if (fault.times > 0) --fault.times;
            response.status = fault.status;
            return Handled::Handled;
        }
        return Handled::Unhandled;
    }

    // Gets what the handlers let through. ServicePort answers an Engine error itself, so such a
    // refusal by a service does not come here.
    static void ExplainFailure(const HttpRequest&, Response& response, std::exception_ptr thrown) {
        try {
            std::rethrow_exception(thrown);
        } catch (const std::exception& failure) {
            response.status = 400;
            response.set_content(failure.what(), "text/plain");
        }
    }

    void SendContent(const HttpRequest& request, Response& response) const {
        const std::string& folder = m_Options.contentFolder;
        const std::string name = request.path.substr(kContentPrefix.size());
        // A path is a key, as on the object stores that content is served from.
        if (folder.empty() || !Files::IsPlain(name) || !Files::Exists(Files::Confine(folder, name))) {
            response.status = 404;
            return;
        }
        response.set_content(std::string(AsText(Files::ReadBytes(Files::Confine(folder, name)))), kBytesType);
    }

    /// The signature is the last parameter, named "sign" or "99". Voice queries are signed before any escaping, which
    /// the transport may then add.
    bool IsSigned(const HttpRequest& request) const {
        // For "/login/x?a=1&b=2&sign=D" the signed text is "a=1&b=2" and the signature "sign=D".
        // The raw target is used, since parsed parameters would have lost their order and
        // escaping.
        const size_t start = request.target.find('?'), last = request.target.rfind('&');
        // npos is the greatest size_t, so a target without "?" also fails on last < start. A
        // signature with no parameter before it has no "&" and is refused.
        if (m_Options.salt.empty() || last == std::string::npos || last < start) return false;
        const std::string query = request.target.substr(start + 1, last - start - 1);
        const std::string signature = request.target.substr(last + 1);
        // The digest may match the query as it arrived or with its escapes undone, followed by the
        // salt in both cases.
        return std::ranges::any_of(std::array{query, Url::UnescapePath(query)}, [&](const std::string& text) {
            const std::string digest = Md5::Of(text + m_Options.salt);
            return signature == "sign=" + digest || signature == "99=" + digest;
        });
    }

    // Wraps a method that only builds data. An Engine error, a wrong signature included, becomes a
    // reply with the refusal code and the reason in its body, packed like a success, and the HTTP
    // status is left alone.
    httplib::Server::Handler ServicePort(Json (State::*data)(const HttpRequest&) const) {
        return [this, data](const HttpRequest& request, Response& response) {
            try {
                if (!IsSigned(request)) Fail("the signature is wrong");
                SendServiceReply(response, Json::Object{{"code", kSuccessCode}, {"data", (this->*data)(request)}});
            } catch (const Error& refusal) {
                SendServiceReply(response, Json::Object{{"code", kRefusalCode}, {"msg", refusal.what()}});
            }
        };
    }

    Json Version(const HttpRequest&) const {
        // Escaped here and once more with the whole reply, so the address is still escaped after
        // the client has decoded the reply.
        const std::string content = Url::Escape(fmt::format("http://{}:{}{}", kLoopback, port, kContentPrefix));
        // The development server has no spare address for the content.
        return Json::Object{{"res_url", content},
                            {"force", 0},
                            {"platform", "development"},
                            {"ht_platform", ""},
                            {"verify_app", "0"},
                            {"close_trade", "0"},
                            {"login_api", "development"},
                            {"login_host", kLoopback},
                            {"login_port", m_Game.loginPort()}};
    }

    Json Login(const HttpRequest& request) const {
        const std::string user = request.get_param_value("user_id");
        if (user.empty() || !request.has_param("authorize_code")) Fail("user_id and authorize_code are needed");
        // The token depends only on the salt and the user, so logging in again gives the same one.
        return Json::Object{{"user_id", user}, {"user_name", user}, {"access_token", Md5::Of(m_Options.salt + user)}};
    }

    // The code in the reply is "1" for a stored upload, "2" for a wrong signature and "3" for an
    // empty body.
    void Store(const char* idName, const HttpRequest& request, Response& response) {
        if (!IsSigned(request)) return SendJson(response, Json::Object{{"code", "2"}});
        if (request.body.empty()) return SendJson(response, Json::Object{{"code", "3"}});
        // The id is the digest of the content, so sending the same bytes twice leaves one entry
        // and returns the same id.
        const std::string id = Md5::Of(request.body);
        const std::lock_guard lock(m_Lock);
        m_Uploads[id] = request.body;
        SendJson(response, Json::Object{{"code", "1"}, {idName, id}});
    }

    void Fetch(const char* idName, const HttpRequest& request, Response& response) {
        const std::lock_guard lock(m_Lock);
        const auto upload = m_Uploads.find(request.get_param_value(idName));
        // Tested before the result of the search, so an unsigned request gets 403 whether or not
        // the id exists. The lock is held until the content has been copied into the response.
        if (!IsSigned(request))
            response.status = 403;
        else if (upload == m_Uploads.end())
            response.status = 404;
        else
            response.set_content(upload->second, kBytesType);
    }

    const Options m_Options;
    GameServer& m_Game;
    // Guards the faults, the request log and the uploads. The options are const and need no lock.
    std::mutex m_Lock;
    std::vector<Fault> m_Faults;
    std::deque<std::string> m_Requests;
    std::map<std::string, std::string> m_Uploads;
    httplib::Server m_Server;
    // Declared last, so that it is joined before the server and the fields that the handlers use
    // are destroyed.
    std::jthread m_Listener;
};

WebServer::WebServer(const Options& options, GameServer& game) : m_State(std::make_unique<State>(options, game)) {}

WebServer::~WebServer() = default;

int WebServer::port() const {
    return m_State->port;
}

} // namespace Server
