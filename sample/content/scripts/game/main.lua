-- The game's entry. The loading screen is the game's from here on.

local flow = require "game.flow"
local room = require "game.net.room"
local sounds = require "game.sounds"
local views = require "game.views.views"
local world = require "game.world.world"

local game = {}

function game.main()
    Host.LuaEnvironment.Instance:GCOptimize()
    sounds.init()
    views.init()
    room.init()
    world.init(views.plateLayer, views.textLayer)
    flow.showLogin()
end

game.main_editor = game.main

return game
