-- Map-fight effects, queues and waits.
local function effect() return Host.RUdar.Fight.AloneEffect() end
return {
    { class = "Host.RUdar.Fight.AloneEffect", member = "Reset", shape = "method", make = effect },
    { class = "Host.RUdar.Fight.AloneEffect", member = "id", shape = "property", make = effect, value = 7 },
    { class = "Host.RUdar.Fight.AloneEffect", member = "transfrom", shape = "read-only", make = effect },
    { class = "Host.Ft_ExpText", member = "TopColor", shape = "write-only", value = "#ffcc00",
      make = function() return Host.Engine.SceneObject("Exp"):AddComponent(Host.Ft_ExpText) end },
    { class = "Host.RUdar.Fight.Util.FightDelayCall", member = "DelayCall", shape = "static method", args = { function() end, 1, 1 } },
    { class = "Host.RUdar.Scene.MapftLoadWait", member = "NonExiste", shape = "static read-only" },
}
