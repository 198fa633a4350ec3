-- The one skill: a burst around the caster. The caster's client decides who is hit, and tells the room.

local Engine, World = Host.Engine, Host.BigWorld
local actors = require "game.world.actors"
local clock = require "game.clock"
local effects = require "game.world.effects"
local room = require "game.net.room"

local RADIUS, WIND_UP_SECONDS, COOL_DOWN_SECONDS = 4, 0.3, 2
local LEAST_DAMAGE, MOST_DAMAGE, CRITICAL_CHANCE = 9, 18, 0.25
local HIT_FLASH = 0xFFFF6040

local skill = {}
local readyTime = 0

local function showCast(caster)
    caster:swing()
    effects.play("skill_burst.prefab", "skill.wav", caster:position(), 1.5)
end

local function showHits(hits)
    for index, hit in ipairs(hits) do
        local victim = actors.byId[hit.id]
        if victim then
            victim.entity:Skin_SetHitColor(HIT_FLASH)
            effects.play("hit_spark.prefab", index == 1 and "hit.wav" or nil, victim:position(), 1)
            effects.showDamage(victim.entityId, hit.damage, hit.isCritical)
        end
    end
end

local function rollHits(caster, centre)
    local hits = {}
    World.BigWorldAreaUtility.GetAreaCircleEntitys(centre.x, centre.y, centre.z, 0, RADIUS, 0, 0)
    for _, entityId in pairs(World.BigWorldAreaUtility.entityIds) do
        if entityId ~= caster.entityId then
            local isCritical = math.random() < CRITICAL_CHANCE
            local damage = math.random(LEAST_DAMAGE, MOST_DAMAGE) * (isCritical and 2 or 1)
            hits[#hits + 1] = {id = actors.byEntityId[entityId].id, damage = damage, isCritical = isCritical}
        end
    end
    return hits
end

-- The share of the cool-down that is left, from 1 to 0.
function skill.coolDown() return math.max(readyTime - Engine.Time.time, 0) / COOL_DOWN_SECONDS end

function skill.cast(caster)
    if skill.coolDown() > 0 or caster.isSwimming or caster.entity.jumping then return end
    readyTime = Engine.Time.time + COOL_DOWN_SECONDS
    showCast(caster)
    room.sendAction("cast", {})

    local centre = caster:position()
    clock.after(WIND_UP_SECONDS, function()
        local hits = rollHits(caster, centre)
        showHits(hits)
        room.sendAction("strike", hits)
        for _, hit in ipairs(hits) do room.sendHurt(hit.id, hit.damage) end
    end)
end

function skill.mirror(caster, kind, hits)
    if kind == "cast" then showCast(caster) end
    showHits(hits)
end

return skill
