-- Plays the sample as a person would and takes screenshots on the way: rudar --drive tour.lua FOLDER

local Engine = Host.Engine
local folder = ...
local PATIENCE_SECONDS = 120

-- Gives the first true answer of `ask`, which is asked once a frame.
local function waitFor(what, ask)
    local deadline = os.time() + PATIENCE_SECONDS
    while true do
        local answer = ask()
        if answer then return answer end
        assert(os.time() < deadline, "gave up waiting for " .. what)
        coroutine.yield()
    end
end

local function pause(seconds)
    local finish = Engine.Time.time + seconds
    repeat coroutine.yield() until Engine.Time.time >= finish
end

local function screenshot(name)
    pause(0.2)
    if not Engine.Graphics.isAvailable then return end
    local file = assert(io.open(folder .. "/" .. name .. ".png", "wb"))
    file:write(Engine.Screen.Capture():EncodeToPNG())
    file:close()
end

local function tap(widget)
    local camera = widget:GetComponentInParent(Engine.Canvas).eventCamera
    Engine.InputQueue.TouchDown(0, Engine.RectGeometry.WorldToScreenPoint(camera, widget.transform.position))
    Engine.InputQueue.TouchUp(0)
    pause(0.2)
end

local function shownAlert()
    local alert = Host.DefaultAlertGUI.s_DefaultAlertGUI
    return alert.instanceObject and alert
end

local function loginView()
    return not Host.DefaultLoaderGUI.s_DefaultLoaderGUI.instanceObject and Engine.SceneObject.Find("Login")
end

local function passStartUp()
    screenshot("1-loading")
    waitFor("the update or the login view", function() return shownAlert() or loginView() end)
    local confirmation = shownAlert()
    if confirmation then
        screenshot("2-download")
        tap(confirmation.sureBtn)
    end
    return waitFor("the login view", function()
        if shownAlert() then error(shownAlert().contentText.text) end
        return loginView()
    end)
end

local function logIn(view)
    screenshot("3-login")
    tap(view.transform:Find("Panel/Account"))
    Engine.InputQueue.EnterText("Ada")
    pause(0.2)
    tap(view.transform:Find("Panel/Enter"))
    local session = require "game.session"
    waitFor("the login", function() return session.playerId end)
    screenshot("4-logged-in")
    print("Logged in as " .. session.account)
end

logIn(passStartUp())
print("The tour is over. Its screenshots are in " .. folder)
