-- The game's sound groups: music, sounds in the world, and the clicks of buttons.

local Audio = Host.AudioManager
local MUSIC_VOLUME = 0.5

local sounds = {}

function sounds.init()
    Audio.AddGroup("Effect_GUIOther", "Effect_GUIOther", Host.XAudioGroup, true)
    sounds.world = Audio.AddGroup("Effect", "Effect", Host.XAudioGroup, true)
    sounds.music = Audio.AddGroup("Music", "Music", Host.XAudioRepCycleGroup)
end

function sounds.playAt(assetName, position) sounds.world:PlayAudio(assetName, position) end

function sounds.playMusic(assetName) sounds.music:PlayAudio({assetName}, MUSIC_VOLUME) end

function sounds.stopMusic() sounds.music:StopAll() end

return sounds
