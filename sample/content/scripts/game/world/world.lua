-- Puts the world together, and takes it down again. It knows nothing of connections.

local XScene = Host.XScene
local Actor = require "game.world.actor"
local actors = require "game.world.actors"
local camera = require "game.world.camera"
local effects = require "game.world.effects"
local jumps = require "game.world.jumps"
local map = require "game.config.map"
local others = require "game.world.others"
local player = require "game.world.player"
local quality = require "game.world.quality"
local sounds = require "game.sounds"
local weather = require "game.world.weather"

local world = {}

function world.init(plateLayer, textLayer)
    camera.init()
    actors.init(plateLayer)
    effects.init(textLayer)
    quality.init(Actor.BOT.entityType)
    jumps.init()
    others.init()
    player.init()
end

local function populate(id, name)
    XScene.activeXScene:InitStaticBatching()
    player.spawn(id, name, map.spawn)
    camera.follow(player.actor.entity.transform, map.view)
    Host.AudioManager.Follow(player.actor.entity.transform)
    sounds.playMusic(map.music)
end

-- Loads the map and stands the player on it. `on` has the callbacks `progress`, `done` and `failed`.
function world.open(id, name, on)
    XScene.onProgress, XScene.onError = on.progress, on.failed
    XScene.onComplete = function()
        populate(id, name)
        on.done()
    end
    XScene.LoadScene(map.scene, Host.Engine.SceneLoadMode.Single)
end

function world.close()
    sounds.stopMusic()
    Host.AudioManager.Follow(nil)
    camera.letGo()
    weather.clear()
    actors.removeAllBut(player.actor)
    player.despawn()
    effects.clear()
    XScene.UnLoadAllScene()
end

return world
