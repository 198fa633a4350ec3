#pragma once

#include "engine/audio/AudioSource.h"

#include <optional>

namespace AssetManagement {
class AssetInternalLoader;
}

/// A pooled sound player: one scene object with an audio source, and the reference on the asset that it plays.
class XAudioObject : public Engine::Counted {
public:
    /// New for each play.
    int playId = 0;
    /// Seconds before the current play begins.
    float delay = 0;

    void Init(const Ref<Engine::SceneObject>& go);

    Ref<Engine::SceneObject> sceneObject() const { return m_SceneObject; }
    Ref<Engine::Transform> transform() const { return m_SceneObject ? m_SceneObject->transform() : nullptr; }
    Ref<Engine::AudioSource> audioSource() const { return m_AudioSource; }
    /// None while idle, and for a clip that was given directly.
    std::optional<std::string> assetName() const { return m_AssetName; }
    bool isLoadError() const { return m_IsLoadError; }
    bool isPause() const { return m_IsPause; }

    float volume() const { return m_AudioSource->volume(); }
    void set_volume(float volume) { m_AudioSource->set_volume(volume); }
    Ref<Engine::AudioMixerGroup> audioMixerGroup() const { return m_AudioSource->outputGroup; }
    void set_audioMixerGroup(const Ref<Engine::AudioMixerGroup>& group) { m_AudioSource->outputGroup = group; }

    /// Plays once the asset has loaded. For the asset that it already holds, only the volume changes.
    void Play(const std::string& assetName, float volume = 1, float delay = 0);
    void Play(const Ref<Engine::AudioClip>& ac, float volume = 1, float delay = 0);
    /// Makes the current play come from there.
    void Set3DPosition(Engine::Vector3 position);

    /// Both act only on a clip that the asset cache knows.
    void Pause();
    void UnPause();

    /// Whether the sound is over or could not be loaded; not while it loads or is paused.
    bool IsEnd() const;
    /// False only while it sounds without a clip.
    bool IsActive() const;

    /// Stops, gives the asset back and returns to the defaults.
    void Release();

private:
    void BeginPlay(const std::string& name, float volume, float startDelay);
    void LoadClip();
    void OnClipLoaded(const Ref<AssetManagement::AssetInternalLoader>& loader);
    void StartClip(const Ref<Engine::AudioClip>& clip);
    void DropClip();
    bool HoldsCachedClip() const;

    Ref<Engine::SceneObject> m_SceneObject;
    Ref<Engine::AudioSource> m_AudioSource;
    std::optional<std::string> m_AssetName;
    bool m_IsLoadError = false;
    bool m_IsPause = false;
    /// The load that the current play waits for.
    WeakRef<AssetManagement::AssetInternalLoader> m_Loader;
    /// The asset on which this player has a reference.
    Ref<Engine::AudioClip> m_TakenClip;
};
