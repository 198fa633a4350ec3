#pragma once

#include "engine/base/Json.h"
#include "engine/scene/Object.h"

#include <map>
#include <vector>

namespace Engine {

/// A node of a mixer's tree. What a source sends into it is changed by its volume and by that of each group above.
class FACTORY_MADE AudioMixerGroup : public Object {
public:
    /// This many decibels, or fewer, are silence.
    static constexpr float kSilence = -80;
    static constexpr float kLoudest = 20;

    HOST_ONLY AudioMixerGroup(std::string name, const Ref<AudioMixerGroup>& parent);

    /// In decibels.
    float volume = 0;
    bool mute = false;

    Ref<AudioMixerGroup> parent() const { return m_Parent; }
    /// Such as "Master/Effect/Steps".
    std::string path() const;
    /// The factor on the samples, from here to the speaker.
    float gain() const;

private:
    Ref<AudioMixerGroup> m_Parent;
};

/// The asset of a ".mixer" file: a tree of groups, some of whose volumes are exposed under names of their own.
class AudioMixer : public Object {
public:
    /// From the JSON of the top group; throws for a mistake in it.
    explicit AudioMixer(Json tree);

    /// The groups whose paths contain the text, each before those below it.
    std::vector<Ref<AudioMixerGroup>> FindMatchingGroups(const std::string& path) const;

    /// In decibels. Both give false when nothing is exposed under that name. A value that is not finite leaves the
    /// parameter as it was.
    bool SetFloat(const std::string& parameter, float value);
    bool GetFloat(const std::string& parameter, OUT float& value) const;

private:
    void ReadGroup(const Json& node, const Ref<AudioMixerGroup>& parent);

    std::vector<Ref<AudioMixerGroup>> m_Groups;
    std::map<std::string, Ref<AudioMixerGroup>> m_Parameters;
};

} // namespace Engine
