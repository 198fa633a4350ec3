-- Cameras, quality and the screen effects.
local function on(component)
    return function() return Host.Engine.SceneObject("Eye"):AddComponent(Host.Engine.Camera).sceneObject:AddComponent(component) end
end
return {
    { class = "Host.XCamera", member = "allowMSAA", shape = "static property", value = true },
    { class = "Host.XCamera", member = "mainCamera", shape = "static read-only" },
    { class = "Host.QualityManager", member = "SetQuality", shape = "static method", args = { Host.QualityManager.QualityLevel.Middle } },
    { class = "Host.QualityManager", member = "onChangeEx", shape = "event" },
    { class = "Host.BloomQuality", member = "bloomThreshold", shape = "property", make = on(Host.BloomQuality), value = 0.75 },
    { class = "Host.BloomQuality", member = "bloom", shape = "read-only", make = on(Host.BloomQuality) },
    { class = "Host.BloomQuality", member = "UpdateQuality", shape = "method", make = on(Host.BloomQuality) },
    { class = "Host.PostEffectBase", member = "_Material", shape = "read-only", make = on(Host.SimpleBlurEffect) },
    { class = "Host.SimpleBlurEffect", member = "_Material", shape = "read-only", make = on(Host.SimpleBlurEffect) },
    { class = "Host.DistortEffect", member = "_Material", shape = "read-only", make = on(Host.DistortEffect) },
    { class = "Host.RadialBlurEffect2", member = "_Material", shape = "read-only", make = on(Host.RadialBlurEffect2) },
    { class = "Host.DiamondCrossFlare", member = "BlendMat", shape = "read-only", make = on(Host.DiamondCrossFlare) },
    { class = "Host.DiamondCrossFlare", member = "BlurMat", shape = "read-only", make = on(Host.DiamondCrossFlare) },
    { class = "Host.DiamondCrossFlare", member = "CutoffMat", shape = "read-only", make = on(Host.DiamondCrossFlare) },
}
