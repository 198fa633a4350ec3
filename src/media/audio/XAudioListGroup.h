#pragma once

// The kinds of group that play lists of asset names. They skip empty names, and play at full volume.

#include "media/audio/XAudioGroup.h"

namespace Engine {
class LuaTable;
}

/// What the kinds share: the list, the place in it, and a way back to an earlier list.
class XAudioListGroup : public XAudioGroup {
public:
    /// Remembers the list and the place, then plays the new list as PlayAudio does.
    void SwitchPlayAudio(const Names& assetNames);
    /// Plays the remembered list again.
    void ResetOldPlay();

protected:
    XAudioListGroup() = default;

    int NameCount() const { return m_AssetNames ? int(m_AssetNames->size()) : 0; }
    std::string CurrentName() const { return (*m_AssetNames)[size_t(m_CurrPlayIndex)]; }
    bool HoldsCurrentName() const;

    int m_CurrPlayIndex = 0;
    Names m_AssetNames;

private:
    int m_OldCurrPlayIndex = 0;
    Names m_OldAssetNames;
};

/// Plays its names once, in order. Further lists are appended; a name that is no asset is logged and dropped.
class XAudioQueueGroup : public XAudioListGroup {
public:
    /// `b` behind `a`; none when both are.
    Names SetAssetNames(const Names& a, const Names& b) const;

    HOST_ONLY void PlayAudio(const Names& assetNames) override;

private:
    void OnAllPlayEnd() override { PlayNext(); }
    void PlayNext();
};

/// Plays a name drawn at random, again and again.
class XAudioRandomCycleGroup : public XAudioListGroup {
public:
    HOST_ONLY void PlayAudio(const Names& assetNames) override { PlayAudio(assetNames, 1); }
    /// With `isloop` the first sound repeats until it is removed. `volume` has no effect.
    HOST_ONLY void PlayAudio(const Names& assetNames, float volume, bool isloop = false, float startDelay = 0) override;
    /// The names are the table's values.
    HOST_ONLY void PlayAudio(const Engine::LuaTable& tab, float volume = 1, bool isloop = false, float startDelay = 0);

private:
    void OnAllPlayEnd() override;
    void PlayNext(float delay);
};

/// Plays its names in order, over and over. No list lets the current sound finish and ends the cycle.
class XAudioRepCycleGroup : public XAudioListGroup {
public:
    bool GetAudioPauseState() const { return m_isPauseState; }

    HOST_ONLY void PlayAudio(const Names& assetNames) override;

private:
    void OnAllPlayEnd() override { PlayNext(); }
    void PlayNext();
};
