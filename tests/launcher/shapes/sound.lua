-- Sound groups, pooled players and the mixer.
local function group() return Host.Engine.SceneObject("Sounds"):AddComponent(Host.XAudioGroup) end
return {
    { class = "Host.XAudioGroup", member = "Clear", shape = "method", make = group },
    { class = "Host.XAudioGroup", member = "isMulti", shape = "property", make = group, value = true },
    { class = "Host.XAudioGroup", member = "AudioCount", shape = "read-only", make = group },
    { class = "Host.XAudioGroup", member = "onAudioFinish", shape = "event", make = group },
    { class = "Host.AudioManager", member = "isInitSuccessful", shape = "static property" },
    { class = "Host.EngineVoiceManager", member = "instance", shape = "static read-only" },
}
