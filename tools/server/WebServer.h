#pragma once

#include "tools/server/Options.h"

#include <memory>

namespace Server {

class GameServer;

/// Everything that goes over HTTP, on threads of its own from construction to destruction: the content tree, the web
/// service, the voice and image stores, and the controls by which tests steer the server.
class WebServer {
public:
    /// Throws when the port is taken.
    WebServer(const Options& options, GameServer& game);
    ~WebServer();

    int port() const;

private:
    class State;
    std::unique_ptr<State> m_State;
};

} // namespace Server
