#pragma once

#include "engine/base/Json.h"
#include "tools/server/Bots.h"

#include <deque>

namespace Server {

/// One client's connection, as the game sees it.
class Peer {
public:
    explicit Peer(bool isGate) : isGate(isGate) {}
    virtual ~Peer() = default;

    virtual void Deliver(const std::string& record) = 0;
    /// Ends the connection, and calls Game::Forget before it returns.
    virtual void Close() = 0;

    const bool isGate;
    /// 0 until it has entered the room.
    int playerId = 0;
};

/// What the login and gate servers do with requests, apart from sockets and clocks.
class Game {
public:
    Game(const BotOptions& bots, int gatePort);

    /// A request that is unknown, malformed or out of turn gets an error reply.
    void Handle(Peer& peer, const Request& request);
    /// The peer's connection has ended.
    void Forget(Peer& peer);

    Bots& bots() { return m_Bots; }
    /// For tests: who is in the room, and the latest "IMap" requests with their bodies in hexadecimal.
    Engine::Json Members() const;
    Engine::Json MapMessages() const;

private:
    struct Account {
        int playerId = 0;
        /// Lets its holder into the room, until the account logs in again.
        std::string ticket;
    };

    void Carry(Peer& peer, const Request& request);
    void Login(Peer& peer, const Request& request);
    void Enter(Peer& peer, const Request& request);
    void Remember(const Peer& peer, const Request& request);

    int m_GatePort;
    Room m_Room;
    Bots m_Bots;
    std::map<std::string, Account> m_Accounts;
    std::map<int, Peer*> m_Players;
    std::deque<Engine::Json> m_MapMessages;
};

} // namespace Server
