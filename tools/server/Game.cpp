/*
 * Turns the requests of login and gate connections into accounts, tickets and places in the room.
 * A client logs in on one connection and gets an id, a ticket and the gate's port; on a gate
 * connection it then trades the ticket for membership, and its later requests go to the room.
 * m_Players and the room's members hold references to peers, so Forget must run before a peer is
 * destroyed.
 */
#include "tools/server/Game.h"

#include "engine/base/Crypto.h"
#include "engine/base/Encoding.h"
#include "engine/base/Error.h"

using namespace Engine;

namespace Server {
namespace {

constexpr size_t kTicketBytes = 16;
constexpr size_t kRememberedMessages = 1000;

} // namespace

Game::Game(const BotOptions& bots, int gatePort) : m_GatePort(gatePort), m_Bots(m_Room, bots) {}

void Game::Handle(Peer& peer, const Request& request) {
    try {
        Carry(peer, request);
    } catch (const Error& failure) {
        peer.Deliver(ErrorRecord(request.sendId, fmt::format("{}: {}", request.name, failure.what())));
    }
}

void Game::Forget(Peer& peer) {
    // Ids of players start at 1, so for a peer that has not entered, or is forgotten twice, both
    // calls look for 0 and remove nothing.
    m_Players.erase(peer.playerId);
    m_Room.Leave(std::exchange(peer.playerId, 0));
}

Json Game::Members() const {
    Json members = Json::Array();
    for (const auto& [id, member] : m_Room.members()) {
        const Point& at = member.position;
        members.Add(Json::Object{{"id", id},
                                 {"bot", !member.deliver},
                                 {"name", member.name},
                                 {"outfit", member.outfit},
                                 {"health", member.health},
                                 {"yaw", member.yaw},
                                 {"position", Json::Array{at.x, at.y, at.z}}});
    }
    return members;
}

Json Game::MapMessages() const {
    return Json::Array(m_MapMessages.begin(), m_MapMessages.end());
}

void Game::Carry(Peer& peer, const Request& request) {
    if (request.name == "IKeepActive.keepActive") return peer.Deliver(ReplyRecord(request.sendId, ""));
    if (request.name == "IDebug.echo") return peer.Deliver(ReplyRecord(request.sendId, request.body));
    // A login sent to the gate, or an entry sent to the login port, falls through to the errors
    // below.
    if (request.name == "ILogin.login" && !peer.isGate) return Login(peer, request);
    if (request.name == "IRoom.enter" && peer.isGate) return Enter(peer, request);

    // Noted before the checks, so a request that is then refused is kept as well, with player 0 if
    // the peer has not entered.
    if (request.name.starts_with("IMap.")) Remember(peer, request);
    if (!peer.playerId) Fail("not in the room");
    if (!m_Room.Handle(peer.playerId, request)) Fail("no such request");
}

void Game::Login(Peer& peer, const Request& request) {
    const std::string name = FieldReader(request.body).String();
    if (name.empty()) Fail("the account has no name");
    // A new account would get the id size() + 1, which must stay below the bots' ids: the 100000th
    // account gets 100000, and the next is refused.
    if (!m_Accounts.contains(name) && m_Accounts.size() + 1 >= Bots::kFirstId) Fail("there are too many accounts");
    Account& account = m_Accounts[name];
    // The lookup above has already added the account, so the first one gets 1, and 0 goes on
    // meaning that no id is given. Accounts are not erased, so an id is not handed out twice.
    if (!account.playerId) account.playerId = static_cast<int>(m_Accounts.size());
    account.ticket = Hex::Encode(SecureRandomBytes(kTicketBytes));

    FieldWriter reply;
    reply.Int(account.playerId).String(account.ticket).String(kLoopback).Int(m_GatePort);
    peer.Deliver(ReplyRecord(request.sendId, reply.bytes()));
}

void Game::Enter(Peer& peer, const Request& request) {
    FieldReader fields(request.body);
    const std::string ticket = fields.String();
    // Braces evaluate their initialisers from left to right, so the fields are read in the order
    // in which they stand in the request.
    Room::Member member{.name = fields.String(), .outfit = fields.String(), .position = fields.Position()};
    const auto holder = std::ranges::find(m_Accounts, ticket, [](const auto& entry) { return entry.second.ticket; });
    if (holder == m_Accounts.end()) Fail("the ticket is not valid");
    member.id = holder->second.playerId;
    member.deliver = [&peer](const std::string& record) { peer.Deliver(record); };

    // Leaves the room under any earlier id. It also takes this peer out of m_Players, or a second
    // entry on the same connection would find itself below and close itself.
    Forget(peer);
    // A client that reconnects may be back before its old connection is known to be dead.
    if (m_Players.contains(member.id)) m_Players.at(member.id)->Close();
    peer.playerId = member.id;
    m_Players[member.id] = &peer;
    // The reply goes first, so that the client knows its own id before the room tells it about the
    // others.
    peer.Deliver(ReplyRecord(request.sendId, FieldWriter().Int(member.id).bytes()));
    m_Room.Enter(std::move(member));
}

void Game::Remember(const Peer& peer, const Request& request) {
    if (m_MapMessages.size() == kRememberedMessages) m_MapMessages.pop_front();
    m_MapMessages.push_back(
        Json::Object{{"player", peer.playerId}, {"name", request.name}, {"body", Hex::Encode(AsBytes(request.body))}});
}

} // namespace Server
