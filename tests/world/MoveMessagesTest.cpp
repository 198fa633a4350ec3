// The "IMap" requests as rudar-server receives them.

#include "engine/scene/Time.h"
#include "tests/support/DevServer.h"
#include "tests/world/MovementFixture.h"

namespace {

// Logs the player in to a local server and compares the messages received there as text. Several
// calls of `Sent` may follow each other in one test, each giving only its own messages.
class MoveMessages : public Testing::MovementFixture {
public:
    MoveMessages() {
        // Members are built before this body runs, so the server already has its port; the script
        // below reads it as a global.
        SetGlobal("port", server.loginPort());
        // Login takes two connections: the first yields a ticket and the gate's address, and the
        // second enters the room with that ticket. Replies must be read in the order they were
        // written. In `describe`, whatever follows the head of a move is read as floats;
        // `string.unpack` also returns the next position, which proves that the whole body was
        // consumed.
        PlayLua(R"(
            net, S = Host.Network.NetworkManager.Instance, Host.Network.LuaSerialization
            local ticket, entered
            net.onConnectEvent = function(kind)
                if kind == Host.Network.NetworkManager.InterfaceType.LOGIN then
                    S.WriteString("ada")
                    net:NetworkInvoke("ILogin", "login", function()
                        S.ReadInt()
                        ticket = S.ReadString()
                        net:ConnectGate(S.ReadString(), S.ReadInt())
                    end)
                else
                    S.WriteString(ticket); S.WriteString("Ada"); S.WriteString("")
                    for axis = 1, 3 do S.WriteFloat(axis) end
                    net:NetworkInvoke("IRoom", "enter", function() entered = S.ReadInt() end)
                end
            end
            net:ConnectLogin("127.0.0.1", port)
            while not entered do coroutine.yield() end
            me:SetEntityId2Server(300, 5, 70000, 9)

            -- A message as text, with each number rounded to a tenth.
            local layouts = {saveDirection = "<i4", jump = "<Bi4i2i4fffi4i4fffi4i4i4B"}
            function describe(name, hex)
                local body = hex:gsub("%x%x", function(byte) return string.char(tonumber(byte, 16)) end)
                local head = name == "move" and "<B" or "<Bi4i2i4B"
                local values = {string.unpack(layouts[name] or head .. ("f"):rep((#body - head:packsize()) // 4), body)}
                assert(table.remove(values) == #body + 1)
                for i, value in ipairs(values) do values[i] = ("%g"):format(math.floor(value * 10 + 0.5) / 10) end
                return name .. " " .. table.concat(values, " ")
            end
        )");
    }

    /// Plays the script, and gives what has reached the server through it.
    std::vector<std::string> Sent(std::string_view script) {
        PlayLua(script);
        // An end mark: once this position shows up at the server, everything the script sent
        // before it has arrived too.
        RunLua("me:Move_SendPos2Server(77, 77, 77)");
        std::vector<std::string> texts;
        EXPECT_TRUE(StepUntil([&] {
            // Each poll rebuilds the list from `m_Seen`, which stays put until the mark is found,
            // so no message is taken twice.
            texts.clear();
            const Engine::Json messages = server.Control("messages");
            for (size_t i = m_Seen; i < messages.size(); ++i) {
                const std::string name = messages[i]["name"].AsString(), body = messages[i]["body"].AsString();
                texts.push_back(Eval<std::string>(fmt::format("describe(('{}'):match('%a+$'), '{}')", name, body)));
            }
            return !texts.empty() && texts.back() == "move 1 77 77 77";
        }));
        // Counts the mark as well, hence before it is removed; otherwise the next call would begin
        // with it.
        m_Seen += texts.size();
        if (!texts.empty()) texts.pop_back();
        return texts;
    }

    Testing::DevServer server{{"--bots", "0"}};

private:
    // Messages already handed out by earlier calls, end marks included.
    size_t m_Seen = 0;
};

using Texts = std::vector<std::string>;

TEST_F(MoveMessages, SteeringAndPathsAreReportedInTheServersAxes) {
    EXPECT_EQ(Sent("me:Move_HV(0, 1); frames(10); me:Move_HV(0, 0); frames(2)"), Texts());
    // Positions go out as x, z, height. Ten frames at speed 5 made z = 1; half a second diagonally
    // adds 2.5 * 0.707 = 1.8 to both x and z, giving 1.8 and 2.8.
    EXPECT_EQ(Sent(R"(me.moveSendInterval, me.rotactionSpeed = 0.49, 50
                      me:Move_HV(1, 1); frames(30); me:Move_HV(0, 0); frames(2))"),
              (Texts{"move 3 -9999 0 0 0 0 0 0 1 10", "move 3 -9999 0 0 0 0 45 1.8 2.8 10",
                     "move 3 -9998 0 0 0 0 45 2.1 3.1 10", "saveDirection 45"}));
    EXPECT_EQ(Sent(R"(me.moveSendPathInterval = 0.49; me:SetPosition(1, 10, 2)
                      me:Move_PathPoint(1, 10, 6); arrive(me))"),
              (Texts{"move 3 -9979 0 0 1 6 10 1 2 10", "move 3 -9979 0 0 1 6 10 1 4.4 10", "saveDirection 0"}));
    // Angles are swapped like positions: (10, 20.9, 30) is sent as 10 30 20.9. `saveDirection`
    // carries an integer and cuts 20.9 to 20 rather than rounding it.
    EXPECT_EQ(Sent(R"(me:SetPosition(1, 2, 3); me:SetEulerAngles(10, 20.9, 30); me.useAxisYMove = true
                      me:Move_SendCurDirAndPos2ServerImmediate(true); me:Move_SendCurDirAndPos2ServerImmediateEX()
                      me:Move_StopRotaction(); me:Move_SendCurDirAndPos2Server(true))"),
              (Texts{"move 3 -9988 0 0 10 30 20.9 1 3 2", "saveDirection 20", "move 3 -9959 0 0 10 30 20.9 1 3 2",
                     "move 3 -9998 0 1 0 0 20.9 1 3 2"}));
}

TEST_F(MoveMessages, JumpsReportEachPhaseAndKeepTheFieldsThatTheyDoNotSet) {
    // Half a second must not be a whole number of frames, or rounding would choose the frame of each report.
    Engine::Time::set_steppedDelta(0.03);
    // The identity is narrowed to the widths of the message: 300 becomes 44 in one byte, and 70000
    // becomes 4464 in two.
    const std::string head = "jump 44 5 4464 9 ";
    // After the position come step and `configId`, then later the phase and a count of reports
    // within it: the long phase 2 reports twice, as 2 1 and 2 2.
    EXPECT_EQ(Sent("me:Move_Jump(leap {step = 2, configId = 6, shiftGlideTime = 0.05, dropTime = 0.61}); land(me)"),
              (Texts{head + "0 0 10 2 6 0 1 0 1 1 0 0", head + "0 0.2 10.3 2 6 0 1 0 2 1 0 0",
                     head + "0 2.3 11.1 2 6 0 1 0 2 2 0 0", head + "0 2.8 11 2 6 0 1 0 3 1 0 0",
                     head + "0 3.5 10 2 6 0 1 0 4 1 0 0", head + "0 3.5 10 2 6 0 1 0 0 1 0 0"}));
    // This jump sets no free-jump `configId`, so the 6 of the previous one stays, while the gate's
    // 7 goes into a field of its own. The closing report also shows the earlier step 2 and
    // direction again.
    EXPECT_EQ(Sent(R"(me:Move_CurveJump {isSync = true, configId = 7, currentTime = 0.4, totalTime = 1, animStep = 1,
                                         shiftGlideTime = {0.4}, dropTime = {0}}; land(me))"),
              (Texts{head + "0 10 14 1 6 0.4 0 0 101 1 7 0", head + "0 20 10 1 6 0.9 0 0 101 2 7 0",
                     head + "0 20 10 2 6 0 1 0 0 1 7 0"}));
    // Entry 0 is the start of the jump, entry 1 the steering. The jump starts at z = 20, where the
    // curve ended; five frames of 0.03 s at speed 4 add 0.6.
    EXPECT_EQ(Sent("me:Move_Jump(leap()); frames(5); me:Move_HV(1, 0); me:Move_HV(1, 0); land(me)")[1],
              "move 3 -9969 0 0 0.1 1 0 0 20.6 10.6");
}

TEST_F(MoveMessages, OtherEntitiesReportUnderTheirIdentityAndMayNotMoveThePlayer) {
    // The mesh must exist before the pet sets out; it covers the fixture's ground, which hangs
    // under the level object.
    BakeNavigation();
    EXPECT_EQ(Sent(R"(local pet = spawn(5, 0, 10, -6)
                      pet:SetEntityId2Server(2, 3, 4, 5); pet.moveSendPathInterval = 0.49
                      pet:Move_SendPos2Server(1, 2, 3); pet:Move_SendDirction2Server()
                      pet:MoveFollow_RestStartTime(); pet:MoveFollow_SetTarget(me.entityId, 4, 0); arrive(pet))"),
              Texts{"entityMove 2 3 4 5 3 -9979 0 0 0 -3 10 0 -4 10"});
    // Both direct calls on the pet are refused with a logged error and send nothing, so the
    // follow's report is the only message expected.
    EXPECT_TRUE(TakeError("Move_SendPos2Server"));
    EXPECT_TRUE(TakeError("非本机玩家调用异常Move_SendDirction2Server"));
}

} // namespace
