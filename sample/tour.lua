-- Plays the sample as a person would, checks what comes of it, and takes screenshots: rudar --drive tour.lua FOLDER

local Engine, World = Host.Engine, Host.BigWorld
local Key, Queue = Engine.KeyCode, Engine.InputQueue
local driver = dofile((debug.getinfo(1, "S").source:gsub("^@(.-)tour%.lua$", "%1driver.lua")))
local waitFor, tap, hero, hud, module = driver.waitFor, driver.tap, driver.hero, driver.view, driver.module

local folder = ...
local BOTS = 30
local GREEN, LAKE, SHORE, GATE, LANDING = {60, 43}, {58, 80}, {60, 65}, {68, 66}, {72, 90}

local function screenshot(name) driver.screenshot(folder .. "/" .. name .. ".png") end

local function rig() return module("world.camera").rig end

local function waitForAnimation(state)
    waitFor("the animation " .. state, function() return hero().entity:Anim_GetAnimator(0).currentState == state end)
end

local function waitForRest()
    waitFor("a stop", function() return not hero().entity.moveing and not hero().entity.jumping end)
end

local function count(isCounted)
    local total = 0
    for _, actor in pairs(module("world.actors").byId) do
        if isCounted(actor) then total = total + 1 end
    end
    return total
end

local function isShown(actor) return actor.entity:IsVisible() end

local function waitForCrowd()
    waitFor("the bots", function() return module("world.actors").count == BOTS + 1 end)
    waitFor("their bodies and plates", function()
        return count(function(actor) return actor.plate.viewTransform and actor.entity:Anim_GetAnimator(0) end) > 10
            and count(function(actor) return isShown(actor) and not actor.entity:Anim_GetAnimator(0) end) == 0
    end)
end

-- Without a sound device the mix can be read.
local function isSounding()
    for _, sample in ipairs(Engine.AudioOutput.mixedSamples) do
        if math.abs(sample) > 0.01 then return true end
    end
end

-- Drags until the camera is asked to look that way.
local function look(yaw, pitch)
    waitFor("the camera's turn", function()
        local wanted = rig().RotateAngles
        local turn, tilt = (yaw - wanted.y + 180) % 360 - 180, pitch - wanted.x
        if math.abs(turn) < 8 and math.abs(tilt) < 8 then return true end
        local from = driver.screenPoint(0.5, 0.6)
        local degrees = Engine.Vector2(math.max(-90, math.min(turn, 90)), -tilt)
        driver.swipe {from, from + degrees * (Engine.Screen.height / 200)}
    end)
    waitFor("the camera", function() return math.abs((rig():getMMOCameraRotate().y - yaw + 180) % 360 - 180) < 9 end)
end

local function logIn()
    screenshot("loading")
    driver.passStartUp(function() screenshot("download") end)
    driver.typeAccount("Ada")
    screenshot("login")
    driver.enterWorld()
    waitForCrowd()
    waitFor("the music", isSounding)
    waitFor("a bot to walk", function() return count(function(actor) return actor.entity.moveing end) > 0 end)
    driver.pause(1)
    screenshot("village")
end

local function run()
    Queue.KeyDown(Key.W)
    waitForAnimation("run")
    waitFor("the way north", function() return hero():position().z > 37 end)
    Queue.KeyUp(Key.W)
    waitForRest()
    waitForAnimation("idle")
    driver.steerTo(57, 38)
    waitForRest()
end

local function turnAndZoom()
    look(-60, 30)
    local point = driver.screenPoint
    driver.swipe({point(0.35, 0.6), point(0.43, 0.6)}, {point(0.65, 0.6), point(0.57, 0.6)})
    waitFor("the pinch to zoom out", function() return rig().currentDist > 14 end)
    screenshot("from-above")
    -- A pinch is measured across the screen, so how far it zooms out depends on the screen's shape; the wheel's eight
    -- notches bring the camera in by 7.7 m from wherever that was.
    local zoomedOut = rig().RotateAngles.z
    Queue.Scroll(Engine.Vector2(0, 8))
    waitFor("the wheel to zoom in", function() return rig().currentDist < zoomedOut - 5 end)
    look(0, 18)
end

local function walkByTap()
    local point = Engine.Camera.main:WorldToScreenPoint(Engine.Vector3(GREEN[1], 10, GREEN[2]))
    driver.tapAt(Engine.Vector2(point.x, point.y))
    waitFor("the walk", function() return driver.distance(hero(), table.unpack(GREEN)) < 1.5 end)
    waitForRest()
end

local function changeClothes()
    local Avatar, entity = World.XAvatar, hero().entity
    tap(hud().weapon)
    local weapon = entity:Utility_GetPartByType(Avatar.rWeapon)
    waitFor("the staff", function() return weapon.curAssetName == "staff_tpose.prefab" end)
    tap(hud().outfit)
    driver.press(Key.E)
    local skins = entity:Utility_GetPartByType(Avatar.bodyType).skinPartInofs
    local skin = skins[World.XAvatarBodyPart.BodyPartSkinType.Body]
    waitFor("the robe", function() return skin.curAssetName == "body_mage.prefab" end)
end

local function floatingNumber()
    for _, text in ipairs(module("views.views").textLayer:GetComponentsInChildren(Host.XGUI.XMeshText)) do
        if text.text:match("^%-%d+$") then return text end
    end
end

