-- Shows one template of the packaged data folder, lit and slowly turning:
--   rudar --data DATA_FOLDER --script tools/look/look.lua -- NAME [SECONDS]
-- With SECONDS it ends after that many; otherwise when the window closes.
local Engine = Host.Engine
local name, seconds = ...
assert(name, "name the template to show, such as Hero.prefab")

local loader = Host.AssetManagement.AssetUtility.LoadAsset(name, Engine.SceneObject)
repeat coroutine.yield() until loader:IsDone()
assert(loader.Error == "", loader.Error)
local model = loader:Instantiate(nil)

-- Framed by what it draws, or by a unit around its origin when it draws nothing.
local low, high = Engine.Vector3(-0.5, 0, -0.5), Engine.Vector3(0.5, 1, 0.5)
for index, renderer in ipairs(model:GetComponentsInChildren(Engine.Renderer)) do
    local bounds = renderer.bounds
    low = index == 1 and bounds.min or Engine.Vector3.Min(low, bounds.min)
    high = index == 1 and bounds.max or Engine.Vector3.Max(high, bounds.max)
end
local centre, reach = (low + high) * 0.5, math.max(Engine.Vector3.Distance(low, high), 0.1)

local eye = Engine.SceneObject("Eye"):AddComponent(Engine.Camera)
eye.backgroundColor = Engine.Color(0.35, 0.4, 0.45, 1)
eye.transform.position = centre + Engine.Vector3(0, 0.35, -1.1) * reach
eye.transform:LookAt(centre)
local sun = Engine.SceneObject("Sun"):AddComponent(Engine.Light)
sun.transform.eulerAngles = Engine.Vector3(45, -35, 0)
print(("Showing %s, %.2f units across"):format(name, reach))

local finish = seconds and Engine.Time.time + tonumber(seconds)
while not finish or Engine.Time.time < finish do
    model.transform:Rotate(Engine.Vector3.up, 20 * Engine.Time.deltaTime, Engine.Space.World)
    coroutine.yield()
end
