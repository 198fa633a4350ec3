/*
 * Keeps a crowd of simulated members walking about the room. Advance moves the clock of each bot,
 * which either makes way for a fresh one when its life is over or takes a step in Wander. Spawn
 * and SetCount change the list here and the room's members together, so that an id in one is also
 * in the other.
 */
#include "tools/server/Bots.h"

namespace Server {
namespace {

constexpr float kLongestRestSeconds = 3;
constexpr int kLeastHealth = 30;

} // namespace

Bots::Bots(Room& room, BotOptions options) : m_Room(room), m_Options(std::move(options)), m_Random(m_Options.seed) {
    SetCount(m_Options.count);
}

void Bots::SetCount(int count) {
    while (std::ssize(m_Bots) < count) m_Bots.push_back(Spawn());
    // The clamp to 0 ends the loop for a negative count, which would otherwise reach back() on an
    // empty list.
    for (; std::ssize(m_Bots) > std::max(count, 0); m_Bots.pop_back()) m_Room.Leave(m_Bots.back().id);
}

void Bots::Advance(float seconds) {
    for (Bot& bot : m_Bots) {
        bot.lifeLeft -= seconds;
        if (m_Options.lifetime > 0 && bot.lifeLeft <= 0) {
            m_Room.Leave(bot.id);
            bot = Spawn();
        } else {
            Wander(bot, seconds);
        }
    }
}

Bots::Bot Bots::Spawn() {
    const int number = m_Spawned++;
    const Point start = RandomPoint();
    // The goal equals the start, so a new bot rests first. A lifetime of 60 gives 30 to 90
    // seconds, which spreads out the replacements.
    const Bot bot{kFirstId + number, start, start, m_Random.Range(0, kLongestRestSeconds),
                  m_Options.lifetime * m_Random.Range(0.5f, 1.5f)};
    m_Room.Enter({.id = bot.id,
                  .name = fmt::format("Bot {}", number + 1),
                  .outfit = m_Options.outfits[number % m_Options.outfits.size()],
                  .position = start,
                  .yaw = m_Random.RangeInt(0, 360),
                  .health = m_Random.RangeInt(kLeastHealth, Room::kFullHealth + 1)});
    return bot;
}

void Bots::Wander(Bot& bot, float seconds) {
    const float stride = m_Options.metresPerSecond * seconds;
    const float distance = std::hypot(bot.goal.x - bot.position.x, bot.goal.y - bot.position.y);
    if (distance > 0) {
        // At 3 metres a second a tick of 0.02 seconds is a stride of 0.06, or a share of 0.02 when
        // 3 metres remain. The cap at 1 lands the bot exactly on its goal, and only a distance of
        // 0 starts the rest.
        const float share = std::min(stride / distance, 1.0f);
        bot.position.x = std::lerp(bot.position.x, bot.goal.x, share);
        bot.position.y = std::lerp(bot.position.y, bot.goal.y, share);
        return m_Room.Place(bot.id, bot.position);
    }

    bot.restLeft -= seconds;
    if (bot.restLeft > 0) return;
    bot.restLeft = m_Random.Range(0, kLongestRestSeconds);
    bot.goal = RandomPoint();
    m_Room.WalkTo(bot.id, bot.goal);
}

Point Bots::RandomPoint() {
    const auto [leastX, leastZ, greatestX, greatestZ] = m_Options.area;
    return {m_Random.Range(leastX, greatestX), m_Random.Range(leastZ, greatestZ), m_Options.ground};
}

} // namespace Server