-- The bots go where they like, so the first cast may find nobody.
local function castSkill()
    local healths, hasBurst = {}, false
    for id, actor in pairs(module("world.actors").byId) do healths[id] = actor.health end
    local function noteEffect() hasBurst = true end
    World.PEffectManager.onEffectCreate:Add(noteEffect)
    waitFor("a floating number", function()
        if module("world.skill").coolDown() == 0 then
            tap(hud().skill)
            waitForAnimation("attack")
            waitFor("the skill's sound", function() return module("sounds").world:GetAuidoByName("skill.wav") end)
        end
        return floatingNumber()
    end)
    driver.pause(0.2)
    screenshot("skill")
    waitFor("the effect", function() return hasBurst end)
    World.PEffectManager.onEffectCreate:Remove(noteEffect)
    waitFor("the server's word on the damage", function()
        return count(function(actor) return actor.health ~= healths[actor.id] end) > 0
    end)
    waitForAnimation("idle")
end

local function changeWeather()
    local falling = Host.WeatherManager.Instance.cameraEffect
    local templates = {rain = "cj_xiayu_eff.prefab", snow = "cj_xiaxue_eff.prefab"}
    for _, name in ipairs {"rain", "snow", "dusk", "clear"} do
        tap(hud().weather)
        assert(module("world.weather").current.name == name and (falling.assetName or "") == (templates[name] or ""))
        waitFor("what falls", function()
            return (#falling:GetComponentsInChildren(Engine.ParticleSystem) > 0) == (templates[name] ~= nil)
        end)
        if name ~= "clear" then
            driver.pause(2.5)
            screenshot(name)
        end
    end
end

local function changeQuality()
    local Quality, seen = Host.QualityManager, {}
    for _ = 1, 3 do
        tap(hud().quality)
        assert(not seen[Quality.currentLevel], "the quality did not change")
        seen[Quality.currentLevel] = true
        if Quality.currentLevel == Quality.QualityLevel.Low then
            waitFor("fewer bots", function() return count(isShown) <= 21 end)
            screenshot("low-quality")
        end
    end
end

local function jump()
    tap(hud().jump)
    waitFor("the jump's height", function() return hero():position().y > 10.8 end)
    waitForAnimation("jump")
    waitForRest()
    assert(math.abs(hero():position().y - 10) < 0.2, "the jump did not end on the ground")
end

local function swim()
    driver.steerTo(table.unpack(SHORE))
    driver.steerTo(LAKE[1], LAKE[2], function() return hero():position().z > LAKE[2] - 3 end)
    assert(hero().isSwimming and math.abs(hero():position().y - 9) < 0.3, "the player is not afloat")
    Queue.KeyDown(Key.W)
    waitForAnimation("swim")
    driver.pause(0.3)
    screenshot("swimming")
    Queue.KeyUp(Key.W)
    waitForAnimation("float")
    driver.steerTo(table.unpack(SHORE))
    assert(not hero().isSwimming, "the player still swims")
end

local function goThroughGate()
    driver.steerTo(GATE[1], GATE[2], function() return hero().isInGate end)
    waitFor("the flight", function() return hero():position().z > 74 end)
    screenshot("gate")
    waitForRest()
    assert(driver.distance(hero(), table.unpack(LANDING)) < 1 and hero():position().y > 13.5, "not on the island")
    look(195, 16)
    screenshot("island")
end

local function loseConnection()
    assert(#driver.errors == 0, driver.errors[1])
    local place = hero():position()
    driver.control("drop")
    waitFor("the alert", driver.alert)
    driver.frames(2)
    screenshot("connection-lost")
    driver.waitForState("playing")
    waitFor("the bots", function() return module("world.actors").count == BOTS + 1 end)
    assert(not driver.alert() and driver.distance(hero(), place.x, place.z) < 0.1)
    driver.errors = {}
end

local function lookAtTheMap()
    tap(hud().mapButton)
    local map = hud().map
    waitFor("the map", function() return map.sceneObj and map.mmo_camera end)
    waitFor("the player's mark", function()
        local mark = World.GMEntityManager.HUD_GetSceneHUDObject(9, hero().entityId)
        return mark and mark.viewTransform
    end)
    driver.pause(1)
    screenshot("map")
    tap(hud().mapClose)
    waitFor("the map to close", function() return not map.sceneObj and not map.sceneObject.activeSelf end)
end

local function leaveAndReturn()
    tap(hud().leave)
    driver.waitForState("login")
    assert(World.GMEntityManager.entityMap.Count == 0, "entities are left over")
    driver.enterWorld()
    waitForCrowd()
end

for _, step in ipairs {
    {"Updating and logging in", logIn},
    {"Running with the keys and the joystick", run},
    {"Turning and zooming the camera", turnAndZoom},
    {"Walking to a tap", walkByTap},
    {"Changing the weapon and the outfit", changeClothes},
    {"Casting the skill", castSkill},
    {"Changing the weather", changeWeather},
    {"Changing the quality", changeQuality},
    {"Jumping", jump},
    {"Swimming", swim},
    {"Going through the gate", goThroughGate},
    {"Looking at the map", lookAtTheMap},
    {"Losing the connection", loseConnection},
    {"Leaving and coming back", leaveAndReturn},
} do
    driver.say(step[1])
    step[2]()
    assert(#driver.errors == 0, driver.errors[1])
end
driver.say("The tour is over. Its screenshots are in " .. folder)
