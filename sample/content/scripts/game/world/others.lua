-- Makes the other players and the bots do what the room says.

local Utility = Host.BigWorld.BigWorldUtility
local actors = require "game.world.actors"
local jumps = require "game.world.jumps"
local looks = require "game.config.looks"
local room = require "game.net.room"
local skill = require "game.world.skill"

-- The tags of a move of three points: the tag, what it is about, and the position.
local STEERING, STOPPED, WALKING = -9999, -9998, -9979

local others = {}

-- A swimmer takes its height from the reports; everyone else is kept on the ground.
local function noteWater(actor, point)
    local hasWater, surface = Utility.GetWaterSurfaceHeight(point.x, point.y, point.z)
    local _, ground = Utility.GetFloorHeight(point.x, point.y, point.z)
    actor:setSwimming(hasWater and surface > ground)
    actor.entity.useAxisYMove = actor.isSwimming
end

-- The entity's three calls for this take the server's axes.
local function move(actor, points)
    local entity, at = actor.entity, points[#points]
    local tag, data = #points == 3 and points[1].x, points[2]
    if entity.jumping then return end
    if tag == WALKING then
        entity:Move_SyncSrvNextPoint(data.x, data.z, data.y, at.x, at.z, at.y)
    elseif tag == STEERING or tag == STOPPED then
        entity:Move_SyncSrvPointTagPlayer(data.x, data.z, data.y, at.x, at.z, at.y, tag == STOPPED)
    else
        entity:Move_SyncSrvPoint(at.x, at.z, at.y)
    end
    noteWater(actor, at)
end

local function about(handle)
    return function(id, ...)
        if actors.byId[id] then handle(actors.byId[id], ...) end
    end
end

function others.init()
    room.on.appear = function(id, member) noteWater(actors.add(id, member), member.position) end
    room.on.leave = actors.remove
    room.on.move = about(move)
    room.on.turn = about(function(actor, yaw) actor.entity:SetEulerAngles(0, yaw, 0) end)
    room.on.jump = about(jumps.mirror)
    room.on.look = about(function(actor, text) actor:setLook(looks.decode(text)) end)
    room.on.health = about(function(actor, health) actor:setHealth(health) end)
    room.on.action = about(skill.mirror)
end

return others
