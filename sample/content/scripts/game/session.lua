-- The player's standing with the game servers. After a login it holds `account`, `playerId`, and the `ticket`,
-- `gateHost` and `gatePort` with which the room is entered.

local Network = Host.Network
local Wire = Network.LuaSerialization

local session = {}

-- Calls `done` with nothing, or with what went wrong.
function session.login(account, done)
    local net = Network.NetworkManager.Instance

    local function accepted()
        session.account, session.playerId, session.ticket = account, Wire.ReadInt(), Wire.ReadString()
        session.gateHost, session.gatePort = Wire.ReadString(), Wire.ReadInt()
        done()
    end

    net.onConnectEvent = function(_, event)
        if event.error then return done(event.error) end
        Wire.WriteString(account)
        net:NetworkInvoke("ILogin", "login", accepted, function() done(Wire.ReadString()) end)
    end
    net.onDisconnectedEvent = function(_, event) done(event.error or "disconnected") end

    local servers = Host.GameSdkData.GetVersionData()
    net:ConnectLogin(servers.login_host, servers.login_port)
end

return session
