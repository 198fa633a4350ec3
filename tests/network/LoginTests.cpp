// A script against rudar-server, whose codec is not the client's.

#include "engine/scene/Time.h"
#include "tests/support/DevServer.h"
#include "tests/support/LuaFixture.h"
#include "tests/support/RawSocket.h"

#include <csignal>

using Testing::RawSocket;

namespace {

/// Stands between the client and a port of the server, and passes on one byte each way per frame.
class Trickle {
public:
    // The server side is dialled here, before the client has been told the port, so the server
    // already holds an open connection when the client arrives.
    explicit Trickle(int serverPort) : m_Server(RawSocket::Connect(serverPort)) {}

    int port() const { return m_Listener.port(); }
    void Accept() { m_Client = m_Listener.Accept(); }
    // Until Accept has run, nothing is read from the server either, so what it sends early stays
    // in the socket instead of being lost.
    void Pass() const {
        if (!m_Client) return;
        m_Server.Write(m_Client->Read(1));
        m_Client->Write(m_Server.Read(1));
    }

private:
    RawSocket m_Listener = RawSocket::Listen();
    RawSocket m_Server;
    std::optional<RawSocket> m_Client;
};

class LoginTest : public Testing::LuaFixture {
public:
    LoginTest() {
        // The reads and writes follow the wire order of each call, so moving one shifts the
        // meaning of those after it. Login sends a name and gets a number, a ticket, a host and a
        // port; the gate is then dialled at gateDetour if a test has set it, and the ticket opens
        // the room. Message 1 creates the entry in members that message 3 later fills in, so a
        // move for an unknown id would raise an error.
        RunLua(R"(
            net, S, members = Host.Network.NetworkManager.Instance, Host.Network.LuaSerialization, {}
            local function point() return {S.ReadFloat(), S.ReadFloat(), S.ReadFloat()} end
            local function refused() error(S.ReadString()) end
            local ticket

            net.onConnectEvent = function(kind, data)
                assert(not data.error, data.error)
                if kind == Host.Network.NetworkManager.InterfaceType.LOGIN then
                    S.WriteString("ada")
                    net:NetworkInvoke("ILogin", "login", function()
                        S.ReadInt()
                        ticket = S.ReadString()
                        local host, port = S.ReadString(), S.ReadInt()
                        net:ConnectGate(host, gateDetour or port)
                        collectgarbage()
                    end, refused)
                else
                    S.WriteString(ticket); S.WriteString("艾达"); S.WriteString("red")
                    for axis = 1, 3 do S.WriteFloat(axis) end
                    net:NetworkInvoke("IRoom", "enter", function() me = S.ReadInt() end, refused)
                end
            end
            net.onDisconnectedEvent = function(kind) lost = kind end
            net.onMessage = function()
                local number, _, _, id = S.ReadSize(), S.ReadUShort(), S.ReadSize(), S.ReadInt()
                if number == 1 then
                    members[id] = {bot = S.ReadBool(), name = S.ReadString(), outfit = S.ReadString(),
                                   health = S.ReadInt(), full = S.ReadInt(), at = point(), yaw = S.ReadInt()}
                elseif number == 3 then
                    assert(S.ReadSize() == 3)
                    members[id].move = {point(), point(), point()}
                end
            end
            function await(condition) while not condition() do coroutine.yield() end end
        )");
    }
};

TEST_F(LoginTest, LogsInAndEntersTheRoomWithFramesSplitAtEveryByte) {
    const Testing::DevServer server({"--bots", "1", "--bot-outfits", "blue", "--bot-speed", "0.01", "--speed", "20"});
    Trickle login(server.loginPort()), gate(server.gatePort());
    // Must be set before the login reply arrives, because the reply's callback reads it to choose
    // the port.
    SetGlobal("gateDetour", gate.port());
    // Both connections get their turn before each look at the condition, and the gate's turn does
    // nothing until it has accepted the client.
    const auto trickleUntil = [&](const char* condition) {
        return StepUntil([&] {
            login.Pass();
            gate.Pass();
            return Eval<bool>(condition);
        });
    };

    // The beats fall due much faster than bytes pass here.
    Engine::Time::set_steppedDelta(0.0001);
    RunLua(fmt::format("net:ConnectLogin('127.0.0.1', {})", login.port()));
    login.Accept();
    // The client dials the gate from the login callback, after the whole reply has trickled
    // through, so there is no connection to accept before this holds.
    ASSERT_TRUE(trickleUntil("net.gateNetworkInterface ~= nil"));
    gate.Accept();
    ASSERT_TRUE(trickleUntil("(members[100001] or {}).move ~= nil"));
    // The 150 letters take 300 bytes in UTF-8, a length that does not fit in one byte. The short
    // -2 comes back unsigned as 65536 - 2 = 0xFFFE, and the byte 2 must read as false, so ReadBool
    // may not take any non-zero byte for true.
    RunLua(R"(
        local bot = members[100001]
        assert(me == 1 and bot.bot and bot.name == "Bot 1" and bot.outfit == "blue" and bot.move[1][1] == -9979)
        S.WriteString(("é"):rep(150)); S.WriteLong(math.mininteger); S.WriteDouble(0.1); S.WriteShort(-2); S.WriteByte(2)
        net:NetworkInvoke("IDebug", "echo", function()
            echoed = S.ReadString() == ("é"):rep(150) and S.ReadLong() == math.mininteger and S.ReadDouble() == 0.1
                and S.ReadUShort() == 0xFFFE and S.ReadBool() == false
        end)
    )");
    EXPECT_TRUE(trickleUntil("echoed == true"));
    // The login connection is gone by now, yet its end must not have been reported as a loss.
    EXPECT_TRUE(Eval<bool>("lost == nil and net.loginNetworkInterface == nil"));
    EXPECT_FALSE(Logged("序列化异常"));
    EXPECT_EQ(server.Control("room")[size_t(0)].GetString("name"), "艾达");
}

TEST_F(LoginTest, StaysAliveUntilTheServerDropsItAndThenLogsInAgain) {
    Testing::DevServer server;
    SetGlobal("port", server.loginPort());
    // Clearing me first ties the wait to this login; the second use would otherwise be satisfied
    // by the number left from the first.
    const char* logIn = "me = nil; net:ConnectLogin('127.0.0.1', port); await(function() return me end)";
    RunLua("profiler = Host.Network.NetworkProfiler; profiler.Enabled = true");
    PlayLua(logIn);
    // Nine rounds of 4 seconds cover at least 36 seconds, and round n waits until n calls of
    // keepActive have been counted. The script tests beats itself first because the profiler may
    // have no entry yet.
    for (int beat = 1; beat <= 9; ++beat) {
        StepSeconds(4);
        PlayLua(fmt::format("await(function() local beats = profiler.allInvokeInfo['IKeepActive::keepActive'];"
                            "return beats and beats.p_CallNum >= {} end)",
                            beat));
    }
    EXPECT_TRUE(Eval<bool>("lost == nil"));

    server.Control("drop");
    PlayLua("await(function() return lost == 1 end)");
    EXPECT_TRUE(TakeError("receive error"));
    PlayLua(logIn);
    // A single member means that the dropped login left nobody behind in the room.
    EXPECT_EQ(server.Control("room").size(), 1u);
    RunLua("net:Reset()");
    // An exit code of 0 shows that the server handles the signal and ends by itself instead of
    // being killed by it.
    server.process().Signal(SIGTERM);
    EXPECT_EQ(server.process().Wait(), 0) << server.process().output();
}

} // namespace
