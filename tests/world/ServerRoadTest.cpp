// The world against a real rudar-server: from a push to pixels, and from the player's moves to the bytes on the wire.

#include "render/XShader.h"
#include "tests/support/DevServer.h"
#include "tests/support/NamePlate.h"
#include "tests/support/RenderFixture.h"
#include "tests/support/TestCharacter.h"
#include "tests/support/WorldFixture.h"

using namespace Engine;

namespace {

/// What a game's scripts would do. `others` has the entities by their ids on the server.
constexpr std::string_view kClient = R"(
    local net, S = Host.Network.NetworkManager.Instance, Host.Network.LuaSerialization
    local function point() return S.ReadFloat(), S.ReadFloat(), S.ReadFloat() end
    local function waitFor(condition) repeat coroutine.yield() until condition() end
    others, goals = {}, {}

    local pushes = {
        [1] = function(id)
            S.ReadBool(); S.ReadString(); S.ReadString(); S.ReadInt(); S.ReadInt()
            local x, z, y = point()
            S.ReadInt()
            others[id] = spawn(Entity.playerType, x, y, z)
            others[id].moveSpeed, others[id].hostCtrlAnim = 3, true
        end,
        [2] = function(id)
            Manager.HUD_RemoveHeadHUDObject(0, others[id].entityId)
            Manager.DeleteEntity(others[id].entityId)
            others[id] = nil
        end,
        [3] = function(id)
            assert(S.ReadSize() == 3 and point() == -9979)
            local x, z, y = point()
            local fromX, fromZ, fromY = point()
            if deaf then return end
            goals[id] = Vector3(x, y, z)
            others[id]:Move_SyncSrvNextPoint(x, z, y, fromX, fromZ, fromY)
        end,
    }
    net.onMessage = function()
        local push = pushes[S.ReadSize()]
        S.ReadUShort(); S.ReadSize()
        push(S.ReadInt())
    end

    dressEveryone()

    local function call(connect, identity, operation, write, read)
        local done
        net.onConnectEvent = function(_, data)
            assert(not data.error, data.error)
            write()
            net:NetworkInvoke(identity, operation, function() done = {read()} end, function() error(S.ReadString()) end)
        end
        connect()
        waitFor(function() return done end)
        return table.unpack(done)
    end
    local _, ticket, host, port = call(function() net:ConnectLogin("127.0.0.1", loginPort) end, "ILogin", "login",
        function() S.WriteString("ada") end,
        function() return S.ReadInt(), S.ReadString(), S.ReadString(), S.ReadInt() end)
    call(function() net:ConnectGate(host, port) end, "IRoom", "enter", function()
        S.WriteString(ticket); S.WriteString("Ada"); S.WriteString(""); S.WriteFloat(1); S.WriteFloat(2); S.WriteFloat(10)
    end, S.ReadInt)

    --- The server has then carried out all that was sent before.
    function flush()
        local done
        net:NetworkInvoke("IDebug", "echo", function() done = true end, error)
        waitFor(function() return done end)
    end
)";

class ServerRoad : public Testing::WithWorld<Testing::WithLua<Testing::WithAssets<Testing::RenderFixture>>> {
protected:
    ServerRoad() {
        XShader::isInitSuccessful = true;
        UseAssets(Testing::TestCharacter(Testing::NamePlate()));
        AddFloor();
        RunLua(Testing::kMakePlateCanvas);
        RunLua("Engine.Screen.SetResolution(480, 270)");
        // The client script connects as soon as it runs, so it needs the port before
        // PlayLua(kClient).
        SetGlobal("loginPort", server.loginPort());
        // When this returns, the client has logged in, taken its ticket to the gate and entered
        // the room at x 1, z 2 and height 10. The script's globals others, goals and flush remain
        // for the tests.
        PlayLua(kClient);
    }

    /// Makes the `IMap` requests that the server has had the global `sent`: a list of {name, body}.
    void FetchMessages() {
        // The echo comes back only after the server has handled all earlier messages, so none is
        // missing from the list fetched next. byteOf is global because each RunLua below is a
        // chunk of its own and would not see a local.
        PlayLua("flush(); sent = {}; function byteOf(hex) return string.char(tonumber(hex, 16)) end");
        const Json messages = server.Control("messages");
        // Bodies arrive as hexadecimal digits, which can be pasted into Lua source without
        // escaping; gsub turns each pair back into one byte. It also returns a count, but a named
        // field in a table takes only the first value.
        for (const Json& message : messages.AsArray())
            RunLua(fmt::format(R"(sent[#sent + 1] = {{name = "{}", body = ("{}"):gsub("..", byteOf)}})",
                               message.GetString("name"), message.GetString("body")));
    }

    // Being a member, the server is running before the constructor's body asks for its port, and
    // it stops before the fixtures beneath are taken down. The speed of 3 matches the moveSpeed
    // that the client script gives to pushed players, which the timing of their walks depends on.
    Testing::DevServer server{{"--bot-area=-3,-3,3,3", "--bot-ground", "10", "--speed", "3"}};
};

