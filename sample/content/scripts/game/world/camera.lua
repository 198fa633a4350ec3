-- The camera behind the player.

local Engine = Host.Engine

local DEGREES_PER_SCREEN = 200
local METRES_PER_SCREEN = 24
local FARTHEST_TAP = 120

local camera = {}

function camera.init()
    local rig = Host.MMOCamera.CreateCamera()
    rig.sceneObject:KeepAcrossScenes()
    rig.ZoomRangeMin, rig.ZoomRangeMax, rig.ZoomRotateXMin, rig.TurnSmoothing = 3, 18, 4, 14
    rig.mcamera.fieldOfView = 50
    rig.mcamera.cullingMask = ~(1 << Engine.Layers.Find("UI") | 1 << Engine.Layers.Find("UIModel"))
    -- Rain and snow fall from here.
    local precipitation = Engine.SceneObject("Precipitation")
    precipitation.transform:SetParent(rig.mcamera.transform, false)
    precipitation:AddComponent(Host.TemplateLoader)
    camera.rig = rig
end

function camera.follow(transform, view)
    camera.rig.Target = transform
    camera.rig:SetControllValuesImmediately(view.pitch, view.yaw, view.distance)
end

function camera.letGo() camera.rig.Target = nil end

-- Both take screen pixels, and feel the same on every screen.
function camera.turn(drag)
    local degrees = DEGREES_PER_SCREEN / Engine.Screen.height
    camera.rig:SimpleControll(drag.x * degrees, -drag.y * degrees, 0)
end

function camera.zoomOut(pinch) camera.rig:SimpleControllZ(pinch * METRES_PER_SCREEN / Engine.Screen.height) end

-- The ground that shows at a point of the screen, if any.
function camera.groundAt(point)
    local ray = camera.rig.mcamera:ScreenPointToRay(Engine.Vector3(point.x, point.y, 0))
    local floor = 1 << Host.BigWorld.GMEntityDefine.floorLayer
    local isHit, hit = Engine.Physics.Raycast(ray.origin, ray.direction, FARTHEST_TAP, floor)
    return isHit and hit.point or nil
end

return camera
