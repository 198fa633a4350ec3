#pragma once

#include "tools/server/Game.h"

#include <memory>

namespace Server {

/// The login and gate sockets and the room's clock, on a thread of their own from construction to destruction.
class GameServer {
public:
    /// Throws when a port is taken.
    explicit GameServer(const Options& options);
    ~GameServer();

    int loginPort() const;
    int gatePort() const;

    /// Both run on the server's thread, and wait for it.
    void WithGame(const std::function<void(Game&)>& work);
    void DropConnections();

private:
    class State;
    std::unique_ptr<State> m_State;
};

} // namespace Server
