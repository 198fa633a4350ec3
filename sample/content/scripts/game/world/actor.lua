-- One character in the world: its entity, what it wears, and the plate over its head.

local Engine, World = Host.Engine, Host.BigWorld
local Manager, Avatar = World.GMEntityManager, World.XAvatar
local effects = require "game.world.effects"
local looks = require "game.config.looks"
local quality = require "game.world.quality"

local PLATE, PLATE_BONE = 0, "xinxidian"
local NO_CACHE, MAIN_CAMERA = -1, 0
local POSTURE, ATTACK = Engine.Animator.Hash("stateInt"), Engine.Animator.Hash("attack")
local ON_GROUND, IN_WATER, IN_AIR = 0, 2, 3

local Actor = class("Actor")

Actor.PLAYER = {entityType = World.GMEntity.playerType, speed = 6, nameColor = Engine.Color(1, 0.85, 0.48, 1)}
Actor.BOT = {entityType = 5, speed = 3, nameColor = Engine.Color(1, 0.95, 0.84, 1)}

-- `member` is what the room says of a newcomer.
function Actor:ctor(id, member)
    self.id, self.name, self.health, self.look = id, member.name, member.health, looks.decode(member.look)
    self.kind = member.isBot and Actor.BOT or Actor.PLAYER
    self.isSwimming, self.isInAir = false, false

    local entity = Manager.CreateEntity(self.kind.entityType)
    entity.transform.position = member.position
    entity:SetEulerAngles(0, member.yaw, 0)
    entity.moveSpeed, entity.hostCtrlAnim = self.kind.speed, true
    entity.visiblePriority = member.isBot and 0 or -1
    self.entity, self.entityId = entity, entity.entityId

    self.plate = Manager.HUD_CreateHeadHUDObject(PLATE, self.entityId, "HeadPlate.prefab", NO_CACHE, MAIN_CAMERA, true)
    self.plate:SetTargetNullOffset(0, 2.1, 0)
end

-- The client reuses an entity's object, so nothing may keep hold of it.
function Actor:destroy()
    Manager.HUD_RemoveHeadHUDObject(PLATE, self.entityId)
    Manager.DeleteEntity(self.entityId)
    self.entity, self.plate = nil, nil
end

function Actor:position() return self.entity.transform.position end

-- The client makes an avatar only once its entity comes into view.
function Actor:onAvatarCreated()
    self.hasAvatar = true
    self:dress()
    self.entity:Anim_SetAnimationController("hero_oc.overrideController")
    quality.applyTo(self.entity)
end

function Actor:onBodyLoaded()
    self.plate:SetTargetBoneName(PLATE_BONE)
    self:showPosture()
end

function Actor:onPlateLoaded()
    local label = self.plate.viewTransform:FindComponent(Host.XGUI.XMeshText, "name")
    label.richText, label.text = false, self.name
    label.color = self.kind.nameColor
    self.plate:SethpBarValue(self.health, false)
end

function Actor:setLook(look)
    self.look = look
    if self.hasAvatar then self:dress() end
end

function Actor:dress()
    local body, hair = "body_" .. self.look.outfit .. ".prefab", "hair_" .. self.look.outfit .. ".prefab"
    local weapon = self.look.weapon .. "_tpose.prefab"
    local entity = self.entity
    entity:Skin_SetAvatarPart(Avatar.bodyType, "hero_tpose.prefab", body, nil, hair, nil, nil, nil, -1, nil)
    entity:Skin_SetAvatarPart(Avatar.rWeapon, weapon, nil, nil, nil, nil, nil, nil, Avatar.bodyType, "Bip001 R Hand")
end

-- From 0 to 1.
function Actor:setHealth(health)
    self.health = health
    if self.plate.viewTransform then self.plate:SethpBarValue(health, true) end
end

function Actor:setSwimming(isSwimming)
    if isSwimming and not self.isSwimming then effects.play("splash.prefab", "splash.wav", self:position(), 1) end
    self.isSwimming = isSwimming
    self:showPosture()
end

function Actor:setInAir(isInAir)
    self.isInAir = isInAir
    self:showPosture()
end

function Actor:showPosture()
    self.entity:Anim_SetInteger(POSTURE, self.isInAir and IN_AIR or self.isSwimming and IN_WATER or ON_GROUND)
end

function Actor:swing() self.entity:Anim_SetTrigger(ATTACK) end

return Actor
