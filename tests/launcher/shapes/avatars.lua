-- Character avatars and what they carry.
local function on(component) return function() return Host.Engine.SceneObject("Avatar"):AddComponent(component) end end
return {
    { class = "Host.XAvatarHeadLook", member = "target", shape = "property", make = on(Host.XAvatarHeadLook), value = Host.Engine.Vector3(1, 2, 3) },
    { class = "Host.XAvatarHeadLook", member = "HeadLookMaxDistance", shape = "static property", value = 12 },
    { class = "Host.BigWorld.EntityAvatarPartStatic", member = "SetStaticPos", shape = "method", make = on(Host.BigWorld.EntityAvatarPartStatic), args = { Host.Engine.Vector3(1, 2, 3) } },
    { class = "Host.BigWorld.EntityAvatarPartStatic", member = "staticPos", shape = "read-only", make = on(Host.BigWorld.EntityAvatarPartStatic) },
    { class = "Host.BigWorld.XAvatar", member = "onPartComplete", shape = "event", make = on(Host.BigWorld.XAvatar) },
    { class = "Host.BigWorld.XAvatar", member = "bodyType", shape = "static property" },
    { class = "Host.BigWorld.EntityRenderReplace", member = "Revert", shape = "static method", args = { Host.Engine.SceneObject("Replaced").transform } },
}
