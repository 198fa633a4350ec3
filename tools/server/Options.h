#pragma once

#include <array>
#include <string>
#include <vector>

namespace Server {

struct BotOptions {
    int count = 0;
    /// The rectangle in which they wander, on the client's axes: least x, least z, greatest x, greatest z.
    std::array<float, 4> area{-20, -20, 20, 20};
    /// The client's y of their points.
    float ground = 0;
    float metresPerSecond = 3;
    /// About how many seconds a bot stays before a new one replaces it; 0 is for ever.
    float lifetime = 0;
    /// Handed out in turn.
    std::vector<std::string> outfits{""};
    int seed = 1;
};

struct Options {
    /// Empty for a server without content.
    std::string contentFolder;
    /// Without a salt every signed request is refused.
    std::string salt;
    /// 0 takes a free port.
    int httpPort = 0;
    int loginPort = 0;
    int gatePort = 0;
    /// How many times faster than the wall clock the room runs.
    float speed = 1;
    bool logContent = false;
    BotOptions bots;
};

/// The only address that the server binds.
constexpr const char* kLoopback = "127.0.0.1";

} // namespace Server
