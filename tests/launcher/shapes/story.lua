-- Story playback: action controls, weather and the avatars built from part templates.
local function on(component)
    return function() return Host.Engine.SceneObject("Story"):AddComponent(component) end
end
local function part() return Host.XStoryAvatarPartNew(Host.XStoryAvatarNew(), 1) end
return {
    { class = "Host.StoryActionControl", member = "SendBreakMsg", shape = "method", make = on(Host.StoryActionControl) },
    { class = "Host.StoryActionControl", member = "messageName", shape = "property", make = on(Host.StoryActionControl), value = "DONE" },
    { class = "Host.XStoryAvatarPartNew", member = "skinnedMeshRenderer", shape = "read-only", make = part },
    { class = "Host.XStoryAvatarPartNew", member = "bodyMaterialPropertyBlock", shape = "read-only", make = part },
    { class = "Host.XStoryAvatarPartNew", member = "hairMaterialPropertyBlock", shape = "read-only", make = part },
    { class = "Host.XStoryAvatarPartNew", member = "faceMaterialPropertyBlock", shape = "read-only", make = part },
    { class = "Host.StoryCameraEnv", member = "lodid", shape = "static property", value = 90 },
    { class = "Host.XSWeather", member = "ShaderExposure", shape = "static read-only" },
    { class = "Host.XSWeather", member = "ShaderTint", shape = "static read-only" },
    { class = "Host.XSWeather", member = "ShaderTintColor", shape = "static read-only" },
}
