-- Scenes, triggers, jump points, effects and curve motion.
local function record() return Host.XScene("Moor.scene", 1) end
local function on(component) return function() return Host.Engine.SceneObject("Scene part"):AddComponent(component) end end
return {
    { class = "Host.AutoJumpGroup", member = "groupName", shape = "property", make = on(Host.AutoJumpGroup), value = "north" },
    { class = "Host.AutoJumpGroup", member = "jumpFinish", shape = "read-only", make = on(Host.AutoJumpGroup) },
    { class = "Host.AutoJumpGroup", member = "count", shape = "static read-only" },
    { class = "Host.ObjActiveTrigger", member = "enterCompleted", shape = "event", make = on(Host.ObjActiveTrigger) },
    { class = "Host.BigWorld.PEffectManager", member = "onEffectFinish", shape = "event" },
    { class = "Host.BigWorld.PEffectManager", member = "ClearCache", shape = "static method" },
    { class = "Host.CurveMotion", member = "speed", shape = "property", make = on(Host.CurveMotion), value = 2 },
    { class = "Host.CurveMotion", member = "cacheTransform", shape = "read-only", make = on(Host.CurveMotion) },
    { class = "Host.XScene", member = "isLoading", shape = "property", make = record, value = true },
    { class = "Host.XScene", member = "isUnload", shape = "property", make = record, value = true },
    { class = "Host.XScene", member = "isPreload", shape = "property", make = record, value = true },
}
