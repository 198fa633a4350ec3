-- Calls back after some game time.

local Engine = Host.Engine

local object = Engine.SceneObject("Clock")
object:KeepAcrossScenes()
local waits = object:AddComponent(Host.LuaRoutine)

local clock = {}

function clock.after(seconds, action) waits:YieldAndCallback(Engine.Seconds(seconds), action) end

-- Drops all that is still to come.
function clock.cancelAll() waits:StopAllRoutines() end

return clock
