-- Interface model stages.
local function stage() return Host.Engine.SceneObject("Stage"):AddComponent(Host.XGUI.XGUIAvatar) end
return {
    { class = "Host.XGUI.XGUIAvatar", member = "ClearAvatar", shape = "method", make = stage },
    { class = "Host.XGUI.XGUIAvatar", member = "DelayRotateSecond", shape = "property", make = stage, value = 3 },
    { class = "Host.XGUI.XGUIAvatar", member = "crossBool", shape = "read-only", make = stage },
    { class = "Host.XGUI.XGUIAvatar", member = "ReCalcAvatarNum", shape = "static method" },
}
