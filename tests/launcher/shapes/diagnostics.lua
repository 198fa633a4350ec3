-- The profiler's readouts, the audit report and the fight debug drawing.
local function on(component)
    return function() return Host.Engine.SceneObject("Debug"):AddComponent(component) end
end
return {
    { class = "Host.FightDebugDraw", member = "Clean", shape = "method", make = on(Host.FightDebugDraw) },
    { class = "Host.TemperatureManager", member = "isShowTemperature", shape = "property", make = on(Host.TemperatureManager), value = false },
    { class = "Host.CSVReport", member = "ClearCache", shape = "static method" },
    { class = "Host.CSVReport", member = "lineCount", shape = "static read-only" },
    { class = "Host.TemperatureManager", member = "curLuaMem", shape = "static property" },
}
