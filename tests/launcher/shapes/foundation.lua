-- Logger, timers, saved preferences and the helpers beside them.
local function timer()
    local id = Host.TimerManager.AddTimer(function() end, 1, 0)
    coroutine.yield() -- timers join at the start of the next frame
    return Host.TimerManager.AllTimer[id]
end

return {
    { class = "Host.XLogger", member = "INFO", shape = "static method", args = { "a shape test" } },
    { class = "Host.XLogger", member = "s_DebugLevel", shape = "static property" },
    { class = "Host.MathTool", member = "piDivide180", shape = "static read-only" },
    { class = "Host.TimerManager", member = "AllTimer", shape = "static read-only" },
    { class = "Host.TimerManager.Timer", member = "Clear", shape = "method", make = timer },
    { class = "Host.TimerManager.Timer", member = "name", shape = "property", make = timer, value = "named" },
    { class = "Host.TimerManager.Timer", member = "tid", shape = "read-only", make = timer },
    { class = "Host.LocalCacheUtility", member = "SaveInt", shape = "static method", args = { "shape", 3 } },
}
