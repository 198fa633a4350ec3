#pragma once

#include "media/audio/XAudioObject.h"

/// A named channel of sounds that go into one mixer group, made by AudioManager::AddGroup. Every fifth frame it
/// reports the sounds that have ended and returns their players to the pool.
class XAudioGroup : public Engine::Behaviour {
public:
    using Names = std::optional<std::vector<std::string>>;

    /// Whether sounds overlap; otherwise each play cuts the one before.
    bool isMulti = false;
    /// Whether playing an asset that a player still holds only gives that play's id.
    bool isOnly = false;
    Ref<Engine::AudioMixerGroup> audioMixerGroup;
    /// For each sound that ended or failed to load, but not for those that were cut or removed.
    Engine::Event<void(std::optional<std::string> assetName)> onAudioFinish;

    PROPERTY int AudioCount() const { return int(m_AudioObjects.size()); }
    /// Despite the name, the number of players that are not active; scripts rely on that.
    PROPERTY int ActiveAudioCount() const;

    /// Lists of asset names are for the kinds of XAudioListGroup; a plain group ignores them.
    virtual void PlayAudio(const Names& /*assetNames*/) {}
    virtual void PlayAudio(const Names& /*assetNames*/, float /*volume*/, bool /*isloop*/ = false,
                           float /*startDelay*/ = 0) {}

    /// These give the play id, or -1 for a name that the asset system does not know.
    int PlayAudio(const std::string& assetName, float volume = 1, float delay = 0);
    int PlayAudio(const std::string& assetName, Engine::Vector3 position, float volume = 1, float delay = 0);
    int PlayAudio(const Ref<Engine::AudioClip>& ac, float volume = 1, float delay = 0);
    int PlayAudio(const Ref<Engine::AudioClip>& ac, Engine::Vector3 position, float volume = 1, float delay = 0);

    void Pause();
    void UnPause();
    void Clear();
    /// Removes that many of the oldest sounds, or all if there are fewer.
    void RemoveAuido(int count);
    void RemoveAuidoByName(const std::string& assestName);
    /// The oldest player that holds the asset, sounding or not; or none.
    Ref<XAudioObject> GetAuidoByName(const std::string& assestName) const;

protected:
    void OnUpdate() override;
    /// The end check has left the group without players.
    virtual void OnAllPlayEnd() {}

    bool GetPlaying(const std::string& assetName) const { return GetAuidoByName(assetName) != nullptr; }

    /// For the players taken from now on.
    bool m_isLoop = false;
    bool m_isPauseState = false;

private:
    struct EndedPlay {
        Ref<XAudioObject> player;
        int playId;
    };

    int PlayAsset(const std::string& assetName, std::optional<Engine::Vector3> position, float volume, float delay);
    Ref<XAudioObject> PlayClip(Engine::AudioClip& clip, float volume, float delay);
    Ref<XAudioObject> GetGenAudioObject();
    std::vector<EndedPlay> CheckAudioObject() const;
    void OnPlayEnd(const EndedPlay& play);
    bool StillHolds(const EndedPlay& play) const;
    void Delete(Ref<XAudioObject> player);

    /// Oldest first.
    std::vector<Ref<XAudioObject>> m_AudioObjects;
};
