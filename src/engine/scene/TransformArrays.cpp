/*
 * Stores the poses, flags and owners of transforms in parallel vectors indexed by slot, and reuses
 * freed slots through a list. World poses are computed on demand: a slot marked stale is brought
 * up to date, after its stale ancestors, when a reader asks. Taking or freeing a slot clears
 * `m_Ordered`, and the task registered for the destruction phase then rebuilds the vectors tree by
 * tree. That renumbers the slots, so neither a slot number nor a pointer into the vectors may be
 * kept across it.
 */
#include "engine/scene/TransformArrays.h"

#include "engine/scene/Frame.h"
#include "engine/scene/Transform.h"

namespace Engine {
namespace {

/// After the frame's destruction, so that the next frame starts in order.
const FrameTask s_Order(
    Phase::Destruction, [] { TransformArrays::All().Order(); }, 1000);

} // namespace

int32_t TransformArrays::Take(Transform& owner) {
    m_Ordered = false;
    if (!m_Free.empty()) {
        const int32_t slot = m_Free.back();
        m_Free.pop_back();
        m_Poses[size_t(slot)] = {};
        m_Flags[size_t(slot)] = {};
        m_Owners[size_t(slot)] = &owner;
        return slot;
    }
    // Growing may reallocate the vectors, so a reference from `pose()` or `flags()` must not be
    // held across `Take`.
    m_Poses.emplace_back();
    m_Flags.emplace_back();
    m_Owners.push_back(&owner);
    return static_cast<int32_t>(m_Flags.size() - 1);
}

void TransformArrays::Free(int32_t slot) {
    m_Ordered = false;
    m_Poses[size_t(slot)].parent = -1;
    m_Flags[size_t(slot)] = {.stale = true, .destroyed = true};
    m_Owners[size_t(slot)] = nullptr;
    m_Free.push_back(slot);
}

void TransformArrays::ComputeWorldPose(int32_t slot) {
    Pose& pose = m_Poses[size_t(slot)];
    const int32_t parent = pose.parent;
    // The parent's matrix is a factor below, so it comes first. The recursion ends at the nearest
    // ancestor that is not stale.
    if (parent >= 0 && m_Flags[size_t(parent)].stale) ComputeWorldPose(parent);
    const Matrix4x4 local = Matrix4x4::TRS(pose.localPosition, pose.localRotation, pose.localScale);
    if (parent >= 0) {
        const Pose& above = m_Poses[size_t(parent)];
        pose.localToWorld = above.localToWorld * local;
        pose.worldRotation = above.worldRotation * pose.localRotation;
    } else {
        pose.localToWorld = local;
        pose.worldRotation = pose.localRotation;
    }
    // Zero is skipped when the counter wraps: 4294967295 is followed by 1, so no computed pose has
    // version 0.
    if (++pose.worldVersion == 0) ++pose.worldVersion;
    m_Flags[size_t(slot)].stale = false;
}

void TransformArrays::Settle(const Matrix4x4* matrix) {
    if (m_Poses.empty()) return;
    const auto first = reinterpret_cast<uintptr_t>(&m_Poses.front().localToWorld);
    const auto at = reinterpret_cast<uintptr_t>(matrix);
    // Poses lie 128 bytes apart: an address 256 bytes past the first matrix is slot 2, while one
    // 300 bytes past leaves 44 and is no slot's matrix.
    if (at < first || (at - first) % sizeof(Pose) != 0) return;
    const size_t slot = (at - first) / sizeof(Pose);
    if (slot < m_Poses.size() && m_Flags[slot].stale && !m_Flags[slot].destroyed) ComputeWorldPose(int32_t(slot));
}

void TransformArrays::Order() {
    if (m_Ordered) return;
    m_NewPoses.clear();
    m_NewFlags.clear();
    m_NewOwners.clear();
    // Only roots are placed here, as `Place` reaches the rest through the children. Freed slots
    // have no owner and so drop out.
    for (size_t slot = 0; slot < m_Flags.size(); ++slot)
        if (m_Owners[slot] && m_Poses[slot].parent < 0) Place(*m_Owners[slot]);

    std::swap(m_Poses, m_NewPoses);
    std::swap(m_Flags, m_NewFlags);
    std::swap(m_Owners, m_NewOwners);
    m_Free.clear();
    m_Ordered = true;
    ++m_Generation;
}

/// Appends the transform's slot, then its descendants' (trees are at most a few hundred levels deep).
void TransformArrays::Place(Transform& transform) {
    const auto slot = static_cast<int32_t>(m_NewFlags.size());
    m_NewPoses.push_back(m_Poses[size_t(transform.m_Slot)]);
    m_NewFlags.push_back(m_Flags[size_t(transform.m_Slot)]);
    m_NewOwners.push_back(&transform);
    // Only now, as the three copies above look up the old slot.
    transform.m_Slot = slot;
    for (const Ref<Transform>& child : transform.m_Children) {
        const auto childSlot = static_cast<int32_t>(m_NewFlags.size());
        Place(*child);
        // The copied pose still names the parent's old slot. It is indexed afresh because `Place`
        // may have reallocated the vector.
        m_NewPoses[size_t(childSlot)].parent = slot;
    }
    // One past the last descendant: a root in slot 0 with two leaves gets 3, and the leaves get 2
    // and 3.
    transform.m_SubtreeEnd = static_cast<int32_t>(m_NewFlags.size());
}

} // namespace Engine
