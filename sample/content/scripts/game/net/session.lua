-- The player's standing with the game servers. A login gives `account`, `playerId` and a ticket, with which the room
-- can be entered any number of times.

local net = Host.Network.NetworkManager.Instance
local Wire = Host.Network.LuaSerialization
local wire = require "game.net.wire"

local session = {}
local ticket, gateHost, gatePort

-- Makes the first request of a connection. `failed` gets the reason, and true if it is the server that refuses.
local function onceConnected(identity, operation, write, accepted, failed)
    local function fail(reason, isRefusal)
        session.disconnect()
        failed(reason, isRefusal)
    end
    net.onDisconnectedEvent = function(_, event) fail(event.error or "disconnected") end
    net.onConnectEvent = function(_, event)
        if event.error then return fail(event.error) end
        write()
        net:NetworkInvoke(identity, operation, accepted, function() fail(Wire.ReadString(), true) end)
    end
end

function session.logIn(account, done, failed)
    onceConnected("ILogin", "login", function() Wire.WriteString(account) end, function()
        session.account, session.playerId, ticket = account, Wire.ReadInt(), Wire.ReadString()
        gateHost, gatePort = Wire.ReadString(), Wire.ReadInt()
        session.disconnect()
        done()
    end, failed)
    local servers = Host.GameSdkData.GetVersionData()
    net:ConnectLogin(servers.login_host, servers.login_port)
end

-- `lost` is called when entering fails, and also when the connection ends later on.
function session.enterRoom(look, position, done, lost)
    onceConnected("IRoom", "enter", function()
        Wire.WriteString(ticket)
        Wire.WriteString(session.account)
        Wire.WriteString(look)
        wire.writePoint(position)
    end, function()
        Wire.ReadInt()
        done()
    end, lost)
    net:ConnectGate(gateHost, gatePort)
end

function session.disconnect()
    net.onConnectEvent, net.onDisconnectedEvent = nil, nil
    net:Reset()
end

return session
