#pragma once

#include "engine/animation/AnimationClip.h"
#include "engine/base/Map.h"
#include "engine/content/DataAsset.h"

#include <vector>

/// Many named clips in one data asset, so that a fighter's clips load at once.
class AnimationPack : public Engine::DataAsset {
public:
    using ClipMap = Engine::Map<std::string, Ref<Engine::AnimationClip>>;

    struct AnimaData {
        /// The clip's asset path without extension, as the agents look it up.
        std::string key;
        Ref<Engine::AnimationClip> clip;
    };

    /// The stored entries.
    PROPERTY int Count() const { return static_cast<int>(m_list.size()); }
    /// Of two entries with one key, the first; none for a key that no entry has.
    Ref<Engine::AnimationClip> GetClip(const std::string& name);
    /// Built on first use; later AddClip calls do not reach it.
    PROPERTY Ref<ClipMap> clipMap();
    /// Replaces the first entry of that key by a new one at the end.
    void AddClip(const std::string& name, const Ref<Engine::AnimationClip>& clip);
    void Clean();

private:
    Ref<ClipMap> m_clipMap;
    STORED std::vector<AnimaData> m_list;
};