TEST_F(ServerRoad, APushedPlayerIsSeenWithItsPlateAndWalksWhereTheServerSays) {
    // Has to be in place before the bot is requested, or its first visibility events would be
    // missed.
    RunLua(R"(shown = record(Entity, "onVisibleEvent"))");
    server.Control("bots?count=1");
    // Waits in turn for the push, the plate and a walk with its animation. After that, deaf makes
    // the client drop new goals, so the bot finishes its current one and can be compared with it.
    // A time scale of 0 then freezes the scene, so that the pixel positions computed here still
    // fit the picture read below. pixelOf, plate and chest are globals because the C++ side
    // evaluates them.
    PlayLua(R"(
        repeat coroutine.yield() until next(others)
        local id, bot = next(others)
        await(function() return Manager.HUD_GetHeadHUDObject(0, bot.entityId) end)
        plate = Manager.HUD_GetHeadHUDObject(0, bot.entityId)
        await(function() return plate.viewTransform and plate.canvasGroup.alpha > 0.99 end)
        assert(shown:take() == "1,2,0 1,1,1")

        repeat coroutine.yield() until bot.moveing and bot:Anim_GetAnimator(0).currentState == "run"
        deaf = true -- On a slow machine the next push would always come before the arrival.
        await(function() return not bot.moveing end)
        near(Vector3.Distance(bot.transform.position, goals[id]), 0, 0.06)
        Engine.Time.timeScale = 0
        frames(2)
        function pixelOf(position) return Engine.Camera.main:WorldToScreenPoint(position) end
        chest = pixelOf(bot.transform.position + Vector3(0, 1.1, 0))
    )");

    Testing::SaveScreenshot("world-server-road");
    const auto pixelAt = [&](const char* expression) {
        const auto point = Eval<Vector3>(expression);
        return Testing::ScreenPixel(int(point.x), int(point.y));
    };
    const Color32 coat = pixelAt("chest");
    EXPECT_GT(coat.r, 2 * coat.b);
    EXPECT_TRUE(Testing::Near(pixelAt("pixelOf(plate.progressImg.transform.position)"), {0, 255, 0, 255}, 12));

    // The server answers with pushes that remove the player. The map holds nobody else here, so a
    // count of 0 proves that the entity is gone.
    server.Control("bots?count=0");
    PlayLua("repeat coroutine.yield() until Manager.entityMap.Count == 0");
}

// The stick, a jump and a path are used one after the other, and the player comes to rest after
// each, so their messages cannot mix. Where it stopped and where it landed are stored in globals,
// since the messages are compared with them later. One second at speed 5 leads from x 1 to 6.
TEST_F(ServerRoad, SteeringJumpsAndPathsReachTheServer) {
    PlayLua(R"(
        local player = spawn(Entity.playerType, 1, 10, 2)
        Manager.localEntity = player
        player:SetEntityId2Server(300, 7, 70000, 42)
        player.moveSpeed, player.moveSendInterval, player.moveSendPathInterval = 5, 100, 100
        await(function() return player:Anim_GetAnimator(0) end)
        player.moveCharacterController.center = Vector3(0, 1.08, 0)

        player:Move_HV(1, 0); seconds(1)
        player:Move_HV(0, 0); frames(2)
        stopped = player.transform.position

        player:Move_Jump{step = 3, configId = 9, dir = Vector3(0, 0, 1), speedH = 2, speedV = 2, upAcceleraV = -10,
                         dropAcceleraV = -10, startTime = 0.3, shiftGlideTime = 0.1, dropTime = 0.1, attachTime = 0.1}
        await(function() return not player.jumping end)
        landed = player.transform.position

        player:Move_PathPoint(-2, 10, 6); frames(1)
        await(function() return not player.moveing end)
    )");
    FetchMessages();
    // Messages are taken from the front of the list, so their order is checked as well.
    // string.unpack returns the position after the last field as an extra value, and comparing it
    // with the length proves that the layout covers the whole body. Ids are cut to the width of
    // their fields: 300 travels as 44 in one byte and 70000 as 4464 in two. A path is sent as the
    // tag -9979, the goal and the starting point, the same form in which the client script reads
    // it.
    RunLua(R"(
        local function expect(name, layout, ...)
            local message = table.remove(sent, 1)
            assert(message.name == name, message.name .. " in place of " .. name)
            local fields = {string.unpack("<" .. layout, message.body)}
            assert(table.remove(fields) == #message.body + 1, "a longer body")
            for index, value in ipairs{...} do near(fields[index], value, 0.1) end
        end
        local tagged, jump = "Bfffffffff", "Bi4i2i4fffi4i4fffi4i4i4B"

        near(stopped.x, 6, 0.2)
        expect("IMap.move", tagged, 3, -9999, 0, 0, 0, 0, 0, 1, 2, 10)
        expect("IMap.move", tagged, 3, -9998, 0, 0, 0, 0, 90, stopped.x, 2, 10)
        expect("IMap.saveDirection", "i4")

        expect("IMap.jump", jump, 44, 7, 4464, 42, stopped.x, 2, 10, 3, 9, 0, 1, 0, 1, 1, 0, 0)
        for _ = 1, 3 do expect("IMap.jump", jump, 44, 7, 4464, 42) end
        expect("IMap.jump", jump, 44, 7, 4464, 42, landed.x, landed.z, 10, 3, 9, 0, 1, 0, 0, 1, 0, 0)

        expect("IMap.move", tagged, 3, -9979, 0, 0, -2, 6, 10, landed.x, landed.z, 10)
    )");
}

} // namespace
