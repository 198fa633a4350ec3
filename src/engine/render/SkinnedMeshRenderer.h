#pragma once

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Transform.h"

namespace Engine {

/// Draws a mesh that is bent by bones, on the device. Vertices whose bone is missing or destroyed stay at rest on the
/// renderer's own transform, as does a mesh without weights.
class SkinnedMeshRenderer : public Renderer {
public:
    STORED Ref<Mesh> sharedMesh;
    /// In the order of the mesh's bind poses.
    STORED std::vector<Ref<Transform>> bones;
    STORED Ref<Transform> rootBone;
    /// What is culled, in the space of the root bone or, without one, of the renderer. While it has no size the bounds
    /// are the mesh's own with room to move, carried along by the root bone.
    STORED Bounds localBounds;

    SkinnedMeshRenderer() = default;
    ~SkinnedMeshRenderer() override;

    Bounds bounds() const override;

protected:
    void Submit(const RenderView& view, DrawList& list) final;
    /// Calls that Submit by name: its culling reads nothing of the line of the renderer's vtable.
    Engine::DrawSource::Submitter submitter() const final;
    void AddDraws(const RenderView& view, DrawItem& draw, DrawList& list) override;
    bool CastsShadows() const override { return true; }

private:
    Matrix4x4 SkinMatrix(size_t bone) const;
    /// Finds the bones' slots again when the bones or the slots have changed, and takes the mesh's bind poses. Culling
    /// asks first, for the root bone, and drawing then finds the records made.
    void FindBones() const;
    void FindBoneSlots() const;
    /// Where the root bone is among the bones that FindBones has found, or 0 for none.
    size_t RootBoneIndex() const;
    /// The renderer's own world matrix, through the slot found with the bones' when it is still there. Unless settled,
    /// as it stands, for a draw: the painter settles it before a device reads it.
    const Matrix4x4& OwnMatrix(bool settled = true) const;

    /// The records, `m_SkinSize` of them, in the renderer itself while there is one.
    SkinnedBone* skin() const { return m_SkinSize <= 1 ? &m_OneBone : m_Bones; }
    /// Adds missing records up to `count`, keeping those there are.
    void GrowSkin(size_t count) const;

    // All of these are read by every camera's culling, and lie packed after the renderer's own such fields, in one
    // cache line with `localBounds`.
    /// For each bone, as many as there are bones or as the mesh uses, whichever is more: what drawing and culling read
    /// of it, kept between them. The first `m_FoundBoneCount` are `bones` as they were when the slots were found; the
    /// rest are missing. A mesh that follows one bone, as a face or hair often does, keeps its record here, so that
    /// culling and drawing it read no block of records.
    union {
        mutable SkinnedBone m_OneBone{};
        mutable SkinnedBone* m_Bones;
    };
    mutable uint32_t m_SkinSize = 0;
    mutable uint32_t m_FoundBoneCount = 0;
    /// Where the renderer's own pose is, found with its bones'.
    mutable int32_t m_OwnSlot = -1;
    mutable uint32_t m_SlotGeneration = 0;
};

} // namespace Engine
