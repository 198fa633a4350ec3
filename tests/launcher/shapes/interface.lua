-- Views, controls, input and images.
local function on(component)
    return function() return Host.Engine.SceneObject("Widget"):AddComponent(component) end
end
return {
    { class = "Host.XGUI.XButton", member = "ClearEvent", shape = "method", make = on(Host.XGUI.XButton) },
    { class = "Host.XGUI.XClickComponent", member = "IsEnable", shape = "property", make = on(Host.XGUI.XClickComponent), value = true },
    { class = "Host.XGUI.XJoystick", member = "isDown", shape = "read-only", make = on(Host.XGUI.XJoystick) },
    { class = "Host.XGUI.XSimpleTween", member = "speedMove", shape = "write-only", make = on(Host.XGUI.XSimpleTween), value = 2 },
    { class = "Host.XGUI.XClickComponent", member = "closeFunc", shape = "event", make = on(Host.XGUI.XClickComponent) },
    { class = "Host.InputAuxiliary", member = "RegisterKey", shape = "static method", args = { 282, function() end } },
    { class = "Host.SystemTipGUI", member = "s_MaxTipNum", shape = "static property", value = 8 },
    { class = "Host.UIAdpat", member = "AdpTargetScale", shape = "static read-only" },
    -- The authored records of a view and of an image group.
    { class = "Host.EngineObjectStructure.EngineObject", member = "name", shape = "read-only", make = Host.EngineObjectStructure.EngineObject },
    { class = "Host.EngineObjectStructure.EngineObject", member = "target", shape = "read-only", make = Host.EngineObjectStructure.EngineObject },
    { class = "Host.EngineObjectStructure.EngineObject", member = "component", shape = "read-only", make = Host.EngineObjectStructure.EngineObject },
    { class = "Host.XImageGroupStructure", member = "engineObjects", shape = "read-only", make = Host.XImageGroupStructure },
    { class = "Host.XImageGroupStructure.EngineObject", member = "name", shape = "read-only", make = Host.XImageGroupStructure.EngineObject },
    { class = "Host.XImageGroupStructure.EngineObject", member = "target", shape = "property", make = Host.XImageGroupStructure.EngineObject,
      value = Host.Engine.SceneObject("Member") },
}
