/*
 * Runs the sockets and the clock of the game on a single thread, which is why Game, Room and Bots
 * need no locks. Received bytes gather until they hold whole requests, which go to Game::Handle;
 * answers are queued by Deliver, framed, and written one batch at a time. A timer moves the bots
 * on between them. Other threads reach the game through WithGame, which posts work to that thread
 * and waits.
 */
#include "tools/server/GameServer.h"

#include "engine/base/Error.h"

#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/post.hpp>
#include <asio/steady_timer.hpp>
#include <asio/write.hpp>

#include <future>
#include <set>
#include <thread>

namespace Server {
namespace {

using asio::ip::tcp;

constexpr auto kTick = std::chrono::milliseconds(20);
/// Records that are due together share a frame, up to this size.
constexpr size_t kFullFrameBytes = 4096;
/// A client that has fallen this far behind is dropped.
constexpr size_t kLongestBacklog = 16 << 20;

class Connection;
using Connections = std::set<std::shared_ptr<Connection>>;

// The set of open connections and the handlers still under way share ownership, so an object
// outlives its removal from the set until its last handler has run.
class Connection : public Peer, public std::enable_shared_from_this<Connection> {
public:
    Connection(tcp::socket socket, bool isGate, Game& game, Connections& open)
        : Peer(isGate), m_Socket(std::move(socket)), m_Game(game), m_Open(open) {
        asio::error_code ignored;
        m_Socket.set_option(tcp::no_delay(true), ignored);
    }

    void Read() {
        m_Socket.async_read_some(asio::buffer(m_Piece),
                                 [self = shared_from_this()](asio::error_code error, size_t size) {
                                     // A read can succeed and its handler still be waiting when
                                     // the socket is closed, so the error alone does not tell.
                                     if (error || !self->m_Socket.is_open()) return self->Close();
                                     self->m_Received.append(self->m_Piece.data(), size);
                                     self->HandleRequests();
                                 });
    }

    /// Only queues, since the room calls it while it walks its members.
    void Deliver(const std::string& record) override {
        m_Records += record;
        // The record that reaches the limit stays in the frame: 4000 bytes followed by 200 make
        // one frame with 4200 bytes of records.
        if (m_Records.size() >= kFullFrameBytes) CloseFrame();
        if (m_Backlog.size() > kLongestBacklog) {
            // Only the socket is closed here. Close would call Forget, which erases a member from
            // the map that the room is walking; instead the read or write under way fails and its
            // handler calls Close.
            m_Backlog.clear();
            asio::error_code ignored;
            m_Socket.close(ignored);
        }
        // The flag stays set until Write finds nothing left, so no two writes overlap. Posting the
        // write, rather than starting it here, lets the records of one handler gather into a
        // frame.
        if (!std::exchange(m_IsWriting, true))
            asio::post(m_Socket.get_executor(), [self = shared_from_this()] { self->Write(); });
    }

    void Close() override {
        // Erasing the connection from the set may drop the last other owner, so this one keeps the
        // object alive to the end. A second call is harmless, since Forget and erase then find
        // nothing.
        const auto self = shared_from_this();
        asio::error_code ignored;
        m_Socket.close(ignored);
        m_Game.Forget(*this);
        m_Open.erase(self);
    }

private:
    void HandleRequests() {
        try {
            while (const std::optional<Request> request = TakeRequest(m_Received)) m_Game.Handle(*this, *request);
            // The next read starts only after the requests at hand are done, so m_Received is not
            // appended to while it is being taken apart.
            Read();
        } catch (const Engine::Error& failure) {
            fmt::print(stderr, "dropping a {} connection: {}\n", isGate ? "gate" : "login", failure.what());
            Close();
        }
    }

    void CloseFrame() {
        if (!m_Records.empty()) m_Backlog += Frame(std::exchange(m_Records, ""));
    }

