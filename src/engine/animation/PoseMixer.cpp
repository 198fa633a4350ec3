#include "engine/animation/PoseMixer.h"

#include "engine/animation/AnimationClip.h"
#include "engine/scene/Transform.h"

namespace Engine {
namespace {

/// A pooled model meets new clips for as long as it lives; beyond this many, their bindings are made afresh.
constexpr size_t kMostRememberedClips = 128;
constexpr std::array kChannels = {PoseChannel::Position, PoseChannel::Rotation, PoseChannel::Scale};

Vector4 Read(const Transform& bone, PoseChannel kind) {
    if (kind == PoseChannel::Rotation) {
        const Quaternion rotation = bone.localRotation();
        return {rotation.x, rotation.y, rotation.z, rotation.w};
    }
    const Vector3 value = kind == PoseChannel::Position ? bone.localPosition() : bone.localScale();
    return {value.x, value.y, value.z, 0};
}

void Write(Transform& bone, PoseChannel kind, const Vector4& value) {
    switch (kind) {
    case PoseChannel::Position: return bone.set_localPosition({value.x, value.y, value.z});
    case PoseChannel::Rotation:
        return bone.set_localRotation(Quaternion(value.x, value.y, value.z, value.w).normalized());
    case PoseChannel::Scale: return bone.set_localScale({value.x, value.y, value.z});
    }
}

/// q and -q are one rotation; taking the one nearer the sum blends by the shorter way.
Vector4 Accumulate(const Vector4& sum, const Vector4& value, float weight, PoseChannel kind) {
    const bool isOpposed = kind == PoseChannel::Rotation && Vector4::Dot(sum, value) < 0;
    return sum + value * (isOpposed ? -weight : weight);
}

} // namespace

PoseMixer::PoseMixer(Unkeyed unkeyed) : m_Unkeyed(unkeyed) {}

PoseMixer::~PoseMixer() = default;

void PoseMixer::Begin(Transform& root) {
    if (m_Root.get() != &root || m_TreeVersion != root.treeVersion()) {
        m_Root = &root;
        FindBones();
    }
    for (Bone& bone : m_Bones) {
        for (Channel& channel : bone.channels) {
            channel.sum = {};
            channel.weight = 0;
        }
    }
}

void PoseMixer::Add(const AnimationClip& clip, float time, float weight) {
    if (!(weight > 0)) return;
    const std::vector<int>& bones = BonesOfTracks(clip);
    for (size_t i = 0; i < bones.size(); ++i) {
        Bone& bone = m_Bones[bones[i]];
        if (!bone.transform) continue;
        const ClipTrack& track = clip.tracks()[i];
        Channel& channel = bone.channels[static_cast<size_t>(track.channel)];
        channel.sum = Accumulate(channel.sum, track.Sample(time), weight, track.channel);
        channel.weight += weight;
    }
}

void PoseMixer::Apply() {
    if (m_Root && m_TreeVersion != m_Root->treeVersion()) FindBones();
    // By index: a write may notify components, and they may reach this mixer again.
    for (size_t i = 0; i < m_Bones.size(); ++i) {
        for (PoseChannel kind : kChannels) {
            if (i >= m_Bones.size() || !m_Bones[i].transform) break;
            ApplyChannel(*m_Bones[i].transform, kind, m_Bones[i].channels[static_cast<size_t>(kind)]);
        }
    }
}

void PoseMixer::ApplyChannel(Transform& bone, PoseChannel kind, Channel& channel) const {
    if (channel.weight == 0) {
        if (std::exchange(channel.isDriven, false) && m_Unkeyed == Unkeyed::ReturnToRest)
            Write(bone, kind, channel.rest);
        return;
    }
    if (!std::exchange(channel.isDriven, true)) channel.rest = Read(bone, kind);
    if (channel.weight >= 1) return Write(bone, kind, channel.sum * (1 / channel.weight));
    Write(bone, kind, Accumulate(channel.sum, channel.rest, 1 - channel.weight, kind));
}

void PoseMixer::Reset() {
    for (const Bone& bone : std::exchange(m_Bones, {})) {
        for (PoseChannel kind : kChannels) {
            const Channel& channel = bone.channels[static_cast<size_t>(kind)];
            if (bone.transform && channel.isDriven) Write(*bone.transform, kind, channel.rest);
        }
    }
    Forget();
}

void PoseMixer::Forget() {
    m_Root = nullptr;
    m_Bones.clear();
    m_BonesOfClips.clear();
}

void PoseMixer::FindBones() {
    m_TreeVersion = m_Root->treeVersion();
    for (Bone& bone : m_Bones) {
        Ref<Transform> found = FindBone(bone.path);
        if (found.get() == bone.transform.get()) continue;
        bone.transform = std::move(found);
        for (Channel& channel : bone.channels) channel.isDriven = false;
    }
}

Ref<Transform> PoseMixer::FindBone(const std::string& path) const {
    return path.empty() ? m_Root : m_Root->Find(path);
}

const std::vector<int>& PoseMixer::BonesOfTracks(const AnimationClip& clip) {
    if (auto known = m_BonesOfClips.find(clip.instanceId()); known != m_BonesOfClips.end()) return known->second;
    if (m_BonesOfClips.size() >= kMostRememberedClips) m_BonesOfClips.clear();
    std::vector<int>& bones = m_BonesOfClips[clip.instanceId()];
    for (const ClipTrack& track : clip.tracks()) bones.push_back(BoneIndex(track.path));
    return bones;
}

int PoseMixer::BoneIndex(const std::string& path) {
    const auto known = std::ranges::find(m_Bones, path, &Bone::path);
    if (known != m_Bones.end()) return static_cast<int>(known - m_Bones.begin());
    m_Bones.push_back({path, FindBone(path), {}});
    return static_cast<int>(m_Bones.size()) - 1;
}

} // namespace Engine
