-- The game's sound groups: music, sounds in the world, and the clicks of buttons.

local Audio = Host.AudioManager

local sounds = {}

function sounds.init()
    Audio.AddGroup("Effect_GUIOther", "Effect_GUIOther", Host.XAudioGroup, true)
    sounds.world = Audio.AddGroup("Effect", "Effect", Host.XAudioGroup, true)
    sounds.music = Audio.AddGroup("Music", "Music", Host.XAudioRepCycleGroup)
end

function sounds.playAt(assetName, position) sounds.world:PlayAudio(assetName, position) end

function sounds.playMusic(assetName) sounds.music:PlayAudio({assetName}) end

function sounds.stopMusic()
    sounds.music:PlayAudio({})
    sounds.music:Clear()
end

return sounds
