-- The screen of the world: the player's health, the joystick and the buttons. `onLeave` is the way out.

local Input, Key = Host.Engine.Input, Host.Engine.KeyCode
local Manager = Host.BigWorld.GMEntityManager
local actors = require "game.world.actors"
local gestures = require "game.views.gestures"
local player = require "game.world.player"
local quality = require "game.world.quality"
local skill = require "game.world.skill"
local texts = require "game.texts"
local weather = require "game.world.weather"

local COMMANDS = {
    {button = "skill", key = Key.F, run = player.cast},
    {button = "jump", key = Key.Space, run = player.jump},
    {button = "weapon", key = Key.Q, run = player.nextWeapon},
    {button = "outfit", key = Key.E, run = player.nextOutfit},
    {button = "weather", key = Key.R, run = weather.next},
    {button = "quality", key = Key.T, run = quality.next},
}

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

    self.onFrame = function() self:update() end
    Manager.onUpdateEvent:Add(self.onFrame)
end

function HudView:close() Manager.onUpdateEvent:Remove(self.onFrame) end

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
    if self.shownCount ~= actors.count then
        self.shownCount, self.population.text = actors.count, texts.population:format(actors.count)
    end
end

return HudView
