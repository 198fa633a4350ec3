-- What fingers and the mouse do on the open part of the screen: a tap walks, a drag turns, a pinch or the wheel zooms.

local Engine, XGUI = Host.Engine, Host.XGUI
local camera = require "game.world.camera"
local player = require "game.world.player"

-- The share of the screen's height that a pinch must cover to equal one notch of the wheel.
local NOTCH = 0.04

local gestures = {}

function gestures.attach(surface)
    local fingers, isPinch = 0, false
    local click = surface:GetComponent(XGUI.XTouchClick)
    click.onPointerDown = function()
        fingers = fingers + 1
        isPinch = fingers > 1
    end
    click.onPointerUp = function() fingers = fingers - 1 end
    click.onClick = function(event)
        local ground = player.isInControl and not isPinch and camera.groundAt(event.position)
        if ground then player.walkTo(ground) end
    end
    surface:GetComponent(XGUI.XTouchDrag).onDrag = function(event)
        if not isPinch then camera.turn(event.delta) end
    end
    surface:GetComponent(XGUI.XTouchPinch).onPinch = camera.zoomOut
end

function gestures.update()
    local notches = Engine.Input.mouseScrollDelta.y
    if notches ~= 0 then camera.zoomOut(-notches * NOTCH * Engine.Screen.height) end
end

return gestures
