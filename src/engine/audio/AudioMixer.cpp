/*
 * Builds a tree of volume groups from a JSON asset and gives access to it by path and by exposed
 * parameter name. ReadGroup calls itself for the children, so a group stands in the flat list
 * after its parent. Path and gain are worked out by climbing to the root on each call, so a new
 * volume or mute affects the groups below at once.
 */
#include "engine/audio/AudioMixer.h"

#include "engine/base/Error.h"
#include "engine/base/Strings.h"
#include "engine/content/AssetKind.h"

#include <cmath>

namespace Engine {
namespace {

constexpr std::string_view kGroupKeys[] = {"name", "volume", "mute", "parameter", "groups"};

void LoadMixer(AssetLoad& load) {
    load.Add(New<AudioMixer>(load.ParseJson()));
}

const bool kRegistered = AssetKinds::Register(
    {.name = "mixer", .extensions = {".mixer"}, .import = AssetKinds::ImportJson, .load = LoadMixer});

} // namespace

AudioMixerGroup::AudioMixerGroup(std::string name, const Ref<AudioMixerGroup>& parent)
    : Object(std::move(name)), m_Parent(parent) {}

std::string AudioMixerGroup::path() const {
    return m_Parent ? m_Parent->path() + "/" + name() : name();
}

float AudioMixerGroup::gain() const {
    // Written as a negation so that a volume that is not a number also counts as silent.
    if (mute || !(volume > kSilence)) return 0;
    // Volumes are in decibels: -20 gives a factor of 0.1, and below a parent at -20 the result is
    // 0.01.
    return std::pow(10.0f, std::min(volume, kLoudest) / 20) * (m_Parent ? m_Parent->gain() : 1);
}

AudioMixer::AudioMixer(Json tree) {
    ReadGroup(tree, nullptr);
}

void AudioMixer::ReadGroup(const Json& node, const Ref<AudioMixerGroup>& parent) {
    // Only the root may go without a name; a child's missing name becomes empty and fails on the
    // next line.
    const auto group = New<AudioMixerGroup>(node.GetString("name", parent ? "" : "Master"), parent);
    if (group->name().empty()) Fail("a group below {} has no name", parent ? parent->path() : "the mixer");
    for (const auto& [key, value] : node.AsObject())
        if (std::ranges::count(kGroupKeys, key) == 0) Fail("the group {} has the unknown key {}", group->path(), key);
    group->volume = node.GetFloat("volume");
    group->mute = node.GetBool("mute");
    m_Groups.push_back(group);

    const std::string parameter = node.GetString("parameter");
    if (!parameter.empty() && !m_Parameters.emplace(parameter, group).second)
        Fail("the parameter {} is exposed twice", parameter);
    if (const Json* children = node.Find("groups"))
        for (const Json& child : children->AsArray()) ReadGroup(child, group);
}

std::vector<Ref<AudioMixerGroup>> AudioMixer::FindMatchingGroups(const std::string& path) const {
    std::vector<Ref<AudioMixerGroup>> matches;
    for (const Ref<AudioMixerGroup>& group : m_Groups)
        if (Strings::Contains(group->path(), path)) matches.push_back(group);
    return matches;
}

bool AudioMixer::SetFloat(const std::string& parameter, float value) {
    const auto found = m_Parameters.find(parameter);
    // A value that is not finite leaves the volume as it was, yet the result is still true, since
    // it only tells whether the parameter exists.
    if (found != m_Parameters.end() && std::isfinite(value)) found->second->volume = value;
    return found != m_Parameters.end();
}

bool AudioMixer::GetFloat(const std::string& parameter, float& value) const {
    const auto found = m_Parameters.find(parameter);
    value = found != m_Parameters.end() ? found->second->volume : 0;
    return found != m_Parameters.end();
}

} // namespace Engine
