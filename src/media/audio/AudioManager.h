#pragma once

#include "engine/scene/Behaviour.h"

#include <map>
#include <set>

namespace Engine {
class AudioMixer;
class AudioMixerGroup;
} // namespace Engine
class XAudioGroup;
class XAudioPool;

/// The owner of the game's sound: the mixer, the named groups, the pool of players and the listener. Its objects are
/// made on first use and survive scene loads. Volumes are the mixer's exposed parameters, in decibels; setting or
/// reading one before the mixer has loaded is an error.
class AudioManager : public Engine::Behaviour {
public:
    /// The preference that holds a saved volume.
    static constexpr const char* SaveKey = "AudioManager.SetVolume.{0}";

    /// Loads the mixer; `isInitSuccessful` says whether that worked.
    static Engine::Routine Init();
    static bool isInitSuccessful();
    static void set_isInitSuccessful(bool successful);
    static Ref<XAudioPool> s_AudioPool();
    static void set_s_AudioPool(const Ref<XAudioPool>& pool);

    /// `groupType` is XAudioGroup or one of its kinds. A name that is taken, or a mixer group that is missing, gives a
    /// warning and none.
    static Ref<XAudioGroup> AddGroup(const std::string& groupName, const std::string& mixerGroupName,
                                     const Engine::Type& groupType, bool isMulti = false, bool isOnly = false);
    /// Both give none for an unknown name.
    static Ref<XAudioGroup> GetGroup(const std::string& groupName);
    static Ref<Engine::AudioMixerGroup> GetMixerGroup(const std::string& mixerGroupName);

    /// Silent until the scripts have added the group "Effect_GUIOther", and "Effect_Track".
    static void PlayGUIAudio(const std::string& assetName, float volume = 1);
    static void PlayTaskTalkAudio(const std::string& assetName);

    /// A volume that is not finite is neither set nor saved: the last good one stays, and a warning says so once for
    /// each parameter.
    static void SetVolume(const std::string& name, float volume, bool isSave = true);
    /// Saves at once. An earlier tween of the same parameter goes on. The volume is refused as by SetVolume, and a
    /// duration that is not finite takes the default.
    static void SetTweenVolume(const std::string& name, float volume, float duration = 5, bool isSave = true);
    /// 0 when none was saved.
    static float GetSaveVolume(const std::string& name);
    /// -999 when the mixer has no such parameter.
    static float GetVolume(const std::string& name);

    /// The listener takes this transform's position each frame, but not its rotation.
    static Ref<Engine::Transform> followTarget();
    static void set_followTarget(const Ref<Engine::Transform>& target);
    static void Follow(const Ref<Engine::Transform>& trans) { set_followTarget(trans); }

private:
    static AudioManager& Instance();
    static Ref<Engine::AudioMixer> Mixer();

    void OnCreate() override;
    void OnUpdate() override;
    Ref<Engine::Transform> AddChild(const std::string& name);
    Engine::Routine LoadRoutine();
    void IndexMixerGroups();
    /// Whether a volume may reach the mixer; warns once per parameter when it may not.
    static bool IsGoodVolume(const std::string& name, float volume);

    Ref<Engine::AudioMixer> m_AudioMixer;
    std::map<std::string, Ref<Engine::AudioMixerGroup>> m_AudioMixerGroupMap;
    std::map<std::string, Ref<XAudioGroup>> m_XAudioGroups;
    Ref<Engine::Transform> m_Listener;
    Ref<Engine::Transform> m_followTarget;
    Ref<XAudioPool> m_AudioPool;
    bool m_IsInitSuccessful = false;
    std::set<std::string> m_RefusedVolumes;
};
