#pragma once

#include "core/ObjectPool.h"
#include "media/audio/XAudioObject.h"

/// The idle sound players of all groups, which wait inactive below one object.
class XAudioPool : public Engine::Counted {
public:
    explicit XAudioPool(const Ref<Engine::Transform>& home) : m_Home(home) {}

    /// A player whose object is active.
    Ref<XAudioObject> Get();
    /// Also stops the player and gives its asset back.
    void Release(const Ref<XAudioObject>& player);

    int countAll() const { return m_Players.countAll(); }
    int countActive() const { return m_Players.countActive(); }
    int countInactive() const { return m_Players.countInactive(); }

private:
    Ref<Engine::Transform> m_Home;
    ObjectPool<XAudioObject> m_Players;
};
