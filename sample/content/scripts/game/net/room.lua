-- The room's messages. Each push is read whole and then goes to `room.on[name](memberId, ...)`.
-- Moves and jumps are not sent from here: the local entity reports them by itself.

local net = Host.Network.NetworkManager.Instance
local Wire = Host.Network.LuaSerialization
local wire = require "game.net.wire"

local room = {on = {}}

local function readMember()
    return {
        isBot = Wire.ReadBool(), name = Wire.ReadString(), look = Wire.ReadString(),
        health = Wire.ReadInt() / Wire.ReadInt(), position = wire.readPoint(), yaw = Wire.ReadInt(),
    }
end

local function readJump()
    return {
        position = wire.readPoint(), step = Wire.ReadInt(), code = Wire.ReadInt(), direction = wire.readPoint(),
        phase = Wire.ReadInt(), isNewPhase = Wire.ReadInt() == 1, gate = Wire.ReadInt(), corners = wire.readPoints(),
    }
end

-- An action is its kind and a list of hits, which may be empty.
local function readAction()
    local kind, hits = Wire.ReadString(), {}
    for index = 1, Wire.ReadSize() do
        hits[index] = {id = Wire.ReadInt(), damage = Wire.ReadInt(), isCritical = Wire.ReadBool()}
    end
    return kind, hits
end

local PUSHES = {
    [1] = {name = "appear", read = readMember},
    [2] = {name = "leave", read = function() end},
    [3] = {name = "move", read = wire.readPoints},
    [4] = {name = "turn", read = Wire.ReadInt},
    [5] = {name = "jump", read = readJump},
    [7] = {name = "look", read = Wire.ReadString},
    [8] = {name = "health", read = function() return Wire.ReadInt() / Wire.ReadInt() end},
    [9] = {name = "action", read = readAction},
}

function room.init()
    net.onMessage = function()
        local push = PUSHES[Wire.ReadSize()]
        Wire.ReadUShort()
        Wire.ReadSize()
        if push then room.on[push.name](Wire.ReadInt(), push.read()) end
    end
end

function room.sendLook(look)
    Wire.WriteString(look)
    Wire.Send("IRoom", "setOutfit")
end

function room.sendAction(kind, hits)
    Wire.WriteString(kind)
    Wire.WriteSize(#hits)
    for _, hit in ipairs(hits) do
        Wire.WriteInt(hit.id)
        Wire.WriteInt(hit.damage)
        Wire.WriteBool(hit.isCritical)
    end
    Wire.Send("IRoom", "action")
end

function room.sendHurt(id, damage)
    Wire.WriteInt(id)
    Wire.WriteInt(damage)
    Wire.Send("IRoom", "hurt")
end

return room
