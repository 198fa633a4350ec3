#pragma once

#include "engine/base/Random.h"
#include "tools/server/Options.h"
#include "tools/server/Room.h"

namespace Server {

/// The room's wanderers. Each walks straight to a random point of the area, rests, and walks on.
class Bots {
public:
    /// Bots have the ids from here on, and players those below.
    static constexpr int kFirstId = 100001;

    Bots(Room& room, BotOptions options);

    /// Adds bots, or removes the newest.
    void SetCount(int count);
    void Advance(float seconds);

private:
    struct Bot {
        int id;
        Point position;
        Point goal;
        /// Counts down once it has arrived.
        float restLeft;
        float lifeLeft;
    };

    Bot Spawn();
    void Wander(Bot& bot, float seconds);
    Point RandomPoint();

    Room& m_Room;
    BotOptions m_Options;
    Engine::RandomSequence m_Random;
    std::vector<Bot> m_Bots;
    int m_Spawned = 0;
};

} // namespace Server
