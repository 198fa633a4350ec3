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

    Bounds bounds() const override;

protected:
    void AddDraws(const RenderView& view, DrawItem& draw, DrawList& list) override;
    bool CastsShadows() const override { return true; }

private:
    Matrix4x4 SkinMatrix(size_t bone) const;
    /// Once for all the cameras of a frame, unless a pose, the mesh or the bones have changed between them. Culling
    /// asks first, for the root bone, and drawing then finds the rows made.
    void PoseBones() const;
    void FindBoneSlots() const;
    /// The renderer's own world matrix, through the slot found with the bones' when it is still there.
    const Matrix4x4& OwnMatrix() const;

    // What drawing and culling read of the bones, kept between them.
    mutable std::vector<Vector4> m_BoneRows;
    /// What the rows were made from.
    mutable uint64_t m_PosedEpoch = 0;
    mutable const Mesh* m_PosedMesh = nullptr;
    mutable uint32_t m_PosedMeshVersion = 0;
    /// Each bone, and where its pose is as of that generation of the transforms' arrays (-1 for a missing bone), side
    /// by side: both are read for every bone each frame.
    struct PosedBone {
        const Transform* bone;
        int32_t slot;
    };
    mutable std::vector<PosedBone> m_PosedBones;
    /// And where the renderer's own is.
    mutable int32_t m_OwnSlot = -1;
    mutable uint32_t m_SlotGeneration = 0;
};

} // namespace Engine
