-- The game's entry. The loading screen is the game's from here on.

local views = require "game.views.views"
local LoginView = require "game.views.login"

local game = {}

function game.main()
    Host.LuaEnvironment.Instance:GCOptimize()
    views.init()
    views.open(LoginView, function() Host.DefaultLoaderGUI.Close() end)
end

game.main_editor = game.main

return game
