#pragma once

#include "engine/animation/ClipData.h"
#include "engine/base/Ref.h"

#include <array>
#include <cstdint>
#include <unordered_map>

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
    struct Channel {
        Vector4 sum;
        float weight = 0;
        Vector4 rest;
        bool isDriven = false;
    };
    struct Bone {
        std::string path;
        Ref<Transform> transform;
        std::array<Channel, 3> channels;
    };

    void FindBones();
    Ref<Transform> FindBone(const std::string& path) const;
    const std::vector<int>& BonesOfTracks(const AnimationClip& clip);
    int BoneIndex(const std::string& path);
    void ApplyChannel(Transform& bone, PoseChannel kind, Channel& channel) const;

    Unkeyed m_Unkeyed;
    Ref<Transform> m_Root;
    std::uint32_t m_TreeVersion = 0;
    std::vector<Bone> m_Bones;
    /// By the clip's instance id: the index into m_Bones for each of its tracks.
    std::unordered_map<int, std::vector<int>> m_BonesOfClips;
};

} // namespace Engine
