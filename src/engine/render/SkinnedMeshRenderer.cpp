#include "engine/render/SkinnedMeshRenderer.h"

#include <algorithm>

namespace Engine {
namespace {

/// Limbs leave the box of the rest pose; this share of its longest side is added all round.
constexpr float kRoomToMove = 0.25f;

} // namespace

SkinnedMeshRenderer::~SkinnedMeshRenderer() {
    if (m_SkinSize > 1) delete[] m_Bones;
}

Bounds SkinnedMeshRenderer::bounds() const {
    if (localBounds.extents != Vector3::zero() || !sharedMesh)
        return localBounds.Transformed((rootBone ? rootBone : transform())->localToWorldMatrix());

    Bounds box = sharedMesh->bounds();
    if (sharedMesh->usedBoneCount() == 0) return box.Transformed(transform()->localToWorldMatrix());
    box.Expand(std::max({box.size().x, box.size().y, box.size().z}) * 2 * kRoomToMove);
    // The root bone is looked for among the records, which FindBones has just made the same as `bones`, and which
    // hold the one bone of a face or hair in the renderer itself.
    FindBones();
    const size_t bone = RootBoneIndex();
    if (bone >= size_t(sharedMesh->usedBoneCount())) return box.Transformed(SkinMatrix(bone));
    // The root bone's matrix as drawing makes it, with the bottom row of an affine matrix.
    const SkinnedBone& skinned = skin()[bone];
    const Matrix4x4 m = skinned.isPosed() ? skinned.Matrix() : OwnMatrix();
    return box.Transformed(
        {{m.m00, m.m10, m.m20, 0}, {m.m01, m.m11, m.m21, 0}, {m.m02, m.m12, m.m22, 0}, {m.m03, m.m13, m.m23, 1}});
}

void SkinnedMeshRenderer::Submit(const RenderView& view, DrawList& list) {
    // The renderer's, by name: a crowd's meshes need not read their vtables.
    const int layer = SeenLayer(view);
    if (layer < 0) return;
    DrawItem draw;
    if (Fill(view, layer, SkinnedMeshRenderer::bounds(), draw)) SkinnedMeshRenderer::AddDraws(view, draw, list);
}

Engine::DrawSource::Submitter SkinnedMeshRenderer::submitter() const {
    return [](Engine::DrawSource& source, const RenderView& view, DrawList& list) {
        static_cast<SkinnedMeshRenderer&>(Of(source)).SkinnedMeshRenderer::Submit(view, list);
    };
}

void SkinnedMeshRenderer::AddDraws(const RenderView&, DrawItem& draw, DrawList& list) {
    if (!sharedMesh) return;
    FindBones();
    draw.bones = std::span(skin(), size_t(sharedMesh->usedBoneCount()));
    // Only a device reads it, and the painter settles it first.
    draw.localToWorld = &OwnMatrix(false);
    AddMeshDraws(sharedMesh->geometry(), sharedMesh->subMeshes(), draw, list);
}

Matrix4x4 SkinnedMeshRenderer::SkinMatrix(size_t bone) const {
    const std::vector<Matrix4x4>& bindPoses = sharedMesh->bindposes();
    if (bone >= bones.size() || bone >= bindPoses.size() || !bones[bone]) return transform()->localToWorldMatrix();
    return bones[bone]->localToWorldMatrix() * bindPoses[bone];
}

void SkinnedMeshRenderer::FindBones() const {
    // The bones are compared last: theirs is the one test that costs more than a load.
    if (m_SlotGeneration != TransformArrays::All().generation() || m_FoundBoneCount != bones.size() ||
        !std::ranges::equal(bones, std::span(skin(), m_FoundBoneCount), {}, &Ref<Transform>::get, &SkinnedBone::bone))
        FindBoneSlots();

    // Taken again each time, since the mesh may have new ones; bones past those given are missing.
    const std::vector<Matrix4x4>& bindPoses = sharedMesh->bindposes();
    const size_t count = size_t(sharedMesh->usedBoneCount());
    GrowSkin(count);
    SkinnedBone* const records = skin();
    for (size_t bone = 0; bone < count; ++bone)
        records[bone].bindPose = bone < bindPoses.size() ? &bindPoses[bone] : nullptr;
}

size_t SkinnedMeshRenderer::RootBoneIndex() const {
    if (!rootBone) return 0;
    const std::span<const SkinnedBone> found(skin(), m_FoundBoneCount);
    const auto root = std::ranges::find(found, rootBone.get(), &SkinnedBone::bone);
    return root == found.end() ? 0 : size_t(root - found.begin());
}

void SkinnedMeshRenderer::FindBoneSlots() const {
    m_OwnSlot = transform()->slot();
    GrowSkin(bones.size());
    SkinnedBone* const records = skin();
    for (size_t i = 0; i < m_SkinSize; ++i) {
        const bool isGiven = i < bones.size();
        records[i].bone = isGiven ? bones[i].get() : nullptr;
        records[i].slot = isGiven && bones[i] ? bones[i]->slot() : -1;
    }
    m_FoundBoneCount = uint32_t(bones.size());
    m_SlotGeneration = TransformArrays::All().generation();
}

void SkinnedMeshRenderer::GrowSkin(size_t count) const {
    if (count <= m_SkinSize) return;
    if (count == 1) {
        m_OneBone = SkinnedBone();
    } else {
        auto* grown = new SkinnedBone[count];
        std::copy_n(skin(), m_SkinSize, grown);
        if (m_SkinSize > 1) delete[] m_Bones;
        m_Bones = grown;
    }
    m_SkinSize = uint32_t(count);
}

const Matrix4x4& SkinnedMeshRenderer::OwnMatrix(bool settled) const {
    TransformArrays& arrays = TransformArrays::All();
    if (m_SlotGeneration == arrays.generation() && m_OwnSlot >= 0 && !arrays.flags(m_OwnSlot).destroyed)
        return settled ? arrays.WorldMatrix(m_OwnSlot) : arrays.UnsettledMatrix(m_OwnSlot);
    return transform()->localToWorldMatrix();
}

} // namespace Engine
