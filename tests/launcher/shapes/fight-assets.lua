-- What a map fight loads: its waits, animation packs and head bars.
return {
    { class = "Host.RUdar.Scene.MapftLoadWait", member = "isDone", shape = "method",
      make = function() return Host.RUdar.Scene.MapftLoadWait("", Host.Engine.SceneObject) end },
    { class = "Host.AnimationPack", member = "Count", shape = "read-only", make = function() return Host.AnimationPack() end },
    { class = "Host.RUdar.Scene.EntityHead", member = "target", shape = "property",
      make = function() return Host.Engine.SceneObject("Bar"):AddComponent(Host.RUdar.Scene.EntityHead) end,
      value = Host.Engine.SceneObject("Anchor").transform },
}
