-- The screen of the world: the player's health, the joystick, the buttons and the map. `onLeave` is the way out.

local Input, Key = Host.Engine.Input, Host.Engine.KeyCode
local Manager = Host.BigWorld.GMEntityManager
local actors = require "game.world.actors"
local gestures = require "game.views.gestures"
local player = require "game.world.player"
local quality = require "game.world.quality"
local skill = require "game.world.skill"
local texts = require "game.texts"
local views = require "game.views.views"
local weather = require "game.world.weather"

local COMMANDS = {
    {button = "skill", key = Key.F, run = player.cast},
    {button = "jump", key = Key.Space, run = player.jump},
    {button = "weapon", key = Key.Q, run = player.nextWeapon},
    {button = "outfit", key = Key.E, run = player.nextOutfit},
    {button = "weather", key = Key.R, run = weather.next},
    {button = "quality", key = Key.T, run = quality.next},
}

-- The player's mark on the map is a scene HUD of this type, drawn for the map's camera, which takes the HUDs' camera
-- slot 2. The map is a model of the valley, a unit for every 2 metres, with the valley's middle at its origin.
local MAP_MARKER, MAP_CAMERA_SLOT, MARKER_SCALE = 9, 2, 0.3
local METRES_PER_UNIT, VALLEY_MIDDLE, MARKER_HEIGHT = 2, 60, 3

local HudView = class("HudView")
HudView.template = "GUI_Hud_View.prefab"

function HudView:open()
    self.name.text, self.place.text = player.actor.name, texts.valley
    self:showSettings()
    gestures.attach(self.surface)
    for _, command in ipairs(COMMANDS) do
        self[command.button].onClick:Add(function() self:run(command) end)
    end
    self.leave.onClick:Add(function() self.onLeave() end)
    self.mapButton.onClick:Add(function() self:openMap() end)
    self.mapClose.onClick:Add(function() self:closeMap() end)

    self.onFrame = function() self:update() end
    Manager.onUpdateEvent:Add(self.onFrame)
end

function HudView:close()
    Manager.onUpdateEvent:Remove(self.onFrame)
    self:closeMap()
end

function HudView:openMap()
    if self.isMapOpen then return end
    self.isMapOpen = true
    Manager.headHudContainer = Host.XGUIManager.Instance.root3dX
    -- The plates belong to the world's camera, not to the map's.
    views.plateLayer.sceneObject:SetActive(false)
    self.map.sceneObject:SetActive(true)
    self.map.loadFinish = function()
        local id = player.actor.entityId
        self.mapMarker = Manager.HUD_CreateSceneHUDObject(MAP_MARKER, id, "MapMarker.prefab", -1, MAP_CAMERA_SLOT)
        self.map:SetHudTargetBinding(id, MAP_MARKER, 0)
        self:showPlayerOnMap()
    end
    self.map:Open()
end

function HudView:closeMap()
    if not self.isMapOpen then return end
    self.isMapOpen, self.mapMarker = false, nil
    Manager.HUD_RemoveSceneHUDObject(MAP_MARKER, player.actor.entityId)
    self.map:Close()
    self.map.sceneObject:SetActive(false)
    views.plateLayer.sceneObject:SetActive(true)
end

function HudView:showPlayerOnMap()
    local x, _, z = player.actor.entity:GetPosition()
    self.map:SetHudTargetPos((x - VALLEY_MIDDLE) / METRES_PER_UNIT, MARKER_HEIGHT, (z - VALLEY_MIDDLE) / METRES_PER_UNIT, 0)
    -- The scale counts from the mark's depth before the map's camera, which moves in as the map opens.
    if self.mapMarker then self.mapMarker:SetScale(MARKER_SCALE) end
end

function HudView:run(command)
    if not player.isInControl then return end
    command.run()
    self:showSettings()
    if command.button == "weather" then self.alerts:ShowAlert(self.weatherCaption.text, true) end
    if command.button == "quality" then self.alerts:ShowAlert(self.qualityCaption.text, true) end
end

function HudView:showSettings()
    self.weatherIcon.spriteAssetName = weather.current.icon
    self.weatherCaption.text = texts.weathers[weather.current.name]
    self.qualityCaption.text = texts.qualities[quality.current.name]
end

function HudView:update()
    gestures.update()
    for _, command in ipairs(COMMANDS) do
        if Input.GetKeyDown(command.key) then self:run(command) end
    end
    self.coolDown.fillAmount = skill.coolDown()
    self.health.fillAmount = player.actor.health
    if self.isMapOpen then self:showPlayerOnMap() end
    if self.shownCount ~= actors.count then
        self.shownCount, self.population.text = actors.count, texts.population:format(actors.count)
    end
end

return HudView
