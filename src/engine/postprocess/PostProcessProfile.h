#pragma once

#include "engine/content/DataAsset.h"
#include "engine/postprocess/PostProcessEffectSettings.h"

namespace Engine {

/// The effect settings that a volume lends to cameras, at most one of each class. A profile is content (an ".asset"
/// of "$type" PostProcessProfile) or made at run time; only the latter is destroyed with its volume.
class PostProcessProfile : public DataAsset {
public:
    PostProcessProfile() = default;

    bool HasSettings(const Type& type) const { return GetSetting(type) != nullptr; }
    /// None when the profile has no settings of exactly that class.
    Ref<PostProcessEffectSettings> GetSetting(const Type& type) const;
    /// The new settings, with their defaults; the existing ones when the profile already has that class. Throws for a
    /// class that is not effect settings.
    Ref<PostProcessEffectSettings> AddSettings(const Type& type);
    void RemoveSettings(const Type& type);

    /// False for a profile read from content.
    bool isMadeAtRunTime() const { return m_IsMadeAtRunTime; }
    HOST_ONLY const std::vector<Ref<PostProcessEffectSettings>>& settings() const { return m_Settings; }

    HOST_ONLY void OnAfterRead() { m_IsMadeAtRunTime = false; }

private:
    STORED std::vector<Ref<PostProcessEffectSettings>> m_Settings;
    bool m_IsMadeAtRunTime = true;
};

} // namespace Engine
