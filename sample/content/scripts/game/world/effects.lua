-- Particle effects with their sounds, and floating numbers.

local World = Host.BigWorld
local sounds = require "game.sounds"

local NO_ENTITY = -1
local DAMAGE, CRITICAL = 0, 1

local effects = {}

-- `textLayer` is the canvas that the numbers float in.
function effects.init(textLayer)
    World.PEffectManager.Initialize()
    World.GMEntityManager.HUDFloat_Initialize(textLayer, "FloatingTexts.prefab")
end

-- The sound is optional.
function effects.play(template, sound, position, seconds)
    local effect = World.PEffectManager.PlayEffect(template, NO_ENTITY)
    effect.lifeTime = seconds
    effect:Location_SetWorldSpace(true)
    effect:Location_SetPosition(position.x, position.y, position.z)
    if sound then sounds.playAt(sound, position) end
end

function effects.showDamage(entityId, damage, isCritical)
    World.GMEntityManager.HUDFloat_Create(isCritical and CRITICAL or DAMAGE, "-" .. damage, entityId)
end

function effects.clear() World.PEffectManager.ClearCache() end

return effects
