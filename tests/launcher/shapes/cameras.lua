-- Cameras, quality and the screen effects.
local function on(component)
    return function() return Host.Engine.SceneObject("Eye"):AddComponent(Host.Engine.Camera).sceneObject:AddComponent(component) end
end
return {
    { class = "Host.PostEffectBase", member = "_Material", shape = "read-only", make = on(Host.SimpleBlurEffect) },
    { class = "Host.SimpleBlurEffect", member = "_Material", shape = "read-only", make = on(Host.SimpleBlurEffect) },
    { class = "Host.DistortEffect", member = "_Material", shape = "read-only", make = on(Host.DistortEffect) },
    { class = "Host.RadialBlurEffect2", member = "_Material", shape = "read-only", make = on(Host.RadialBlurEffect2) },
    { class = "Host.DiamondCrossFlare", member = "BlendMat", shape = "read-only", make = on(Host.DiamondCrossFlare) },
    { class = "Host.DiamondCrossFlare", member = "BlurMat", shape = "read-only", make = on(Host.DiamondCrossFlare) },
    { class = "Host.DiamondCrossFlare", member = "CutoffMat", shape = "read-only", make = on(Host.DiamondCrossFlare) },
}
