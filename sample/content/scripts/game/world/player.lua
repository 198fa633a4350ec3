-- The player's own character, and what the player can have it do. `player.actor` is nil outside the world.

local World = Host.BigWorld
local Entity = World.GMEntity
local actors = require "game.world.actors"
local effects = require "game.world.effects"
local jumps = require "game.world.jumps"
local looks = require "game.config.looks"
local room = require "game.net.room"
local skill = require "game.world.skill"

local STEERING_REPORT_SECONDS, PATH_REPORT_SECONDS = 0.15, 0.3

local player = {look = looks.decode("")}

function player.init()
    Entity.onEnvStateChangeEvent:Add(actors.listener(function(actor, state)
        actor:setSwimming(state == Entity.StateType.SWIM or state == Entity.StateType.DIVING)
    end))
end

function player.spawn(id, name, position)
    local member = {name = name, look = looks.encode(player.look), health = 1, position = position, yaw = 0}
    player.actor = actors.add(id, member)
    local entity = player.actor.entity
    World.GMEntityManager.localEntity = entity
    entity:SetEntityId2Server(Entity.playerType, 0, 0, id)
    entity.moveSendInterval, entity.moveSendPathInterval = STEERING_REPORT_SECONDS, PATH_REPORT_SECONDS
    entity.isCheck3D, entity.isCheckWater = true, true
    entity:InitJumpOnTriggerEnterEvent()
end

function player.despawn()
    World.GMEntityManager.localEntity = nil
    actors.remove(player.actor.id)
    player.actor = nil
end

-- With the joystick enabled, the entity also reads the arrow keys and W, A, S and D.
function player.setInControl(isInControl)
    player.isInControl, player.actor.entity.joystickEnabled = isInControl, isInControl
    if not isInControl and not player.actor.entity.jumping then player.actor.entity:Move_Stop() end
end

function player.walkTo(point)
    player.actor.entity:Move_NavMeshFind(point.x, point.y, point.z)
    effects.play("walk_marker.prefab", nil, point, 1)
end

function player.jump() jumps.leap(player.actor) end

function player.cast() skill.cast(player.actor) end

local function wear(outfit, weapon)
    player.look = {outfit = outfit, weapon = weapon}
    player.actor:setLook(player.look)
    room.sendLook(looks.encode(player.look))
end

function player.nextOutfit() wear(looks.after(looks.outfits, player.look.outfit), player.look.weapon) end

function player.nextWeapon() wear(player.look.outfit, looks.after(looks.weapons, player.look.weapon)) end

return player
