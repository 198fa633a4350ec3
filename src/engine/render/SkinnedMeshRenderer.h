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
    /// Once for all the cameras of a frame, unless a pose, the mesh or the bones have changed between them.
    void PoseBones();
    void FindBoneSlots();

    std::vector<Vector4> m_BoneRows;
    /// What the rows were made from.
    uint64_t m_PosedEpoch = 0;
    const Mesh* m_PosedMesh = nullptr;
    uint32_t m_PosedMeshVersion = 0;
    std::vector<const Transform*> m_PosedBones;
    /// Where the bones' poses are, as of that generation of the transforms' arrays; -1 for a missing bone.
    std::vector<int32_t> m_BoneSlots;
    uint32_t m_SlotGeneration = 0;
};

} // namespace Engine
