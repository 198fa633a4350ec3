#pragma once

#include "engine/base/Matrix4x4.h"
#include "engine/base/Quaternion.h"
#include "engine/base/Vector3.h"

#include <cstdint>
#include <vector>

namespace Engine {

class Transform;

/// What frames read and write of every transform, apart from the objects: a character's transforms are invalidated and
/// recomputed many times a second, and doing that through thousands of objects, each in a different place in memory,
/// misses the processor's cache at nearly every step. Each transform has a slot, which it keeps while its object
/// lives. After a frame in which the hierarchy changed, each tree's slots are laid out side by side in depth-first
/// order, so that a tree's descendants are the slots that follow it, up to the end that its transform keeps.
class HOST_ONLY TransformArrays {
public:
    /// Two whole cache lines: the world matrix, which computing a pose writes and drawing reads, and all that computing
    /// it reads, the local pose (which a frame writes first) and the parent's slot, beside the world rotation and the
    /// version that it writes too. At 120 bytes apart, three of every four poses straddled three lines.
    struct alignas(64) Pose {
        Matrix4x4 localToWorld;
        Quaternion worldRotation;
        Vector3 localPosition;
        Quaternion localRotation;
        Vector3 localScale = Vector3::one();
        /// -1 for a root.
        int32_t parent = -1;
        uint32_t worldVersion = 0;
    };

    /// What invalidation writes and every reading of a world pose tests, a byte a slot, so that invalidating a
    /// character's transforms writes one or two cache lines.
    struct Flags {
        /// Everything below a stale slot is stale, so a write to one is no more than a store.
        /// A destroyed transform stays stale, which sends every reading of its world pose to the check.
        bool stale : 1 = true;
        bool poseWatched : 1 = false;
        bool destroyed : 1 = false;
        /// More than one component watches, so that a transform with one watcher reads no line for the others.
        bool poseWatchedMore : 1 = false;
        /// A member has refused a value and not accepted one since, so that an accepted value looks nothing up.
        bool refused : 1 = false;
    };

    /// Every live transform's, for as long as the process runs.
    static TransformArrays& All();

    int32_t Take(Transform& owner);
    void Free(int32_t slot);

    /// Marks a change to the hierarchy: the subtrees are no longer where the links say.
    void MarkUnordered() { m_Ordered = false; }
    bool ordered() const { return m_Ordered; }
    /// Lays out every tree depth-first, roots in their present order, and closes the gaps of freed slots.
    /// Does nothing while the slots are in order.
    void Order();
    /// Changes whenever slots have moved.
    uint32_t generation() const { return m_Generation; }
    size_t size() const { return m_Flags.size(); }

    Pose& pose(int32_t slot) { return m_Poses[size_t(slot)]; }
    Flags& flags(int32_t slot) { return m_Flags[size_t(slot)]; }
    Transform* owner(int32_t slot) const { return m_Owners[size_t(slot)]; }

    /// The world matrix of a slot, computed first if it is stale. The slot must not be destroyed.
    const Matrix4x4& WorldMatrix(int32_t slot) {
        if (m_Flags[size_t(slot)].stale) ComputeWorldPose(slot);
        return m_Poses[size_t(slot)].localToWorld;
    }
    /// Changes whenever the world pose of the slot may have changed; computed first if it is stale. The slot must not
    /// be destroyed.
    uint32_t WorldVersion(int32_t slot) {
        if (m_Flags[size_t(slot)].stale) ComputeWorldPose(slot);
        return m_Poses[size_t(slot)].worldVersion;
    }
    void ComputeWorldPose(int32_t slot);
    /// A slot's world matrix as it stands, stale or not, for a reader that settles it first (`Settle`): a draw that
    /// only a device reads points at it, so that a frame that draws nothing computes no such pose.
    const Matrix4x4& UnsettledMatrix(int32_t slot) const { return m_Poses[size_t(slot)].localToWorld; }
    /// Computes the pose whose world matrix `matrix` is, if it is one of these and stale; leaves any other alone.
    void Settle(const Matrix4x4* matrix);

private:
    friend union TransformStorage;

    constexpr TransformArrays() = default;

    void Place(Transform& transform);

    std::vector<Pose> m_Poses;
    std::vector<Flags> m_Flags;
    std::vector<Transform*> m_Owners;
    std::vector<int32_t> m_Free;
    bool m_Ordered = true;
    uint32_t m_Generation = 0;

    // Kept between orderings, so that a steady frame allocates nothing.
    std::vector<Pose> m_NewPoses;
    std::vector<Flags> m_NewFlags;
    std::vector<Transform*> m_NewOwners;
};

static_assert(sizeof(TransformArrays::Pose) == 128 && sizeof(TransformArrays::Flags) == 1);

/// Made before any code runs and never destroyed, so that transforms can come and go at any time, and reaching the
/// arrays costs no test of whether they are made yet.
union HOST_ONLY TransformStorage {
    constexpr TransformStorage() : arrays() {}
    ~TransformStorage() {}

    TransformArrays arrays;
};

constinit inline TransformStorage s_TransformStorage;

inline TransformArrays& TransformArrays::All() {
    return s_TransformStorage.arrays;
}

} // namespace Engine
