/*
 * Sums weighted clip samples for each bone and channel, then writes the result to the transforms.
 * Begin clears the sums, Add fills them through a remembered table from a clip's tracks to bone
 * indices, and Apply divides or tops up with the rest value. m_Bones and m_Bindings share one
 * index, and m_ClipBones stores such indices, so bones are appended but not removed singly. The
 * driven bits outlast a pose, which is how Apply notices that a channel has started or stopped
 * being animated.
 */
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
        // A weighted sum of unit quaternions is in general not of unit length.
        return bone.set_localRotation(Quaternion(value.x, value.y, value.z, value.w).normalized());
    case PoseChannel::Scale: return bone.set_localScale({value.x, value.y, value.z});
    }
}

/// q and -q are one rotation; taking the one nearer the sum blends by the shorter way.
Vector4 Accumulate(const Vector4& sum, const Vector4& value, float weight, PoseChannel kind) {
    // With a sum of (0, 0, 0, 0.5), a value of (0, 0, 0, -1) at weight 0.5 is subtracted and gives
    // w = 1; adding it would give 0.
    const bool isOpposed = kind == PoseChannel::Rotation && Vector4::Dot(sum, value) < 0;
    return sum + value * (isOpposed ? -weight : weight);
}

} // namespace

Vector4 PoseMixer::Bone::Sum(PoseChannel kind) const {
    switch (kind) {
    case PoseChannel::Position: return {position.x, position.y, position.z, 0};
    case PoseChannel::Rotation: return rotation;
    case PoseChannel::Scale: return {scale.x, scale.y, scale.z, 0};
    }
    return {};
}

void PoseMixer::Bone::SetSum(PoseChannel kind, const Vector4& value) {
    switch (kind) {
    case PoseChannel::Position: position = {value.x, value.y, value.z}; return;
    case PoseChannel::Rotation: rotation = value; return;
    case PoseChannel::Scale: scale = {value.x, value.y, value.z}; return;
    }
}

bool PoseMixer::Bone::SetDriven(PoseChannel kind, bool isDriven) {
    const bool was = IsDriven(kind);
    // Position, Rotation and Scale take bits 1, 2 and 4. Their order in the enum also indexes the
    // weights and rest values.
    const auto bit = static_cast<std::uint8_t>(1 << static_cast<int>(kind));
    driven = static_cast<std::uint8_t>(isDriven ? driven | bit : driven & ~bit);
    return was;
}

PoseMixer::PoseMixer(Unkeyed unkeyed) : m_Unkeyed(unkeyed) {}

PoseMixer::~PoseMixer() = default;

void PoseMixer::Begin(Transform& root) {
    // The root is compared first because HasTreeChanged reads m_Root, which is null before the
    // first Begin.
    if (m_Root.get() != &root || HasTreeChanged()) {
        m_Root = &root;
        FindBones();
    }
    // The driven bits are left alone, as Apply still needs them to know what the last pose wrote.
    for (Bone& bone : m_Bones) {
        bone.rotation = {};
        bone.position = {};
        bone.scale = {};
        bone.weights = {};
    }
}

void PoseMixer::Add(const AnimationClip& clip, float time, float weight) {
    if (!(weight > 0)) return;
    // Done before a reference to a bone is taken, since a new clip may add to m_Bones and move its
    // elements.
    const std::span<const int> bones = BonesOfTracks(clip);
    for (size_t i = 0; i < bones.size(); ++i) {
        Bone& bone = m_Bones[bones[i]];
        if (!bone.transform) continue;
        const ClipTrack& track = clip.tracks()[i];
        bone.SetSum(track.channel, Accumulate(bone.Sum(track.channel), track.Sample(time), weight, track.channel));
        bone.weights[static_cast<size_t>(track.channel)] += weight;
    }
}

void PoseMixer::Apply() {
    // The hierarchy may have changed since Begin; the sums stay with their paths and go to the
    // bones found now.
    if (m_Root && HasTreeChanged()) FindBones();
    // By index: a write may notify components, and they may reach this mixer again.
    for (size_t i = 0; i < m_Bones.size(); ++i) {
        for (PoseChannel kind : kChannels) {
            if (i >= m_Bones.size() || !m_Bones[i].transform) break;
            ApplyChannel(m_Bones[i], kind, i);
        }
    }
}

