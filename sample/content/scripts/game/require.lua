-- Loads the game's modules, one a frame, so that the loading screen keeps moving. The client waits for `progress`.

local MODULES = {"game.net.session", "game.world.world", "game.views.hud", "game.flow"}

local loader = {progress = 0, progressText = ""}

local function loadFrom(index)
    local loaded, failure = pcall(require, MODULES[index])
    if not loaded then
        Host.DefaultAlertGUI.Open("", failure, "", "", Host.DefaultAlertGUI.ButtonOpt.None)
        error(failure)
    end
    loader.progress = index / #MODULES
    if index < #MODULES then Host.TimerManager.AddFrame(function() loadFrom(index + 1) end) end
end

function loader.start()
    local texts = require "game.texts"
    -- The client looks up the texts of its widgets through this global.
    function get_lan(id) return texts[id] or tostring(id) end
    loader.progressText = texts.loading
    loadFrom(1)
end

return loader
