-- Free jumps and jump gates: the player's own, and the mirroring of those that others report.

local World = Host.BigWorld
local Entity, Phase = World.GMEntity, World.GMEntity.JumpState
local actors = require "game.world.actors"
local sounds = require "game.sounds"

local GRAVITY, TAKE_OFF_SPEED = -22, 8
local SECONDS_IN_AIR = 2 * TAKE_OFF_SPEED / -GRAVITY
local GATE_SECONDS = 1.6
-- What a report says in place of a phase while its sender flies along a gate's curve.
local THROUGH_GATE = 101

local jumps = {}

-- The speed travels as the jump's `configId`, so that others see the same arc.
local function arc(direction, speed)
    return {
        dir = direction, speedH = speed, configId = speed, speedV = TAKE_OFF_SPEED,
        upAcceleraV = GRAVITY, dropAcceleraV = GRAVITY, canRotateTime = math.huge,
        startTime = 0.3, shiftGlideTime = 0.2, dropTime = 0.15, attachTime = 0.05,
    }
end

local function curve()
    return {totalTime = GATE_SECONDS, animStep = 1, shiftGlideTime = {0.4}, dropTime = {0.6}, attachTime = 0.05}
end

-- Only the ground stops a jump, so one that would end inside a house goes straight up.
local function isWayClear(from, direction, speed)
    local to = from + direction * (speed * SECONDS_IN_AIR + 1)
    return not World.BigWorldUtility.GetRaycastWallObstruct(from.x, from.y + 1, from.z, to.x, to.y + 1, to.z)
end

function jumps.leap(actor)
    local entity = actor.entity
    if entity.jumping then return end
    local direction, speed = entity.transform.forward, actor.kind.speed
    local goesForward = entity.moveing and isWayClear(actor:position(), direction, speed)
    entity:Move_Jump(arc(direction, goesForward and speed or 0))
end

local function stepOffLedge(actor, direction)
    local fall = arc(direction.normalized, actor.kind.speed)
    fall.speedV, fall.startTime = TAKE_OFF_SPEED / 2, 0.1
    actor.entity:Move_Jump(fall)
end

local function enterGate(actor)
    actor.isInGate = true
    actor.entity:Move_CurveJump(curve())
end

local function mirrorGate(actor, report)
    if actor.isInGate or not Host.AutoJumpPoint.JumpPoints:ContainsKey(report.gate) then return end
    local flight = curve()
    flight.isSync, flight.configId, flight.currentTime = true, report.gate, report.direction.x
    actor.isInGate = true
    actor.entity:Move_CurveJump(flight)
end

local function mirrorEnd(actor, report)
    if actor.isInGate then
        actor.entity:Curve_StateChange(Phase.None)
    elseif actor.entity.jumping then
        actor.entity:Jump_StateChange(Phase.None)
    end
    actor.entity.transform.position = report.position
end

function jumps.mirror(actor, report)
    local entity, at = actor.entity, report.position
    if report.phase == THROUGH_GATE then return mirrorGate(actor, report) end
    if report.phase == Phase.None then return mirrorEnd(actor, report) end
    if report.isNewPhase and report.phase == Phase.StartJump then
        entity:Move_Jump(arc(report.direction, report.code), false)
        entity:Jump_StateChange(Phase.StartJump)
    elseif report.isNewPhase and report.phase == Phase.Fall and entity.CurrentJumpState == Phase.StartJump then
        entity:Jump_StateChange(Phase.Fall)
    end
    entity:Jump_ModifyPosError(at.x, at.y, at.z)
end

local function onPhase(actor, phase, isOnWater)
    if phase == Phase.StartJump then sounds.playAt(actor.isInGate and "gate.wav" or "jump.wav", actor:position()) end
    if phase == Phase.Reach then actor:setSwimming(isOnWater == 1) end
    if phase == Phase.None then actor.isInGate = false end
    actor:setInAir(phase >= Phase.StartJump and phase <= Phase.Fall)
end

function jumps.init()
    Entity.onJumpStateChange:Add(actors.listener(onPhase))
    Entity.onHighJump:Add(actors.listener(stepOffLedge))
    Entity.onContactJumpTrigger:Add(actors.listener(enterGate))
end

return jumps
