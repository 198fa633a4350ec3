/*
 * Holds the members and tells them about one another. A request is read to its end before it
 * changes a position or is relayed, and what a later newcomer must know is stored on the member.
 * Records go out through each player's deliver function while the member map is being walked, so
 * that function must not add or remove members.
 */
#include "tools/server/Room.h"

namespace Server {
namespace {

/// A move of three points whose first begins with this tag holds the next point of a path, then the position.
constexpr float kNextPointTag = -9979;
constexpr size_t kTaggedMovePoints = 3;
/// The four numbers by which the client names an entity.
constexpr size_t kIdentityLength = 11;

// The id of the member concerned is put before the fields, so a relayed body need not say who sent
// it.
std::string Record(Room::Push push, int id, std::string_view fields) {
    return PushRecord(static_cast<int>(push), FieldWriter().Int(id).Raw(fields).bytes());
}

std::string Appearance(const Room::Member& member) {
    FieldWriter fields;
    // The first byte is 1 for a bot, which is told from a player by having no deliver function.
    fields.Byte(!member.deliver).String(member.name).String(member.outfit);
    fields.Int(member.health).Int(Room::kFullHealth).Position(member.position).Int(member.yaw);
    return Record(Room::Push::Appear, member.id, fields.bytes());
}

std::string Walk(const Room::Member& member) {
    FieldWriter fields;
    // The member must have a goal. The layout is the one that Move takes apart, so a newcomer sees
    // a walk under way as if it had just been announced.
    fields.Size(kTaggedMovePoints).Position({kNextPointTag, 0, 0}).Position(*member.goal).Position(member.position);
    return Record(Room::Push::Move, member.id, fields.bytes());
}

std::vector<Point> ReadPoints(FieldReader& fields) {
    std::vector<Point> points;
    for (size_t left = fields.Size(); left > 0; --left) points.push_back(fields.Position());
    return points;
}

} // namespace

void Room::Enter(Member newcomer) {
    // Sent before the newcomer is added, so it gets no record about itself.
    Broadcast(Appearance(newcomer));
    if (newcomer.deliver) {
        for (const auto& [id, member] : m_Members) {
            newcomer.deliver(Appearance(member));
            if (member.goal) newcomer.deliver(Walk(member));
        }
    }
    m_Members.emplace(newcomer.id, std::move(newcomer));
}

void Room::Leave(int id) {
    if (m_Members.erase(id)) Broadcast(Record(Push::Leave, id, ""));
}

bool Room::Handle(int id, const Request& request) {
    Member& member = m_Members.at(id);
    FieldReader fields(request.body);
    if (request.name == "IMap.move") {
        Move(member, request.body);
    } else if (request.name == "IMap.saveDirection") {
        member.yaw = fields.Int();
        Relay(member, Push::Direction, request.body);
    } else if (request.name == "IMap.jump") {
        Jump(member, request.body);
    } else if (request.name == "IMap.entityMove") {
        // The fields are read only to make a malformed body throw before it reaches the others.
        fields.Take(kIdentityLength);
        ReadPoints(fields);
        Relay(member, Push::EntityMove, request.body);
    } else if (request.name == "IRoom.setOutfit") {
        member.outfit = fields.String();
        Relay(member, Push::Outfit, request.body);
    } else if (request.name == "IRoom.action") {
        fields.String();
        Relay(member, Push::Action, request.body);
    } else if (request.name == "IRoom.hurt") {
        // Read in a statement of its own, because the order in which the arguments of a call are
        // evaluated is not fixed.
        const int target = fields.Int();
        Hurt(target, fields.Int());
    } else {
        return false;
    }
    return true;
}

void Room::WalkTo(int id, const Point& goal) {
    Member& member = m_Members.at(id);
    member.goal = goal;
    Broadcast(Walk(member), id);
}

void Room::Move(Member& member, std::string_view body) {
    FieldReader fields(body);
    const std::vector<Point> points = ReadPoints(fields);
    if (points.empty()) return;
    // The last point is where the member is now. With the tag, (5, 6, 0) and (1, 2, 0) as points,
    // it stands at (1, 2, 0) and walks to (5, 6, 0); without the tag the goal stays empty.
    member.position = points.back();
    member.goal.reset();
    if (points.size() == kTaggedMovePoints && points[0].x == kNextPointTag) member.goal = points[1];
    Relay(member, Push::Move, body);
}

void Room::Jump(Member& member, std::string_view body) {
    FieldReader fields(body);
    fields.Take(kIdentityLength);
    // Kept from here on, so that the relayed jump leaves out the identity, in whose place Record
    // puts the member's id. The reads that follow check the rest before anything is stored.
    const std::string_view jump = fields.rest();
    const Point point = fields.Position();
    // The step, the code, the direction, the type, the kind of report and the gate's key.
    fields.Take(8 * sizeof(int32_t));
    ReadPoints(fields);
    member.position = point;
    member.goal.reset();
    Relay(member, Push::Jump, jump);
}

void Room::Hurt(int id, int amount) {
    // The target may have left while the request was on its way.
    if (!m_Members.contains(id)) return;
    int& health = m_Members.at(id).health;
    // The wider type keeps a large negative amount from overflowing.
    const int64_t left = int64_t(health) - amount;
    // Health that would fall to 0 or below starts again at full: 30 less 20 is 10, but 30 less 50
    // is 100. A negative amount heals, up to 100.
    health = left > 0 && left < kFullHealth ? static_cast<int>(left) : kFullHealth;
    Broadcast(Record(Push::Health, id, FieldWriter().Int(health).Int(kFullHealth).bytes()));
}

void Room::Relay(const Member& about, Push push, std::string_view fields) {
    Broadcast(Record(push, about.id, fields), about.id);
}

// No member has the id 0 of the default, which therefore leaves nobody out.
void Room::Broadcast(const std::string& record, int exceptId) {
    for (const auto& [id, member] : m_Members) {
        if (id != exceptId && member.deliver) member.deliver(record);
    }
}

} // namespace Server
