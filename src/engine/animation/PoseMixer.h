#pragma once

#include "engine/animation/ClipData.h"
#include "engine/base/Ref.h"

#include <array>
#include <cstdint>
#include <span>

namespace Engine {

class AnimationClip;
class Transform;

/// Blends clips into one pose and writes it to the bones below a root: Begin, Add for each clip, Apply.
///
/// Bones are found by path, and found again whenever the hierarchy below the root has changed. Weight that no clip
/// claims on a channel goes to its rest value, the one it had before it was first animated. Once every clip in use has
/// been seen, nothing allocates.
class HOST_ONLY PoseMixer {
public:
    /// What becomes of a channel that the previous pose wrote and the present one does not key.
    enum class Unkeyed { ReturnToRest, Stay };

    explicit PoseMixer(Unkeyed unkeyed);
    ~PoseMixer();

    void Begin(Transform& root);
    /// `time` is in seconds of the clip. The weights of one pose should not add up to more than 1.
    void Add(const AnimationClip& clip, float time, float weight);
    /// May be called again to write the same pose once more.
    void Apply();

    /// Puts every animated channel back at rest and forgets the bones.
    void Reset();
    /// Forgets the bones and leaves them as they are.
    void Forget();

private:
    // A frame reads and writes each bone's sums, weights and transform, and the rest values and paths only when a
    // channel starts or stops being driven or the bones are found again: those lie apart, and a bone's record takes
    // one cache line, so that a crowd's mixers, which no frame finds in the cache, touch as few lines as they can.
    struct alignas(64) Bone {
        Ref<Transform> transform;
        /// The weighted sums of each channel: a position and a scale have no fourth component.
        Vector4 rotation;
        Vector3 position;
        Vector3 scale;
        std::array<float, 3> weights{};
        /// A bit for each channel that the last pose wrote.
        std::uint8_t driven = 0;

        Vector4 Sum(PoseChannel kind) const;
        void SetSum(PoseChannel kind, const Vector4& value);
        bool IsDriven(PoseChannel kind) const { return (driven >> static_cast<int>(kind) & 1) != 0; }
        /// Returns whether it was driven.
        bool SetDriven(PoseChannel kind, bool isDriven);
    };
    static_assert(sizeof(Bone) == 64);
    /// By index, beside m_Bones.
    struct Binding {
        std::string path;
        std::array<Vector4, 3> rest;
    };

    void FindBones();
    /// Whether the hierarchy below the root has changed since the bones were found. The root's version is read only
    /// once some tree has changed: a crowd's frame reads no other field of that cache line of the root.
    bool HasTreeChanged();
    Ref<Transform> FindBone(const std::string& path) const;
    std::span<const int> BonesOfTracks(const AnimationClip& clip);
    int BoneIndex(const std::string& path);
    void ApplyChannel(Bone& bone, PoseChannel kind, size_t index);

    Unkeyed m_Unkeyed;
    Ref<Transform> m_Root;
    std::uint32_t m_TreeVersion = 0;
    /// `Transform::treeChanges()` when the root's version was last seen to be `m_TreeVersion`.
    std::uint64_t m_TreeChanges = 0;
    std::vector<Bone> m_Bones;
    /// For each clip met: its instance id, its number of tracks, and the index into m_Bones for each track. A mixer
    /// meets few clips, so they are searched in order, in one block that a frame reads.
    std::vector<int> m_ClipBones;
    size_t m_ClipCount = 0;
    std::vector<Binding> m_Bindings;
};

} // namespace Engine
