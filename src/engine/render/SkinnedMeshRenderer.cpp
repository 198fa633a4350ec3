#include "engine/render/SkinnedMeshRenderer.h"

#include <algorithm>

namespace Engine {
namespace {

/// Limbs leave the box of the rest pose; this share of its longest side is added all round.
constexpr float kRoomToMove = 0.25f;

} // namespace

Bounds SkinnedMeshRenderer::bounds() const {
    if (localBounds.extents != Vector3::zero() || !sharedMesh)
        return localBounds.Transformed((rootBone ? rootBone : transform())->localToWorldMatrix());

    Bounds box = sharedMesh->bounds();
    if (sharedMesh->usedBoneCount() == 0) return box.Transformed(transform()->localToWorldMatrix());
    box.Expand(std::max({box.size().x, box.size().y, box.size().z}) * 2 * kRoomToMove);
    const auto root = std::ranges::find(bones, rootBone);
    const size_t bone = root == bones.end() || !rootBone ? 0 : size_t(root - bones.begin());
    if (bone >= size_t(sharedMesh->usedBoneCount())) return box.Transformed(SkinMatrix(bone));
    // The rows that drawing needs hold the root bone's matrix too.
    PoseBones();
    const Vector4* rows = &m_BoneRows[3 * bone];
    return box.Transformed({{rows[0].x, rows[1].x, rows[2].x, 0},
                            {rows[0].y, rows[1].y, rows[2].y, 0},
                            {rows[0].z, rows[1].z, rows[2].z, 0},
                            {rows[0].w, rows[1].w, rows[2].w, 1}});
}

void SkinnedMeshRenderer::AddDraws(const RenderView&, DrawItem& draw, DrawList& list) {
    if (!sharedMesh) return;
    PoseBones();
    draw.boneRows = m_BoneRows;
    draw.localToWorld = &OwnMatrix();
    AddMeshDraws(sharedMesh->geometry(), sharedMesh->subMeshes(), draw, list);
}

Matrix4x4 SkinnedMeshRenderer::SkinMatrix(size_t bone) const {
    const std::vector<Matrix4x4>& bindPoses = sharedMesh->bindposes();
    if (bone >= bones.size() || bone >= bindPoses.size() || !bones[bone]) return transform()->localToWorldMatrix();
    return bones[bone]->localToWorldMatrix() * bindPoses[bone];
}

void SkinnedMeshRenderer::PoseBones() const {
    TransformArrays& arrays = TransformArrays::All();
    // The bones are compared last: theirs is the one test that costs more than a load.
    const auto sameBones = [&] {
        return m_SlotGeneration == arrays.generation() &&
               std::ranges::equal(bones, m_PosedBones, {}, &Ref<Transform>::get, &PosedBone::bone);
    };
    if (m_PosedEpoch == Transform::poseEpoch() && m_PosedMesh == sharedMesh.get() &&
        m_PosedMeshVersion == sharedMesh->version() && sameBones())
        return;
    if (!sameBones()) FindBoneSlots();

    // Straight from the transforms' arrays, without visiting each bone's object.
    const std::vector<Matrix4x4>& bindPoses = sharedMesh->bindposes();
    m_BoneRows.clear();
    for (size_t bone = 0; bone < size_t(sharedMesh->usedBoneCount()); ++bone) {
        const int32_t slot = bone < m_PosedBones.size() && bone < bindPoses.size() ? m_PosedBones[bone].slot : -1;
        const Matrix4x4 m =
            slot < 0 || arrays.link(slot).destroyed ? OwnMatrix() : arrays.WorldMatrix(slot) * bindPoses[bone];
        m_BoneRows.emplace_back(m.m00, m.m01, m.m02, m.m03);
        m_BoneRows.emplace_back(m.m10, m.m11, m.m12, m.m13);
        m_BoneRows.emplace_back(m.m20, m.m21, m.m22, m.m23);
    }
    m_PosedEpoch = Transform::poseEpoch();
    m_PosedMesh = sharedMesh.get();
    m_PosedMeshVersion = sharedMesh->version();
}

void SkinnedMeshRenderer::FindBoneSlots() const {
    m_OwnSlot = transform()->slot();
    m_PosedBones.clear();
    for (const Ref<Transform>& bone : bones) m_PosedBones.push_back({bone.get(), bone ? bone->slot() : -1});
    m_SlotGeneration = TransformArrays::All().generation();
}

const Matrix4x4& SkinnedMeshRenderer::OwnMatrix() const {
    TransformArrays& arrays = TransformArrays::All();
    if (m_SlotGeneration == arrays.generation() && m_OwnSlot >= 0 && !arrays.link(m_OwnSlot).destroyed)
        return arrays.WorldMatrix(m_OwnSlot);
    return transform()->localToWorldMatrix();
}

} // namespace Engine
