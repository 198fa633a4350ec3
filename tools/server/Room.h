#pragma once

#include "tools/server/Wire.h"

#include <functional>
#include <map>

namespace Server {

/// The one place where players and bots see one another. It keeps what a newcomer must be told, and relays the rest.
/// docs/network.md lays out the messages.
class Room {
public:
    enum class Push { Appear = 1, Leave, Move, Direction, Jump, EntityMove, Outfit, Health, Action };

    static constexpr int kFullHealth = 100;

    struct Member {
        int id = 0;
        std::string name;
        std::string outfit;
        Point position;
        int yaw = 0;
        int health = kFullHealth;
        /// Where it walks to, while it follows a path.
        std::optional<Point> goal;
        /// Takes the records meant for a player; a bot has none.
        std::function<void(const std::string& record)> deliver;
    };

    /// Its id must not be in the room.
    void Enter(Member newcomer);
    void Leave(int id);
    /// Carries out a member's request, and says whether it is one that the room knows. A malformed one throws.
    bool Handle(int id, const Request& request);

    /// For bots: announces a walk, and follows it in silence.
    void WalkTo(int id, const Point& goal);
    void Place(int id, const Point& position) { m_Members.at(id).position = position; }

    const std::map<int, Member>& members() const { return m_Members; }

private:
    void Move(Member& member, std::string_view body);
    void Jump(Member& member, std::string_view body);
    void Hurt(int id, int amount);
    /// To everybody but the member that it is about.
    void Relay(const Member& about, Push push, std::string_view fields);
    void Broadcast(const std::string& record, int exceptId = 0);

    std::map<int, Member> m_Members;
};

} // namespace Server
