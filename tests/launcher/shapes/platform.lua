-- The device monitor and the mobile utilities.
return {
    { class = "Host.DevicesComponent", member = "updateInterval", shape = "property", value = 0.5,
      make = function() return Host.Engine.SceneObject("Device"):AddComponent(Host.DevicesComponent) end },
    { class = "Host.DevicesComponent", member = "currentFPS", shape = "static property" },
    { class = "Host.DevicesComponent", member = "onLowMemory", shape = "event" },
    { class = "Host.XMobileUtility", member = "GetBuildSdkVersion", shape = "static method" },
    { class = "Host.ImageExtensionUtil", member = "PhotographsPath", shape = "static read-only" },
}