// The rest value lies apart and is read only when it is needed.
void PoseMixer::ApplyChannel(Bone& bone, PoseChannel kind, size_t index) {
    // On each path below, the write to the transform comes last, because the components it
    // notifies may empty m_Bones and leave `bone` dangling.
    Transform& transform = *bone.transform;
    const float weight = bone.weights[static_cast<size_t>(kind)];
    const auto rest = [&]() -> Vector4& { return m_Bindings[index].rest[static_cast<size_t>(kind)]; };
    if (weight == 0) {
        // The bit is cleared even when the value stays, so the next clip to key this channel
        // records a new rest value.
        if (bone.SetDriven(kind, false) && m_Unkeyed == Unkeyed::ReturnToRest) Write(transform, kind, rest());
        return;
    }
    // Recorded just as driving starts; any later and the mixer would read back its own output.
    if (!bone.SetDriven(kind, true)) rest() = Read(transform, kind);
    // Too much weight is averaged: two clips at weight 1 each count for half.
    if (weight >= 1) return Write(transform, kind, bone.Sum(kind) * (1 / weight));
    // At weight 0.25, a position of 8 has a sum of 2; a rest of 4 adds 3, and 5 is written.
    Write(transform, kind, Accumulate(bone.Sum(kind), rest(), 1 - weight, kind));
}

void PoseMixer::Reset() {
    // The lists are taken out first, so that a component notified by a write cannot alter them
    // during the walk.
    const std::vector<Bone> bones = std::exchange(m_Bones, {});
    const std::vector<Binding> bindings = std::exchange(m_Bindings, {});
    for (size_t i = 0; i < bones.size(); ++i) {
        for (PoseChannel kind : kChannels) {
            if (bones[i].transform && bones[i].IsDriven(kind))
                Write(*bones[i].transform, kind, bindings[i].rest[static_cast<size_t>(kind)]);
        }
    }
    Forget();
}

void PoseMixer::Forget() {
    m_Root = nullptr;
    m_Bones.clear();
    m_Bindings.clear();
    // Must go together with m_Bones, whose indices it holds.
    m_ClipBones.clear();
    m_ClipCount = 0;
}

bool PoseMixer::HasTreeChanged() {
    const std::uint64_t changes = Transform::treeChanges();
    if (changes == m_TreeChanges) return false;
    if (m_TreeVersion != m_Root->treeVersion()) return true;
    // Some other tree changed. Noting the count lets the next call return at the first test.
    m_TreeChanges = changes;
    return false;
}

void PoseMixer::FindBones() {
    m_TreeVersion = m_Root->treeVersion();
    m_TreeChanges = Transform::treeChanges();
    for (size_t i = 0; i < m_Bones.size(); ++i) {
        Bone& bone = m_Bones[i];
        Ref<Transform> found = FindBone(m_Bindings[i].path);
        // The same transform keeps its driven bits and rest values. A different one starts
        // undriven, so its own value is read as rest before it is first written.
        if (found.get() == bone.transform.get()) continue;
        bone.transform = std::move(found);
        bone.driven = 0;
    }
}

Ref<Transform> PoseMixer::FindBone(const std::string& path) const {
    return path.empty() ? m_Root : m_Root->Find(path);
}

std::span<const int> PoseMixer::BonesOfTracks(const AnimationClip& clip) {
    // Steps from record to record: in {7, 2, 0, 1, 9, 1, 0}, clip 7 has two tracks, so the record
    // of clip 9 starts at 0 + 2 + 2 = 4.
    for (size_t at = 0; at < m_ClipBones.size(); at += 2 + static_cast<size_t>(m_ClipBones[at + 1])) {
        if (m_ClipBones[at] == clip.instanceId())
            return std::span(m_ClipBones).subspan(at + 2, static_cast<size_t>(m_ClipBones[at + 1]));
    }
    if (m_ClipCount >= kMostRememberedClips) {
        // The bones and their rest values stay, so channels being driven are not disturbed.
        m_ClipBones.clear();
        m_ClipCount = 0;
    }
    // An index rather than a pointer, as the appends below may move the block.
    const size_t at = m_ClipBones.size();
    m_ClipBones.push_back(clip.instanceId());
    m_ClipBones.push_back(static_cast<int>(clip.tracks().size()));
    for (const ClipTrack& track : clip.tracks()) {
        const int bone = BoneIndex(track.path);
        m_ClipBones.push_back(bone);
    }
    ++m_ClipCount;
    return std::span(m_ClipBones).subspan(at + 2, clip.tracks().size());
}

int PoseMixer::BoneIndex(const std::string& path) {
    const auto known = std::ranges::find(m_Bindings, path, &Binding::path);
    if (known != m_Bindings.end()) return static_cast<int>(known - m_Bindings.begin());
    // A path that leads nowhere gets a record too, with a null transform, so FindBones can fill it
    // in once such a bone appears. Both lists grow together to keep their indices equal.
    m_Bones.push_back({FindBone(path), {}});
    m_Bindings.push_back({path, {}});
    return static_cast<int>(m_Bones.size()) - 1;
}

} // namespace Engine