    void Write() {
        CloseFrame();
        m_IsWriting = !m_Backlog.empty();
        if (!m_IsWriting) return;
        // asio::buffer refers to the string without copying it, so m_Writing must stay untouched
        // until the write ends. Newer bytes collect in m_Backlog, and the handler comes back for
        // them.
        m_Writing = std::exchange(m_Backlog, "");
        asio::async_write(m_Socket, asio::buffer(m_Writing),
                          [self = shared_from_this()](asio::error_code error, size_t) {
                              if (error) return self->Close();
                              self->Write();
                          });
    }

    tcp::socket m_Socket;
    Game& m_Game;
    Connections& m_Open;
    std::array<char, 4096> m_Piece;
    std::string m_Received;
    /// Outgoing bytes pass through these three in turn.
    std::string m_Records;
    std::string m_Backlog;
    std::string m_Writing;
    bool m_IsWriting = false;
};

tcp::acceptor Listen(asio::io_context& context, int port) {
    try {
        return tcp::acceptor(context, {asio::ip::make_address(kLoopback), static_cast<uint16_t>(port)});
    } catch (const std::system_error& failure) {
        Engine::Fail("cannot listen on port {}: {}", port, failure.code().message());
    }
}

} // namespace

// The order of the members matters: the ports are read from open acceptors, the game needs the
// gate's port, and the thread comes last, so that it is joined before anything it uses is
// destroyed.
class GameServer::State {
public:
    asio::io_context context;
    tcp::acceptor login;
    tcp::acceptor gate;
    const int loginPort = login.local_endpoint().port();
    const int gatePort = gate.local_endpoint().port();
    Game game;
    Connections connections;

    explicit State(const Options& options)
        : login(Listen(context, options.loginPort)), gate(Listen(context, options.gatePort)),
          game(options.bots, gatePort), m_Speed(options.speed) {
        // The accepts and the timer are set up before the thread starts, since run() returns at
        // once when it has no work.
        Accept(login);
        Accept(gate);
        Tick(std::chrono::steady_clock::now());
        m_Thread = std::jthread([this] { context.run(); });
    }

    ~State() { context.stop(); }

private:
    void Accept(tcp::acceptor& acceptor) {
        acceptor.async_accept([this, &acceptor](asio::error_code error, tcp::socket socket) {
            if (!error) {
                const auto connection =
                    std::make_shared<Connection>(std::move(socket), &acceptor == &gate, game, connections);
                connections.insert(connection);
                connection->Read();
            }
            // Asked for again after an error too, so that one failed accept does not end the
            // listening.
            Accept(acceptor);
        });
    }

    void Tick(std::chrono::steady_clock::time_point last) {
        const auto now = std::chrono::steady_clock::now();
        // Uses the time that really passed, so a late tick loses nothing: 35 milliseconds at speed
        // 2 move the bots by 0.07 seconds.
        game.bots().Advance(std::chrono::duration<float>(now - last).count() * m_Speed);
        m_Timer.expires_after(kTick);
        m_Timer.async_wait([this, now](asio::error_code) { Tick(now); });
    }

    float m_Speed;
    asio::steady_timer m_Timer{context};
    std::jthread m_Thread;
};

GameServer::GameServer(const Options& options) : m_State(std::make_unique<State>(options)) {}

GameServer::~GameServer() = default;

int GameServer::loginPort() const {
    return m_State->loginPort;
}

int GameServer::gatePort() const {
    return m_State->gatePort;
}

// Must not be called on the server's own thread, which would wait for work that only it can run.
// An exception from the work is kept by the task and thrown again to the caller by get().
void GameServer::WithGame(const std::function<void(Game&)>& work) {
    const auto task = std::make_shared<std::packaged_task<void(Game&)>>(work);
    std::future<void> done = task->get_future();
    asio::post(m_State->context, [this, task] { (*task)(m_State->game); });
    done.get();
}

void GameServer::DropConnections() {
    WithGame([this](Game&) {
        // Walks a copy, because Close erases from the set itself.
        for (const auto& connection : Connections(m_State->connections)) connection->Close();
    });
}

} // namespace Server
