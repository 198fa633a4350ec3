-- World entities and their registry.
local function entity() return Host.BigWorld.GMEntityManager.CreateEntity(5) end
local function placed()
    local Engine = Host.Engine
    if not Engine.Camera.main then
        local eye = Engine.SceneObject("Camera")
        eye.tag = "MainCamera"
        eye:AddComponent(Engine.Camera)
        Host.BigWorld.GMEntityManager.Initialize()
    end
    local entity = Host.BigWorld.GMEntityManager.CreateEntity(Host.BigWorld.GMEntity.playerType)
    for _ = 1, 100 do
        if entity.sceneObject then return entity end
        coroutine.yield()
    end
    error("the entity has no object")
end
return {
    { class = "Host.BigWorld.GMEntityManager", member = "CreateEntity", shape = "static method", args = { 5 } },
    { class = "Host.BigWorld.GMEntity", member = "onVisibleEvent", shape = "event" },
    { class = "Host.BigWorld.GMEntity", member = "playerType", shape = "static property" },
    { class = "Host.BigWorld.GMEntity", member = "moveCharacterController", shape = "read-only", make = placed },
    { class = "Host.BigWorld.GMEntity", member = "joystickEnabled", shape = "property", make = entity, value = true },
    { class = "Host.BigWorld.GMEntity", member = "pauseMove", shape = "read-only", make = entity },
    { class = "Host.BigWorld.GMEntity", member = "Move_Stop", shape = "method", make = entity },
}
