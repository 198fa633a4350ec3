-- Everyone in the world. It hands the client's events, which name entities, to the actors that they are about.

local World = Host.BigWorld
local Manager, Entity = World.GMEntityManager, World.GMEntity
local Actor = require "game.world.actor"

local actors = {byId = {}, byEntityId = {}, count = 0}
local byPlate = {}

-- A listener for an entity's event, which gets the actor in place of the entity's id.
function actors.listener(handle)
    return function(entityId, ...)
        local actor = actors.byEntityId[entityId]
        if actor then handle(actor, ...) end
    end
end

-- After the main camera exists.
function actors.init(plateLayer)
    Manager.Initialize()
    Manager.headHudContainer_2D = plateLayer
    -- Plates begin to shrink early, so that those of a distant crowd do not cover each other.
    Manager.headHud2d_DistanceOffset = -3
    Manager.onHUDCompleteEvent:Add(function(guid) byPlate[guid]:onPlateLoaded() end)
    Entity.onCreateEvent:Add(actors.listener(Actor.onAvatarCreated))
    Entity.onPartChangeEvent:Add(actors.listener(function(actor, partType, isLoaded)
        if isLoaded and partType == World.XAvatar.bodyType then actor:onBodyLoaded() end
    end))
end

-- `id` is the server's.
function actors.add(id, member)
    actors.remove(id)
    local actor = Actor(id, member)
    actors.byId[id], actors.byEntityId[actor.entityId], byPlate[actor.plate.guid] = actor, actor, actor
    actors.count = actors.count + 1
    return actor
end

function actors.remove(id)
    local actor = actors.byId[id]
    if not actor then return end
    actors.byId[id], actors.byEntityId[actor.entityId], byPlate[actor.plate.guid] = nil, nil, nil
    actors.count = actors.count - 1
    actor:destroy()
end

function actors.removeAllBut(kept)
    for id, actor in pairs(actors.byId) do
        if actor ~= kept then actors.remove(id) end
    end
end

return actors
