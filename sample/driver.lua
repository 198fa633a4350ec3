-- The hands and eyes of a script that plays the sample under --drive: `local driver = dofile(PATH_OF_THIS_FILE)`.
-- It acts through touches and keys only, and reads the game's modules to see what came of them.

local Engine = Host.Engine
local Queue, Vector2, Vector3 = Engine.InputQueue, Engine.Vector2, Engine.Vector3

-- In frames, which the game's clock steps through however slowly the machine draws: a busy machine, or a large
-- screen on one core, is only slower by the wall clock. At 0.05 s a frame this is five minutes of game time.
local PATIENCE_FRAMES = 6000
local STICK_FINGER = 3

local driver = {errors = {}}

Engine.Log.onMessage:Add(function(text, level)
    if level == Engine.LogLevel.Error then table.insert(driver.errors, text) end
end)

function driver.say(text)
    print(text)
    io.stdout:flush()
end

-- Gives the first true answer of `ask`, which is asked once a frame.
function driver.waitFor(what, ask)
    for _ = 1, PATIENCE_FRAMES do
        local answer = ask()
        if answer then return answer end
        coroutine.yield()
    end
    error(("gave up waiting for %s after %d frames"):format(what, PATIENCE_FRAMES), 2)
end

function driver.frames(count)
    for _ = 1, count do coroutine.yield() end
end

-- Game seconds. For letting a picture settle, not for awaiting an outcome.
function driver.pause(seconds)
    local finish = Engine.Time.time + seconds
    repeat coroutine.yield() until Engine.Time.time >= finish
end

function driver.screenshot(path)
    driver.frames(1)
    if not Engine.Graphics.isAvailable then return end
    local file = assert(io.open(path, "wb"))
    file:write(Engine.Screen.Capture():EncodeToPNG())
    file:close()
end

-- In shares of the screen, from the bottom left.
function driver.screenPoint(x, y) return Vector2(x * Engine.Screen.width, y * Engine.Screen.height) end

function driver.pointOf(widget)
    local camera = widget:GetComponentInParent(Engine.Canvas).eventCamera
    return Engine.RectGeometry.WorldToScreenPoint(camera, widget.transform.position)
end

function driver.tapAt(point)
    Queue.TouchDown(0, point)
    Queue.TouchUp(0)
    driver.frames(3)
end

function driver.tap(widget) driver.tapAt(driver.pointOf(widget)) end

function driver.press(key)
    Queue.KeyDown(key)
    Queue.KeyUp(key)
    driver.frames(3)
end

-- Each stroke is one finger's {from, to}.
function driver.swipe(...)
    local strokes, steps = {...}, 8
    for finger, stroke in ipairs(strokes) do Queue.TouchDown(finger, stroke[1]) end
    for step = 1, steps do
        driver.frames(1)
        for finger, stroke in ipairs(strokes) do
            Queue.TouchMove(finger, Vector2.Lerp(stroke[1], stroke[2], step / steps))
        end
    end
    driver.frames(1)
    for finger in ipairs(strokes) do Queue.TouchUp(finger) end
    driver.frames(2)
end

-- One of the game's modules, once the game has loaded it.
function driver.module(name) return package.loaded["game." .. name] end

function driver.view() return driver.module("views.views").current end

function driver.hero() return driver.module("world.player").actor end

function driver.isIn(state) return driver.module("flow") and driver.module("flow").state == state end

function driver.waitForState(state)
    driver.waitFor("the state " .. state, function() return driver.isIn(state) end)
    driver.frames(2)
end

function driver.alert()
    local alert = Host.DefaultAlertGUI.s_DefaultAlertGUI
    return Host.IsAlive(alert.instanceObject) and alert
end

-- Along the ground.
function driver.distance(actor, x, z)
    local at = actor:position()
    return Vector2(x - at.x, z - at.z).magnitude
end

-- Holds the joystick towards a place until `isDone` says so, or else until the player is there.
function driver.steerTo(x, z, isDone)
    local hero, centre = driver.hero(), driver.pointOf(driver.view().stick)
    Queue.TouchDown(STICK_FINGER, centre)
    driver.waitFor(("the way to %g, %g"):format(x, z), function()
        local at, yaw = hero:position(), Engine.Camera.main.transform.eulerAngles.y
        local way = Engine.Quaternion.Euler(0, -yaw, 0) * Vector3(x - at.x, 0, z - at.z).normalized
        Queue.TouchMove(STICK_FINGER, centre + Vector2(way.x, way.z) * (Engine.Screen.height / 10))
        if isDone then return isDone() end
        return driver.distance(hero, x, z) < 1
    end)
    Queue.TouchUp(STICK_FINGER)
    driver.frames(3)
end

-- Confirms the download of a first start, after calling `beforeConfirming` if that is given.
function driver.passStartUp(beforeConfirming)
    driver.waitFor("the update or the login", function() return driver.alert() or driver.isIn("login") end)
    if driver.alert() then
        driver.frames(2)
        if beforeConfirming then beforeConfirming() end
        driver.tap(driver.alert().sureBtn)
    end
    driver.waitFor("the login", function()
        if driver.alert() then error(driver.alert().contentText.text) end
        return driver.isIn("login")
    end)
    driver.frames(2)
end

function driver.typeAccount(account)
    driver.tap(driver.view().account)
    Queue.EnterText(account)
    driver.waitFor("the account's name", function() return driver.view().account.text == account end)
end

function driver.enterWorld()
    driver.tap(driver.view().enter)
    driver.waitForState("playing")
    driver.waitFor("the player's body", function() return driver.hero().entity:Anim_GetAnimator(0) end)
end

-- Gives rudar-server a command, such as "drop" or "bots?count=100". The caller waits for what comes of it.
function driver.control(command)
    local server = Host.AssetManagement.AssetDefine.RemoteDownloadUrl:match("^http://[^/]+")
    driver.lastRequest = Engine.HttpRequest.Get(server .. "/control/" .. command)
    driver.lastRequest:Send()
end

return driver
