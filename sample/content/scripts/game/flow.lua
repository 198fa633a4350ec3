-- Leads from the login into the world and back, and through lost connections, which need no one's help.
--
-- `flow.state` goes from "login" by `logIn` or `enter` through "entering" to "playing", and from there to
-- "reconnecting" and back. From either of the last two, `leave` goes through "leaving" to "login".

local Alert, Loader = Host.DefaultAlertGUI, Host.DefaultLoaderGUI
local actors = require "game.world.actors"
local clock = require "game.clock"
local HudView = require "game.views.hud"
local LoginView = require "game.views.login"
local looks = require "game.config.looks"
local player = require "game.world.player"
local session = require "game.net.session"
local texts = require "game.texts"
local views = require "game.views.views"
local world = require "game.world.world"

local RETRY_SECONDS = 2

local flow = {}
local joinRoom

-- `failure`, if any, is why the player is back here.
function flow.showLogin(failure)
    views.show(LoginView, function(view)
        view.onLogIn = flow.logIn
        view:reset(session.account, failure)
        Loader.Close()
        flow.state = "login"
    end)
end

local function closeAlert()
    Alert.s_DefaultAlertGUI.onClick = nil
    Alert.Close()
end

local function onRoomLost(reason, isRefusal)
    -- A refusal means that the ticket is void, because the account has logged in elsewhere.
    if isRefusal or flow.state == "entering" then return flow.leave(reason) end
    if flow.state == "playing" then
        flow.state = "reconnecting"
        clock.cancelAll()
        player.setInControl(false)
        local alert = Alert.Open("", texts.connectionLost, texts.giveUp, "", Alert.ButtonOpt.Sure)
        alert.onClick = function() flow.leave() end
    end
    clock.after(RETRY_SECONDS, joinRoom)
end

-- The server sends everyone anew, and has made the player whole.
local function onRoomJoined()
    actors.removeAllBut(player.actor)
    player.actor:setHealth(1)
    player.setInControl(true)
    closeAlert()
    Loader.Close()
    flow.state = "playing"
end

function joinRoom()
    session.enterRoom(looks.encode(player.look), player.actor:position(), onRoomJoined, onRoomLost)
end

-- Enters the world with the last login's ticket.
function flow.enter()
    flow.state = "entering"
    Loader.Open()
    Loader.SetContenText(texts.valley)
    world.open(session.playerId, session.account, {
        progress = function(share) Loader.SetProgress(share, 0.2) end,
        failed = function() flow.showLogin(texts.sceneFailed) end,
        done = function()
            views.show(HudView, function(view)
                view.onLeave = flow.leave
                joinRoom()
            end)
        end,
    })
end

function flow.logIn(account)
    flow.state = "entering"
    session.logIn(account, flow.enter, flow.showLogin)
end

function flow.leave(failure)
    flow.state = "leaving"
    player.setInControl(false)
    session.disconnect()
    clock.cancelAll()
    closeAlert()
    views.close()
    Loader.Open()
    world.close()
    flow.showLogin(failure)
end

return flow
