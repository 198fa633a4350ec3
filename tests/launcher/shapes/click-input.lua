-- Click input on interface objects.
return {
    { class = "Host.XGUI.XClickComponent", member = "ingoreList", shape = "property",
      make = function() return Host.Engine.SceneObject("Click"):AddComponent(Host.XGUI.XClickComponent) end },
}
